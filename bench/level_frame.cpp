// The headless frame over all twenty level solutions, as the player's recorded inputs drive them, against
// the Box2D step inside the same frames (contact callbacks included), both measured in the same run. Each
// solution plays exactly as `glomper --headless --replay` plays it (the same start-up, seeds, services and
// remote values) and must end on its recorded hash. Frames count from the scene's first until the level is
// won (panels and videos on the way included); a frame that starts with the game stopped after a death is
// left out. A solution that does not reach the win, or ends on another hash, is reported as an error.
//
// Rows:
// - BM_Solution/N, by clocks over five runs: frame_us, step_us and their ratio over the counted frames;
//   worst_ms = the slowest frame after the first, up to the replay's end (the panel after the win, the way
//   home), each frame taken at its fastest of the runs, and worst_at its number; first_ms = the first
//   frame, which starts every object of the scene.
// - BM_AllSolutions: the median and worst level ratio and the worst single frame of all.
// - BM_SolutionInstructions/N: the same frames counted in instructions. Hardware counters are often not
//   there (virtual machines), so these rows run under callgrind: bench/level_instructions.py runs them and
//   prints each level's ratio, the median and the worst. Outside callgrind they skip with that message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define GLOMPER_HAS_CALLGRIND 1
#endif

#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/replay_hash_sections.h"
#include "platform/app/app.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"

namespace {
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Manager::GameState;

struct Run {
    std::string error;  // empty when the solution won and ended on its recorded hash
    int frames = 0;
    double frameUs = 0, stepUs = 0;
    std::vector<double> each;  // every frame's time, from the first to the replay's end
};

bool UnderCallgrind() {
#ifdef GLOMPER_HAS_CALLGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// Callgrind collects only inside the counted frames when it was started with --collect-atstart=no.
void ToggleCollect() {
#ifdef GLOMPER_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Ends callgrind's part for one level: what was collected since the last dump goes to a file named so.
void DumpCollected(const std::string& label) {
#ifdef GLOMPER_HAS_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(label.c_str());
#else
    (void)label;
#endif
}

// True once the level is won: its complete panel, or (the last level has none) the way home.
bool Won() {
    const GameManager* gm = GameManager::Instance();
    return (gm && gm->gameState() == GameState::GAMECOMPLETE) ||
           engine::SceneManager::ActiveSceneName() == "Main";
}

bool Stopped() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->gameState() == GameState::GAMEOVER;
}

Run PlaySolution(int level, bool collect) {
    using Clock = std::chrono::steady_clock;
    static const bool once = [] {
        Tovelk::Glomper::Game::AddReplayHashSections();
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)once;
    Run run;
    const std::string name = "Level" + std::to_string(level);
    const auto home = std::filesystem::temp_directory_path() / "glomper_bench_level";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // As a new process starts: a fresh player's file, no level chosen yet.
    engine::Prefs::SetFile((home / "prefs.json").string());
    Tovelk::Glomper::Game::Manager::GameConfig::currentLevel = 0;
    engine::AppRun app;
    const std::vector<std::string> args = {
        "--headless",  "--replay",   std::string(GLOMPER_REPLAY_DIR) + "/" + name + ".replay",
        "--assets",    GLOMPER_DATA, "--data-dir",
        home.string(), "--log",      (home / "glomper.log").string()};
    if (app.Begin(args, "Main") != -1) {
        run.error = "the replay did not start (see " + (home / "glomper.log").string() + ")";
        return run;
    }
    // Counting instructions needs no clocks: the frame runs as in play, without the timed frame's reads.
    engine::Engine& engine = engine::Engine::Get();
    engine.SetTimed(!collect);
    bool won = false;
    while (!app.Done()) {
        // Decided before the frame: the frame the ball dies in or the level is won in still counts. The
        // first frame starts every object of the scene: it belongs to the level's start (bench_startup).
        const bool counted = app.frame() > 0 && !won && !Stopped();
        const double stepBefore = engine::PhysicsWorld::BoxStepMicros();
        const auto t0 = Clock::now();
        if (counted && collect) ToggleCollect();
        app.Frame(1.0f / 60.0f);
        if (counted && collect) ToggleCollect();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        run.each.push_back(us);
        if (counted) {
            run.frameUs += us;
            run.stepUs += engine::PhysicsWorld::BoxStepMicros() - stepBefore;
            ++run.frames;
        }
        won = won || Won();
    }
    engine.SetTimed(false);
    if (collect) DumpCollected(name);
    const std::string scene = engine::SceneManager::ActiveSceneName();
    const int rc = app.End();
    if (!won)
        run.error = "the solution ended in " + scene + " without the win";
    else if (rc != 0)
        run.error = "the solution ended on another hash than its recorded " + app.outcome().recordedHash +
                    ": " + app.outcome().hash;
    if (!run.error.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), run.error.c_str());
    return run;
}

std::map<int, double> ratios;
double worstFrameUs = 0;

void BM_Solution(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    int frames = 0;
    double frameUs = 0, stepUs = 0;
    // Each frame at its fastest over the runs: a hitch of the game's own repeats in every run (the replay
    // is the same), while the machine's interruptions of a busy host do not.
    std::vector<double> fastest;
    for (auto _ : state) {
        Run r = PlaySolution(level, false);
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        frames += r.frames;
        frameUs += r.frameUs;
        stepUs += r.stepUs;
        if (fastest.empty()) fastest = r.each;
        for (std::size_t i = 0; i < std::min(fastest.size(), r.each.size()); ++i)
            fastest[i] = std::min(fastest[i], r.each[i]);
    }
    const auto worst =
        fastest.size() > 1 ? std::max_element(fastest.begin() + 1, fastest.end()) : fastest.end();
    const double worstUs = worst == fastest.end() ? 0 : *worst;
    const double ratio = stepUs > 0 ? frameUs / stepUs : 0;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameUs / std::max(1, frames);
    state.counters["step_us"] = stepUs / std::max(1, frames);
    state.counters["ratio"] = ratio;
    state.counters["first_ms"] = fastest.empty() ? 0 : fastest.front() / 1000.0;
    state.counters["worst_ms"] = worstUs / 1000.0;
    state.counters["worst_at"] =
        worst == fastest.end() ? 0 : static_cast<double>(worst - fastest.begin() + 1);
    ratios[level] = ratio;
    worstFrameUs = std::max(worstFrameUs, worstUs);
}
BENCHMARK(BM_Solution)->DenseRange(1, 20)->Iterations(5)->Unit(benchmark::kMillisecond);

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

void BM_SolutionInstructions(benchmark::State& state) {
    if (!UnderCallgrind()) {
        state.SkipWithError("counts instructions under callgrind only: run bench/level_instructions.py");
        return;
    }
    Run r;
    for (auto _ : state) r = PlaySolution(static_cast<int>(state.range(0)), true);
    if (!r.error.empty()) state.SkipWithError(r.error.c_str());
    state.counters["frames"] = r.frames;
}
BENCHMARK(BM_SolutionInstructions)->DenseRange(1, 20)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
