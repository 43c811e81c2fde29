// The frame loop over 1,000 objects with a trivial component, against a plain loop making the same virtual
// calls: Update and LateUpdate of each (the engine calls FixedUpdate only on components that have one, and
// these have none). The engine's overhead (lifecycle checks, routines, destruction pass) should stay
// within 2x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/world.h"

namespace {
// One round of Update and LateUpdate adds 3 to ticks, 1 and then 2. FixedUpdate is not overridden,
// so calls to it land in the base class.
struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { ticks += 2; }
};
constexpr int kObjects = 1000;

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine::Get().Reset();
    for (int i = 0; i < kObjects; ++i) engine::SceneObject::Create("o")->AddComponent<Ticker>();
    engine::Engine::Get().Frame(1.0f / 60.0f);
    for (auto _ : state) engine::Engine::Get().Frame(1.0f / 60.0f);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Component>> owned;
    std::vector<engine::Component*> list;
    for (int i = 0; i < kObjects; ++i) {
        owned.push_back(std::make_unique<Ticker>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (auto* c : list) c->Update();
        for (auto* c : list) c->LateUpdate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);
// Both loops timed in one run; "ratio" is the figure to keep at or below 2.
void BM_EngineOverPlainRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Engine::Get().Reset();
    std::vector<std::unique_ptr<engine::Component>> owned;
    std::vector<engine::Component*> list;
    std::vector<Ticker*> inEngine, plain;
    for (int i = 0; i < kObjects; ++i) {
        inEngine.push_back(engine::SceneObject::Create("o")->AddComponent<Ticker>());
        owned.push_back(std::make_unique<Ticker>());
        list.push_back(owned.back().get());
        plain.push_back(static_cast<Ticker*>(list.back()));
    }
    engine::Engine::Get().Frame(1.0f / 60.0f);
    double engineNs = 0, plainNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::Engine::Get().Frame(1.0f / 60.0f);
        auto t1 = Clock::now();
        for (auto* c : list) c->Update();
        for (auto* c : list) c->LateUpdate();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // The same work on both sides: every component had its Update and LateUpdate once a frame (the engine
    // side also ran the warm-up frame).
    const auto frames = static_cast<int>(state.iterations());
    for (int i = 0; i < kObjects; ++i)
        if (inEngine[i]->ticks != 3 * (frames + 1) || plain[i]->ticks != 3 * frames) {
            state.SkipWithError("the engine and the plain loop made different calls");
            break;
        }
    state.counters["engine_us"] = engineNs / 1000.0 / static_cast<double>(state.iterations());
    state.counters["plain_us"] = plainNs / 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0;
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_EngineOverPlainRatio)->Unit(benchmark::kMicrosecond);
}  // namespace
