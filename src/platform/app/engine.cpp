/*
 * Runs the frame in one fixed order and keeps the systems that hook into it. Adding or removing a
 * system rebuilds four per-hook lists from the ordered system list, and RunFrame walks those lists
 * between the world's own phases, so a system's order decides when it runs within a phase. Time
 * left over from the fixed steps is carried from frame to frame in the accumulator. DumpState
 * collects the state that replay hashes are built on, and Reset clears the world and the shared
 * services but leaves the systems registered.
 */
#include "platform/app/engine.h"

#include <algorithm>
#include <chrono>

#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}
}  // namespace

Engine& Engine::Get() {
    static Engine e;
    return e;
}

void Engine::AddSystem(EngineSystem* s, int order) {
    // Adding a system again drops its old entry first, so it stays listed once, with the new
    // order. The stable sort keeps systems of equal order in the order they were added.
    std::erase_if(systems_, [s](auto& e) { return e.system == s; });
    systems_.push_back({s, order, s->Hooks()});
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a.order < b.order; });
    ListHooks();
}

void Engine::RemoveSystem(EngineSystem* s) {
    std::erase_if(systems_, [s](auto& e) { return e.system == s; });
    ListHooks();
}

void Engine::ListHooks() {
    // Hook number h is the bit 1 << h: kLateFrame, 4, fills hooked_[2], the same index
    // ForEachSystem gets by counting the trailing zeros of 4.
    for (int h = 0; h < 4; ++h) {
        hooked_[h].clear();
        for (const Entry& e : systems_)
            if (e.hooks & (1u << h)) hooked_[h].push_back(e.system);
    }
}

void Engine::Frame(float dt) {
    if (timed_) {
        RunFrame<true>(dt);
    } else {
        RunFrame<false>(dt);
    }
}

template <bool Timed>
void Engine::RunFrame(float dt) {
    // The clock is read only for the performance overlay; untimed frames carry no trace of it.
    auto now = [] {
        if constexpr (Timed)
            return Clock::now();
        else
            return 0;
    };
    auto t0 = now();
    ++frameSerial_;
    Time::BeginFrame(dt);
    ForEachSystem(EngineSystem::kFrameStart, [](EngineSystem* s) { s->OnFrameStart(); });
    Input::Refresh();

    World& w = World::Get();
    w.StartPending();
    w.Update();
    RoutineScheduler::Resume(RoutinePhase::Update);
    auto t1 = now();

    // Fixed steps follow scaled time, so a time scale of 0 runs none.
    const double step = Time::fixedDeltaTime();
    physicsAccumulator_ += Time::deltaTime();
    int steps = 0;
    // The small slack lets a sum that rounding left just short of a step still run it. With a step
    // of 1/60 s, a 0.04 s frame that starts from an empty accumulator runs two steps and carries
    // about 0.0067 s over.
    while (physicsAccumulator_ + 1e-7 >= step && steps < 8) {
        physicsAccumulator_ -= step;
        ++steps;
        w.FixedUpdate();
        ForEachSystem(EngineSystem::kPhysicsStep,
                      [step](EngineSystem* s) { s->OnPhysicsStep(static_cast<float>(step)); });
    }
    if (steps == 8) physicsAccumulator_ = 0;  // a long stall: drop the backlog instead of spiralling
    auto t2 = now();

    w.LateUpdate();
    RoutineScheduler::Resume(RoutinePhase::EndOfFrame);
    w.FlushDestroyed();
    SceneManager::ProcessPending();
    ForEachSystem(EngineSystem::kLateFrame, [](EngineSystem* s) { s->OnLateFrame(); });
    auto t3 = now();

    ForEachSystem(EngineSystem::kRender, [](EngineSystem* s) { s->OnRender(); });
    if constexpr (Timed) {
        auto t4 = now();
        timings_ = {Micros(t0, t1), Micros(t1, t2), Micros(t2, t3), Micros(t3, t4), Micros(t0, t4)};
    } else {
        (void)t0, (void)t1, (void)t2, (void)t3;
    }
}

void Engine::NotifyApplicationPause(bool paused) {
    World::Get().NotifyApplicationPause(paused);
}

nlohmann::ordered_json Engine::DumpState() const {
    nlohmann::ordered_json root;
    root["scene"] = SceneManager::ActiveSceneName();
    root["frame"] = Time::frameCount();
    root["timeScale"] = Time::timeScale();
    // Components write before systems, so a system that uses the same key replaces the component's
    // value. The ordered JSON keeps insertion order, which makes the order of these calls part of
    // the dumped text.
    for (Component* c : World::Get().FindComponents<Component>()) c->OnDumpState(root);
    for (auto& e : systems_) e.system->OnDumpState(root);
    root["prefs"] = Prefs::Snapshot();
    return root;
}

void Engine::Reset() {
    World::Get().DestroyAll(false);
    RoutineScheduler::Clear();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    physicsAccumulator_ = 0;
    quit_ = false;
    // Whatever the destroyed objects saved is on disk before anyone looks at (or removes) the files.
    Prefs::Flush();
}

}  // namespace engine
