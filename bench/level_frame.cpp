// A full headless frame of level 2 (update, physics, late update, no rendering) against the bare Box2D step
// of the same world, both timed in the same run. "ratio" is the figure to keep at or below 1.3.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>

#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"

namespace {
// Loads level 2 with the ball rolling right, so the world is awake as in play.
b2World* StartLevel() {
    engine::Engine::Get().Reset();
    static const std::string prefs = (std::filesystem::temp_directory_path() / "glomper_bench_prefs.json").string();
    engine::Prefs::SetFile(prefs);
    if (!engine::SceneManager::LoadSceneNow("Level2")) return nullptr;
    engine::Input::SetOverride(engine::kRight);
    for (int i = 0; i < 10; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
    auto* w = engine::PhysicsWorld::Current();
    return w ? w->world() : nullptr;
}

void BM_Level2Frame(benchmark::State& state) {
    if (!StartLevel()) {
        state.SkipWithError("Level2 did not load");
        return;
    }
    // Where a frame's time goes, as the performance overlay shows it (its clock reads included).
    engine::Engine::Get().SetTimed(true);
    double updateUs = 0, physicsUs = 0, lateUs = 0;
    for (auto _ : state) {
        engine::Engine::Get().Frame(1.0f / 60.0f);
        const auto& t = engine::Engine::Get().timings();
        updateUs += t.update, physicsUs += t.physics, lateUs += t.late;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_us"] = updateUs / n;
    state.counters["physics_us"] = physicsUs / n;
    state.counters["late_us"] = lateUs / n;
    engine::Engine::Get().SetTimed(false);
    engine::Input::SetOverride(std::nullopt);
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_Level2Frame)->Unit(benchmark::kMicrosecond);

void BM_Level2BareStep(benchmark::State& state) {
    b2World* world = StartLevel();
    if (!world) {
        state.SkipWithError("Level2 did not load");
        return;
    }
    for (auto _ : state) world->Step(1.0f / 60.0f, 8, 3);
    engine::Input::SetOverride(std::nullopt);
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_Level2BareStep)->Unit(benchmark::kMicrosecond);

// Frame and bare step alternated in one loop over the same world.
void BM_Level2FrameOverStepRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    b2World* world = StartLevel();
    if (!world) {
        state.SkipWithError("Level2 did not load");
        return;
    }
    // The frame as the game runs it without the performance overlay, so without its phase clocks.
    // Each frame is followed by two bare steps. With one, a round is two steps long, and Box2D moves the
    // rolling ball's broadphase entry every four steps at top speed: that work then always landed in the
    // same one of the two and never in the other. Three steps a round spread it evenly over both.
    double frameNs = 0, stepNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::Engine::Get().Frame(1.0f / 60.0f);
        auto t1 = Clock::now();
        world->Step(1.0f / 60.0f, 8, 3);
        world->Step(1.0f / 60.0f, 8, 3);
        auto t2 = Clock::now();
        frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        stepNs += std::chrono::duration<double, std::nano>(t2 - t1).count() / 2;
    }
    state.counters["frame_us"] = frameNs / 1000.0 / static_cast<double>(state.iterations());
    state.counters["step_us"] = stepNs / 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = stepNs > 0 ? frameNs / stepNs : 0;
    engine::Input::SetOverride(std::nullopt);
    engine::Engine::Get().Reset();
}
// The ball rolls right from the start and meets the first spikes after some 2.5 s: 40 rounds (three steps
// each) keep it alive and the world awake, as in play. Each repetition loads the level again; the median
// of ten is the figure to read, as other work on the machine skews single runs.
BENCHMARK(BM_Level2FrameOverStepRatio)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);
}  // namespace
