#pragma once
// Routines: work that spans frames, written as C++20 coroutines and resumed by the engine once per frame.
//
//   RoutineHandle h = StartRoutine(Countdown());
//   Routine Countdown() { co_await WaitSeconds{0.5f}; Win(); }
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    Handle handle_;
};

// A weak handle to a started routine; awaiting it waits for that routine's end.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    const std::weak_ptr<RoutineState>& state() const { return state_; }

  private:
    std::weak_ptr<RoutineState> state_;
};

// Resume on the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Resume at the end of this frame, after LateUpdate.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Resume once this many seconds of scaled game time have passed (stands still at time scale 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Resume once this many seconds of unscaled time have passed.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Resume on the first frame the condition holds (checked once per frame, from the next frame on).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

enum class RoutinePhase { Update, EndOfFrame };

// The engine's routine table. Game code uses Component::StartRoutine instead.
class RoutineScheduler {
  public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(const RoutineHandle& h);
    static void StopOwner(const Component* owner);
    static void Resume(RoutinePhase phase);
    static std::size_t Count();
    static void Clear();
};

}  // namespace engine
