#pragma once
// The frame loop. One frame: events and input, host replies, Update (Start first for new components),
// routines, fixed physics steps, LateUpdate, end-of-frame routines, destructions, scene change, render.
#include <bit>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Engine-level services (window, renderer, physics stepping, audio, host) hook into the frame here.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}               // before input refresh: poll events, deliver replies
    virtual void OnPhysicsStep(float /*dt*/) {}  // after the components' FixedUpdate
    virtual void OnLateFrame() {}                // after LateUpdate and end-of-frame routines
    virtual void OnRender() {}
    virtual void OnDumpState(nlohmann::ordered_json& /*root*/) {}

    // The frame hooks above that this system overrides; the engine calls only those each frame. Read once,
    // when the system is added.
    enum Hook : unsigned { kFrameStart = 1, kPhysicsStep = 2, kLateFrame = 4, kRender = 8, kAllHooks = 15 };
    virtual unsigned Hooks() const { return kAllHooks; }
};

class Engine {
  public:
    static Engine& Get();

    void AddSystem(EngineSystem* s, int order = 0);
    void RemoveSystem(EngineSystem* s);

    // Runs one frame that lasted `dt` seconds of real time.
    void Frame(float dt);
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    bool headless() const { return headless_; }
    void SetHeadless(bool h) { headless_ = h; }
    // Every frame lasts exactly 1/60 s and work that could finish on any frame (loading on worker
    // threads) completes in place: set for headless, replayed, recorded and --fixed-step runs.
    bool deterministic() const { return deterministic_ || headless_; }
    void SetDeterministic(bool d) { deterministic_ = d; }

    // Sends the app-paused / resumed notification to every component.
    void NotifyApplicationPause(bool paused);
    // Snapshot for --dump-state and replay hashes.
    nlohmann::ordered_json DumpState() const;

    // Clears the world, routines, time and input (tests and shutdown).
    void Reset();

    // Timings of the last frame, in microseconds (performance overlay). Taken only while switched on:
    // five clock reads are a noticeable part of a light frame.
    struct Timings {
        double update = 0, physics = 0, late = 0, render = 0, total = 0;
    };
    const Timings& timings() const { return timings_; }
    void SetTimed(bool on) { timed_ = on; }
    bool timed() const { return timed_; }

    // Counts every frame run, from 1; never reset, so a number kept from a frame never matches a later one.
    static unsigned long long frameSerial() { return frameSerial_; }

  private:
    template <bool Timed>
    void RunFrame(float dt);
    // Index loop without copying: systems may add or remove systems while called.
    template <typename F>
    void ForEachSystem(EngineSystem::Hook hook, F&& f) {
        const std::vector<EngineSystem*>& list = hooked_[std::countr_zero(static_cast<unsigned>(hook))];
        for (std::size_t i = 0; i < list.size(); ++i) f(list[i]);
    }
    void ListHooks();
    struct Entry {
        EngineSystem* system;
        int order;
        unsigned hooks;
    };
    std::vector<Entry> systems_;
    // Per frame hook (in the order of EngineSystem::Hook's bits), the systems that use it, in system order.
    std::vector<EngineSystem*> hooked_[4];
    static inline unsigned long long frameSerial_ = 0;
    double physicsAccumulator_ = 0;
    bool quit_ = false;
    bool headless_ = true;
    bool deterministic_ = false;
    bool timed_ = false;
    Timings timings_;
};

}  // namespace engine
