// Start-up and level load, as a player waits for them, against a minimal SDL + OpenGL program
// (bench/baseline); each row runs both alternately in the same loop. Headless rows time the game's whole
// process (start, scene load, one frame, exit) in every level against a process that links the same
// libraries and does nothing. Window rows (SDL's offscreen driver) time the start until the first frame is
// shown (the "first frame shown" line both programs print) against the plain program that opens the same
// window, uploads the same atlases and draws each once; the game plays one frame more, so work put off
// until after the first frame counts in its peak memory. Counters: ms (game), base_ms,
// ratio, peak_mib (the game's peak resident memory), base_peak_mib.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// With `window`, the time is taken when the program's stderr says "first frame shown".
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
    int errPipe[2] = {-1, -1};
    if (window && pipe2(errPipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    if (window)
        posix_spawn_file_actions_adddup2(&quiet, errPipe[1], 2);
    else
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Result r;
    const auto t0 = std::chrono::steady_clock::now();
    auto since = [&t0] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0;
    bool shown = !window;
    if (window) {
        close(errPipe[1]);
        // Read everything (a full pipe would stall the program), noting when the line arrives.
        std::string text;
        char buf[4096];
        for (ssize_t n; started && (n = read(errPipe[0], buf, sizeof buf)) > 0;) {
            text.append(buf, static_cast<std::size_t>(n));
            if (!shown && text.find("first frame shown") != std::string::npos) {
                r.ms = since();
                shown = true;
            }
        }
        close(errPipe[0]);
    }
    if (started) {
        int status = 0;
        rusage use{};
        wait4(pid, &status, 0, &use);
        if (!window) r.ms = since();
        r.peakMiB = static_cast<double>(use.ru_maxrss) / 1024.0;
        r.ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    std::vector<std::string> game = {GLOMPER_EXE, "--scene", scene, "--data-dir", Home()};
    std::vector<std::string> base = {GLOMPER_BASELINE_EXE};
    if (window) {
        game.insert(game.end(), {"--frames", "2", "--fixed-step", "--window", "1136x640"});
        base.push_back(GLOMPER_DATA);
        for (const auto& c : CollectionsOf(scene)) base.push_back(c);
    } else {
        game.insert(game.end(), {"--frames", "1", "--headless"});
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
