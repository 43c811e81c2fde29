// Start-up and level load, as a player waits for them: the game's whole process (start, scene load, one
// frame, exit) in every level, headless and in a window (SDL's offscreen driver), against a minimal SDL +
// OpenGL program that opens the same window and uploads the same atlases (bench/baseline). Each row runs
// both alternately in the same loop; counters: ms (game), base_ms, ratio, peak_mib (the game's peak
// resident memory). Headless rows compare with a process that links the same libraries and does nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {
struct Result {
    double ms = 0;
    double peakMiB = 0;
    bool ok = false;
};

Result Spawn(const std::vector<std::string>& args, bool window) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = {window ? "SDL_VIDEODRIVER=offscreen" : "SDL_VIDEODRIVER=dummy",
                                    "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_", 4) != 0) env.push_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Result r;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage use{};
        wait4(pid, &status, 0, &use);
        r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        r.peakMiB = static_cast<double>(use.ru_maxrss) / 1024.0;
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&quiet);
    return r;
}

std::string Home() {
    const auto home = std::filesystem::temp_directory_path() / "glomper_bench_startup";
    std::filesystem::create_directories(home);
    return home.string();
}

// The collections the level holds once started, from a headless run's state dump.
std::vector<std::string> CollectionsOf(const std::string& scene) {
    const std::string dump = Home() + "/" + scene + ".state.json";
    Spawn({GLOMPER_EXE, "--headless", "--scene", scene, "--frames", "1", "--data-dir", Home(), "--dump-state",
           dump},
          false);
    std::ifstream in(dump);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (!doc.is_discarded() && doc.contains("resources"))
        for (const auto& c : doc["resources"]["collections"]) out.push_back(c.get<std::string>());
    return out;
}

void Start(benchmark::State& state, bool window) {
    const std::string scene = "Level" + std::to_string(state.range(0));
    std::vector<std::string> game = {GLOMPER_EXE, "--scene", scene, "--frames", "1", "--data-dir", Home()};
    std::vector<std::string> base = {GLOMPER_BASELINE_EXE};
    if (window) {
        game.insert(game.end(), {"--fixed-step", "--window", "1136x640"});
        base.push_back(GLOMPER_DATA);
        for (const auto& c : CollectionsOf(scene)) base.push_back(c);
    } else {
        game.push_back("--headless");
        base.push_back("--headless");
    }
    std::vector<double> ms, baseMs;
    double peak = 0, basePeak = 0;
    for (auto _ : state) {
        Result g = Spawn(game, window), b = Spawn(base, window);
        if (!g.ok || !b.ok) {
            state.SkipWithError(g.ok ? "the baseline failed" : "the game failed");
            return;
        }
        ms.push_back(g.ms);
        baseMs.push_back(b.ms);
        peak = std::max(peak, g.peakMiB);
        basePeak = std::max(basePeak, b.peakMiB);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["ms"] = median(ms);
    state.counters["base_ms"] = median(baseMs);
    state.counters["ratio"] = median(ms) / median(baseMs);
    state.counters["peak_mib"] = peak;
    state.counters["base_peak_mib"] = basePeak;
}

void BM_StartHeadless(benchmark::State& state) {
    Start(state, false);
}
void BM_StartWindow(benchmark::State& state) {
    Start(state, true);
}
BENCHMARK(BM_StartHeadless)->DenseRange(1, 20)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWindow)->DenseRange(1, 20, 19)->Arg(17)->Iterations(5)->Unit(benchmark::kMillisecond);
}  // namespace
