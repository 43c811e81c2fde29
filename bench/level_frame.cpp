// The headless frame over all twenty level solutions, as the player's recorded inputs drive them, against
// the Box2D step inside the same frames (timed in the same run). Frames count from the scene's first until
// the level is won (panels and videos on the way included, a stopped game after a death left out). A solution
// that does not reach the win here is reported as an error, not timed.
//
// Rows: one per level (counters: frame_us, step_us, ratio over the frames until the win; worst_ms = its
// slowest frame after the first, up to the replay's end),
// then BM_AllSolutions with the median and worst level ratio and the worst single frame of all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "game/core/game_manager.h"
#include "game/core/game_random.h"
#include "game/resources/resource_manager.h"
#include "platform/app/engine.h"
#include "platform/app/replay.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/input/input.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

namespace {
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Manager::GameState;

struct Run {
    bool won = false;
    int frames = 0;
    double frameUs = 0, stepUs = 0, worstUs = 0;
};

// Answers the game's ads and analytics as the desktop does, so panels and check-ins behave as in play.
class HostPump final : public engine::EngineSystem {
  public:
    unsigned Hooks() const override { return kFrameStart; }
    void OnFrameStart() override {
        engine::HostHub::Get().BeginFrame(static_cast<std::uint64_t>(engine::Time::frameCount()),
                                          engine::Time::unscaledDeltaTime());
    }
};

Run PlaySolution(int level) {
    using Clock = std::chrono::steady_clock;
    Run run;
    engine::Replay replay;
    std::string error;
    const std::string file = std::string(GLOMPER_REPLAY_DIR) + "/Level" + std::to_string(level) + ".replay";
    if (!engine::Replay::Load(file, replay, error)) return run;
    static HostPump pump;
    static const bool once = [] {
        engine::Log::SetEcho(false);
        engine::SceneManager::AddLoadedListener(
            [](const std::string&) { ResourceManager::PrepareDirectStart(); });
        return true;
    }();
    (void)once;
    engine::Engine& engine = engine::Engine::Get();
    engine.RemoveSystem(&pump);
    engine.Reset();
    engine::HostHub::Get().Reset();
    engine::ResourceStore::Clear();
    const auto home = std::filesystem::temp_directory_path() / "glomper_bench_level";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    engine::Prefs::SetFile((home / "prefs.json").string());
    // The replay's own draws, for the game and the desktop stand-in, as the program plays it.
    Tovelk::Glomper::Game::Manager::GameRandom::Seed(
        replay.seed.value_or(Tovelk::Glomper::Game::Manager::GameRandom::kFixedSeed));
    auto host = std::make_unique<engine::DesktopHost>(engine::DesktopHostOptions{home.string(), "", true});
    host->UseRunSeed(replay.seed, true);
    engine::HostHub::Get().Install(std::move(host));
    engine::HostHub::Get().SetDeliverer(engine::DeliverToScene);
    engine.AddSystem(&pump, -150);
    // As the program runs a replay: no window, every frame exactly 1/60 s.
    engine.SetHeadless(true);
    engine.SetDeterministic(true);
    if (!engine::SceneManager::LoadSceneNow(replay.scene)) return run;
    engine.SetTimed(true);
    bool over = false;
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        engine::Input::SetOverride(replay.frames[i]);
        auto* world = engine::PhysicsWorld::Current();
        const double before = world ? world->boxStepMicros() : 0;
        const auto t0 = Clock::now();
        engine.Frame(1.0f / 60.0f);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        // The slowest frame counts to the replay's end: the panel after the win, the way home.
        if (i > 0) run.worstUs = std::max(run.worstUs, us);
        if (over) continue;
        world = engine::PhysicsWorld::Current();
        const GameManager* gm = GameManager::Instance();
        const GameState state = gm ? gm->gameState() : GameState::PAUSE;
        // The last level has no panel: winning it goes home.
        const bool home = engine::SceneManager::ActiveSceneName() == "Main";
        if (state == GameState::GAMECOMPLETE || home) {
            run.won = over = true;
            continue;
        }
        if (state == GameState::GAMEOVER) continue;  // a stopped game (the duel's lost rounds) is not timed
        // Panels and check-in videos on the way count: the frame costs the same while they show.
        run.frameUs += us;
        run.stepUs += world ? world->boxStepMicros() - before : 0;
        ++run.frames;
    }
    if (!run.won)
        std::fprintf(stderr, "Level%d: the solution ended in %s, game state %d\n", level,
                     engine::SceneManager::ActiveSceneName().c_str(),
                     GameManager::Instance() ? static_cast<int>(GameManager::Instance()->gameState()) : -1);
    engine.SetTimed(false);
    engine::Input::SetOverride(std::nullopt);
    engine.RemoveSystem(&pump);
    engine.Reset();
    engine::HostHub::Get().Reset();
    return run;
}

std::map<int, double> ratios;
double worstFrameUs = 0;

void BM_Solution(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Run total;
    for (auto _ : state) {
        Run r = PlaySolution(level);
        if (!r.won) {
            state.SkipWithError("the solution did not reach the win");
            return;
        }
        total.frames += r.frames;
        total.frameUs += r.frameUs;
        total.stepUs += r.stepUs;
        total.worstUs = std::max(total.worstUs, r.worstUs);
    }
    const double n = std::max(1, total.frames);
    state.counters["frames"] = total.frames / static_cast<double>(state.iterations());
    state.counters["frame_us"] = total.frameUs / n;
    state.counters["step_us"] = total.stepUs / n;
    state.counters["ratio"] = total.stepUs > 0 ? total.frameUs / total.stepUs : 0;
    state.counters["worst_ms"] = total.worstUs / 1000.0;
    ratios[level] = total.stepUs > 0 ? total.frameUs / total.stepUs : 0;
    worstFrameUs = std::max(worstFrameUs, total.worstUs);
}
BENCHMARK(BM_Solution)->DenseRange(1, 20)->Iterations(3)->Unit(benchmark::kMillisecond);

// Reads what the twenty rows found: run it after them (benchmarks run in registration order).
void BM_AllSolutions(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ratios.size());
    if (ratios.size() < 20) {
        state.SkipWithError("not every solution was timed");
        return;
    }
    std::vector<std::pair<double, int>> sorted;
    for (auto [level, r] : ratios) sorted.push_back({r, level});
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ratio"] = (sorted[9].first + sorted[10].first) / 2;
    state.counters["worst_ratio"] = sorted.back().first;
    state.counters["worst_level"] = sorted.back().second;
    state.counters["worst_frame_ms"] = worstFrameUs / 1000.0;
}
BENCHMARK(BM_AllSolutions)->Iterations(1);
}  // namespace
