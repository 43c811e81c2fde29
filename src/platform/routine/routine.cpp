/*
 * Keeps the started coroutines in one table and resumes each when what it last awaited has come
 * about. Awaiting a wait object records its kind and data in the routine's shared RoutineState;
 * Resume walks the table, asks Ready, and calls Step to run the body to its next suspension. The
 * table holds the states strongly and handles hold them weakly, so a swept routine simply reads as
 * ended. Stop and StopOwner only flag a routine whose body is running, and Step destroys it once
 * control is back.
 */
#include "platform/routine/routine.h"

#include <algorithm>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/time/time.h"

namespace engine {

enum class WaitKind { None, Frame, EndOfFrame, Seconds, Realtime, Until, Other };

struct RoutineState {
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    int suspendedFrame = 0;
    unsigned long long suspendedTick = 0;
    std::function<bool()> until;
    std::weak_ptr<RoutineState> other;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

namespace {
std::vector<std::shared_ptr<RoutineState>> g_routines;
unsigned long long g_tick = 0;

// Valid only while the coroutine frame exists, as the promise lives inside it.
RoutineState& StateOf(Routine::Handle h) {
    return *h.promise().state;
}

void Suspend(Routine::Handle h, WaitKind kind) {
    RoutineState& s = StateOf(h);
    s.wait = kind;
    s.suspendedFrame = Time::frameCount();
    s.suspendedTick = g_tick;
}

// Destroying the frame also drops the promise's share of this state, so the caller must hold
// another. done is set first, so a destructor in the frame that asks IsRunning gets false.
void Finish(RoutineState& s) {
    s.done = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}

// Runs the routine until its next suspension; cleans up when it ends or was stopped meanwhile.
void Step(const std::shared_ptr<RoutineState>& sp) {
    RoutineState& s = *sp;
    if (s.done || !s.handle) return;
    s.wait = WaitKind::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done() || s.stopRequested) Finish(s);
}

bool Ready(RoutineState& s, RoutinePhase phase, unsigned long long passTick) {
    // A routine that suspended during this pass carries its number and has to wait: in pass 8, a
    // tick of 7 is ready and a tick of 8 is not.
    if (phase == RoutinePhase::EndOfFrame)
        return s.wait == WaitKind::EndOfFrame && s.suspendedTick < passTick;
    if (s.wait == WaitKind::EndOfFrame || s.wait == WaitKind::None) return false;
    // Allows one resume per frame, so even WaitSeconds{0} waits for the next frame.
    if (s.suspendedFrame >= Time::frameCount()) return false;
    switch (s.wait) {
        case WaitKind::Frame:
            return true;
        case WaitKind::Seconds:
            // The margin lets summed frame times that fall a hair short still count: 0.4999995
            // reaches 0.5.
            return Time::time() + 1e-6 >= s.resumeAt;
        case WaitKind::Realtime:
            return Time::unscaledTime() + 1e-6 >= s.resumeAt;
        case WaitKind::Until:
            return !s.until || s.until();
        case WaitKind::Other: {
            auto o = s.other.lock();
            // An expired pointer means the awaited routine ended and was already swept from the
            // table.
            return !o || o->done;
        }
        default:
            return false;
    }
}
}  // namespace

Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    auto h = Handle::from_promise(*this);
    state->handle = h;
    return Routine(h);
}

// Returning from here leads to final_suspend, so Step sees a finished coroutine and cleans it up
// as usual.
void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("routine ended by an exception");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Other);
    StateOf(h).other = state_;
}
void WaitFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Frame);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::EndOfFrame);
}
void WaitSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Seconds);
    StateOf(h).resumeAt = Time::time() + seconds;
}
void WaitRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Realtime);
    StateOf(h).resumeAt = Time::unscaledTime() + seconds;
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Until);
    StateOf(h).until = condition;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    // From here on the state is responsible for the frame, and the Routine's destructor leaves it
    // alone.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::shared_ptr<RoutineState> sp = h.promise().state;
    sp->owner = owner;
    if (owner) sp->ownerLife = owner->LifeToken();
    // Listed before the first step, so that a StopOwner call made by the body finds it.
    g_routines.push_back(sp);
    Step(sp);
    return RoutineHandle(sp);
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    auto s = h.state().lock();
    if (!s || s->done) return;
    // The frame cannot be destroyed under its own running body, which goes on to its next
    // suspension first.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Finish(*s);
}

void RoutineScheduler::StopOwner(const Component* owner) {
    for (auto& sp : g_routines) {
        if (sp->owner != owner || sp->done) continue;
        if (sp->running) {
            sp->stopRequested = true;
        } else {
            Finish(*sp);
        }
    }
}

void RoutineScheduler::Resume(RoutinePhase phase) {
    // No routine can start during a pass that resumes none; nothing reads the pass count meanwhile.
    if (g_routines.empty()) return;
    const unsigned long long passTick = ++g_tick;
    // Index loop: routines started while resuming are appended and wait for a later pass.
    for (std::size_t i = 0; i < g_routines.size(); ++i) {
        // A copy, because a routine started by the body can grow the vector and move its elements.
        std::shared_ptr<RoutineState> sp = g_routines[i];
        if (sp->done) continue;
        // Routines without an owner have an empty token, which also reads as expired, hence the
        // owner test.
        if (sp->owner && sp->ownerLife.expired()) {
            Finish(*sp);
            continue;
        }
        if (Ready(*sp, phase, passTick)) Step(sp);
    }
    std::erase_if(g_routines, [](const auto& sp) { return sp->done; });
}

// Stopped routines stay in the table until the next Resume sweeps it, so they are filtered out
// here.
std::size_t RoutineScheduler::Count() {
    return static_cast<std::size_t>(
        std::count_if(g_routines.begin(), g_routines.end(), [](auto& s) { return !s->done; }));
}

void RoutineScheduler::Clear() {
    for (auto& sp : g_routines) Finish(*sp);
    g_routines.clear();
}

}  // namespace engine
