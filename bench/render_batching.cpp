// Building the frame's batches: 2,000 sprites from 3 atlases on 4 sorting layers, created in shuffled order
// and scattered over the screen. The sort must group them into at most one draw call per atlas per layer
// (12 here); the benchmark reports the CPU time per frame of collecting and batching them, against a bare
// loop that only writes the same quads (the floor any renderer pays). BM_OffScreenCrates measures view
// culling in the renderer's CPU work; BM_SpriteTeardown the cost of destroying many sprites at once;
// BM_WindowedOffScreenCrates the frame rate of a real level in a
// window with and without 5,000 crates off-screen.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/app/app.h"
#include "platform/app/engine.h"
#include "platform/render/draw_list.h"
#include "platform/scene/world.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/sprite.h"

namespace {
using namespace engine;

constexpr int kSprites = 2000, kAtlases = 3, kLayers = 4;
const char* kLayerNames[kLayers] = {"Background", "Platform", "Player", "UI"};

std::vector<SpriteCollectionPtr> Atlases() {
    std::vector<SpriteCollectionPtr> out;
    for (int a = 0; a < kAtlases; ++a) {
        auto c = std::make_shared<SpriteCollection>();
        c->name = "Atlas";  // appended, not "Atlas" + ...: g++ 12 warns falsely on that form in release
        c->name += std::to_string(a);
        c->textures.push_back(Texture::FromPixels(c->name, 4, 4, std::vector<std::uint8_t>(64, 255)));
        for (int s = 0; s < 8; ++s) {
            std::string name = "s";
            name += std::to_string(s);
            c->sprites.push_back({name, 0, s * 64, 0, 64, 64, {0.5f, 0.5f}, {1, 1}});
        }
        c->ComputeUvs({{1024, 64}});
        out.push_back(c);
    }
    return out;
}

std::vector<SceneObject*> Populate(const std::vector<SpriteCollectionPtr>& atlases, int count = kSprites,
                                   float left = -9, float right = 9) {
    std::vector<SceneObject*> made;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(left, right), y(-5, 5), rot(0, 360);
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("sprite");
        o->transform().SetPosition(Vec2{x(rng), y(rng)});
        o->transform().SetLocalRotation(rot(rng));
        auto* s = o->AddComponent<Sprite>();
        s->SetSprite(atlases[rng() % kAtlases], static_cast<int>(rng() % 8));
        s->SetSortingLayer(kLayerNames[rng() % kLayers], 0);
        made.push_back(o);
    }
    return made;
}

void BM_BuildBatches(benchmark::State& state) {
    Engine::Get().Reset();
    auto atlases = Atlases();
    Populate(atlases);
    DrawList list;
    std::size_t batches = 0;
    for (auto _ : state) {
        list.Clear();
        CollectRenderables(list, ~0u);
        list.Build();
        batches = list.batches().size();
        benchmark::DoNotOptimize(list.indices().data());
    }
    if (batches > static_cast<std::size_t>(kAtlases * kLayers))
        state.SkipWithError("more than one draw call per atlas per layer");
    state.counters["draw_calls"] = static_cast<double>(batches);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_BuildBatches)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of quads written straight into a vertex array, no sorting or transforms.
void BM_WriteQuadsOnly(benchmark::State& state) {
    std::vector<Vertex> v(static_cast<std::size_t>(kSprites) * 4);
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i)
            for (int k = 0; k < 4; ++k)
                v[static_cast<std::size_t>(i * 4 + k)] = {static_cast<float>(i), static_cast<float>(k), 0, 0,
                                                          0xffffffffu};
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteQuadsOnly)->Unit(benchmark::kMicrosecond);

// View culling: the frame of the 2,000 sprites above through a camera's view (as the renderer collects
// it), alone and then with 5,000 more crates off to the right of the view, in one run. "ratio" is with over
// without; at most 1.11 keeps 90% of the frame rate.
void BM_OffScreenCrates(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    DrawList list;
    auto frames = [&list](int n) {
        const auto t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            list.Clear();
            list.SetView({-9.5f, -5.5f, 19, 11});
            CollectRenderables(list, ~0u);
            list.Build();
            benchmark::DoNotOptimize(list.indices().data());
        }
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / n;
    };
    double alone = 0, with = 0;
    for (auto _ : state) {
        Engine::Get().Reset();
        auto atlases = Atlases();
        Populate(atlases);
        alone += frames(200);
        Populate(atlases, 5000, 20, 400);
        with += frames(200);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["alone_us"] = alone / n;
    state.counters["with_crates_us"] = with / n;
    state.counters["ratio"] = alone > 0 ? with / alone : 0;
    Engine::Get().Reset();
}
BENCHMARK(BM_OffScreenCrates)->Unit(benchmark::kMillisecond)->Iterations(5);

// Tearing down N sprites at once (a level's end, the crates below), per sprite as N grows. Leaving the
// renderer's list is one step each; what still grows with N is the world's own bookkeeping (its object and
// component lists are searched for every object released).
void BM_SpriteTeardown(benchmark::State& state) {
    Engine::Get().Reset();
    const auto atlases = Atlases();
    Populate(atlases);  // a level's worth that stays
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SceneObject*> made = Populate(atlases, n, 20, 400);
        state.ResumeTiming();
        for (SceneObject* o : made) SceneObject::Destroy(o);
        World::Get().FlushDestroyed();
        benchmark::DoNotOptimize(Renderable::All().size());
    }
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_SpriteTeardown)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same in a real window (SDL's offscreen driver unless told otherwise, software GL here): level 2 as it
// starts, every frame whole (game, physics, render, present), in rounds of frames without and then with
// 5,000 wooden crates from the level's own atlas far off-screen to the left (made and destroyed between
// the timed frames). "share" is the frame rate with the crates over the frame rate without, the median of
// the rounds' (each round's two halves run back to back, so a busy machine slows both alike); goal 0.9.
// "cpu_share" is the same for the main thread's own CPU time (the game's work without the software
// rasterizer's threads, whose waits dominate a frame here).
void BM_WindowedOffScreenCrates(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto home = std::filesystem::temp_directory_path() / "glomper_bench_render";
    std::filesystem::create_directories(home);
    AppRun run;
    if (run.Begin({"--scene", "Level2", "--fixed-step", "--window", "1136x640", "--data-dir", home.string()},
                  "Loading") >= 0) {
        state.SkipWithError("the level did not start in a window");
        return;
    }
    struct Time {
        double wall = 0, cpu = 0;  // microseconds a frame
    };
    auto threadCpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    };
    auto frames = [&run, &threadCpu](int n) {
        const auto t0 = Clock::now();
        const double c0 = threadCpu();
        for (int i = 0; i < n; ++i) run.Frame(1.0f / 60.0f);
        return Time{std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / n,
                    (threadCpu() - c0) / n};
    };
    frames(30);  // first uploads and shader variants out of the way
    auto atlas = ResourceStore::FindLoadedCollection("CommonCollection");
    if (!atlas) {
        state.SkipWithError("level 2 has no CommonCollection");
        run.End();
        return;
    }
    constexpr int kRounds = 7, kFrames = 40;
    std::vector<double> shares, cpuShares;
    Time alone, with;
    for (auto _ : state) {
        for (int r = 0; r < kRounds; ++r) {
            const Time a = frames(kFrames);
            std::vector<SceneObject*> crates;
            std::mt19937 rng(11);
            std::uniform_real_distribution<float> x(-1500, -500), y(-50, 50);
            for (int i = 0; i < 5000; ++i) {
                SceneObject* o = SceneObject::Create("crate");
                o->transform().SetPosition(Vec2{x(rng), y(rng)});
                auto* sprite = o->AddComponent<Sprite>();
                sprite->SetSprite(atlas, "box_wood");
                sprite->SetSortingLayer("Platform", 0);
                crates.push_back(o);
            }
            frames(2);  // the crates' first frame (their Awake) is not a steady frame
            const Time w = frames(kFrames);
            for (SceneObject* o : crates) SceneObject::Destroy(o);
            World::Get().FlushDestroyed();
            frames(2);
            shares.push_back(a.wall / w.wall);
            cpuShares.push_back(a.cpu / w.cpu);
            alone.wall += a.wall / kRounds, alone.cpu += a.cpu / kRounds;
            with.wall += w.wall / kRounds, with.cpu += w.cpu / kRounds;
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["fps_alone"] = 1e6 / alone.wall;
    state.counters["fps_with_crates"] = 1e6 / with.wall;
    state.counters["share"] = median(shares);
    state.counters["cpu_us_alone"] = alone.cpu;
    state.counters["cpu_us_with_crates"] = with.cpu;
    state.counters["cpu_share"] = median(cpuShares);
    run.End();
}
BENCHMARK(BM_WindowedOffScreenCrates)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
