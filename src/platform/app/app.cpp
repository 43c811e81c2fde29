#include "platform/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "platform/app/replay.h"
#include "platform/input/input.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace engine {
namespace {
struct ModuleFlag {
    bool takesValue;
    std::string help;
};
std::map<std::string, ModuleFlag>& ModuleFlags() {
    static std::map<std::string, ModuleFlag> f;
    return f;
}
std::vector<std::pair<int, std::function<bool(const AppOptions&)>>>& Startups() {
    static std::vector<std::pair<int, std::function<bool(const AppOptions&)>>> s;
    return s;
}
std::vector<std::function<void()>>& Shutdowns() {
    static std::vector<std::function<void()>> s;
    return s;
}
std::vector<std::string>& HashSections() {
    static std::vector<std::string> s;
    return s;
}
std::map<std::string, std::function<int(const AppOptions&)>>& Commands() {
    static std::map<std::string, std::function<int(const AppOptions&)>> c;
    return c;
}
std::function<std::unique_ptr<WindowSystem>(const AppOptions&)>& WindowFactory() {
    static std::function<std::unique_ptr<WindowSystem>(const AppOptions&)> f;
    return f;
}

struct CoreFlag {
    const char* name;
    const char* arg;
    const char* help;
};
const CoreFlag kCoreFlags[] = {
    {"--scene", "NAME", "start in this scene"},
    {"--headless", nullptr, "no window or audio device; exactly 1/60 s per frame, as fast as possible"},
    {"--frames", "N", "stop after N frames"},
    {"--record", "FILE", "record the controls of every frame into a replay file"},
    {"--replay", "FILE", "play a recorded replay (its scene and frame count) and check its final state hash"},
    {"--dump-state", "FILE", "write a JSON snapshot of the game state at exit"},
    {"--screenshot", "FILE", "write the last frame as a PNG at exit (needs a window; use SDL_VIDEODRIVER=offscreen)"},
    {"--data-dir", "DIR", "the player's folder for saves, logs and host files (default: the system's)"},
    {"--assets", "DIR", "the baked game data folder (default: data/ beside the program)"},
    {"--log", "FILE", "debug log file (default: glomper.log in the player's folder)"},
    {"--fixed-step", nullptr, "exact 1/60 s frames without frame pacing, also with a window"},
    {"--seed", "N", "the run's random seed (a replay uses its own; default: a fresh one)"},
    {"--check-scenes", nullptr, "load every scene file without running it, report problems, exit"},
    {"--help", nullptr, "show this help"},
};
// Why the data folder offers no scenes, said so that the reader knows what to do.
std::string DataFolderProblem() {
    const std::string& dir = Paths::DataDir();
    std::error_code ec;
    std::string what = !std::filesystem::is_directory(dir, ec) ? "does not exist"
                       : !std::filesystem::is_directory(dir + "/scenes", ec)
                           ? "has no scenes folder"
                           : "has no scene files in scenes/";
    return "the game data folder " + dir + " " + what +
           " (build the game, or give its data folder with --assets DIR or GLOMPER_DATA)";
}
}  // namespace

void AppHooks::AddFlag(const std::string& name, bool takesValue, const std::string& help) {
    ModuleFlags()[name] = {takesValue, help};
}
void AppHooks::AddStartup(int order, std::function<bool(const AppOptions&)> fn) {
    Startups().push_back({order, std::move(fn)});
}
void AppHooks::AddShutdown(std::function<void()> fn) { Shutdowns().push_back(std::move(fn)); }
void AppHooks::SetWindowFactory(std::function<std::unique_ptr<WindowSystem>(const AppOptions&)> fn) {
    WindowFactory() = std::move(fn);
}

void AppHooks::AddCommand(const std::string& name, bool takesValue, const std::string& help,
                          std::function<int(const AppOptions&)> fn) {
    AddFlag(name, takesValue, help);
    Commands()[name] = std::move(fn);
}

void AppHooks::AddReplayHashSection(const std::string& name) {
    if (std::find(HashSections().begin(), HashSections().end(), name) == HashSections().end())
        HashSections().push_back(name);
}

std::string ReplayHash(const nlohmann::ordered_json& state) {
    nlohmann::ordered_json hashed;
    if (HashSections().empty()) {
        hashed = state;
        hashed.erase("prefs");
    } else {
        for (const char* key : {"scene", "frame"})
            if (state.contains(key)) hashed[key] = state[key];
        for (auto& name : HashSections())
            if (state.contains(name)) hashed[name] = state[name];
    }
    return HashState(hashed.dump());
}

std::uint32_t FreshSeed() {
    std::uint32_t s = 0;
    try {
        s = std::random_device{}();
    } catch (...) {
        // No entropy source: the clock alone still differs from run to run.
    }
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return s ^ static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
}

std::string HelpText() {
    std::string s = "Usage: glomper [options]\n\nOptions:\n";
    auto line = [&s](const std::string& name, const char* arg, const std::string& help) {
        std::string left = name + (arg ? std::string(" ") + arg : "");
        s += "  " + left + std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') + help + "\n";
    };
    for (auto& f : kCoreFlags) line(f.name, f.arg, f.help);
    for (auto& [n, f] : ModuleFlags()) line(n, f.takesValue ? "VALUE" : nullptr, f.help);
    return s;
}

bool ParseArgs(const std::vector<std::string>& args, AppOptions& o, std::string& error, bool& help) {
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-scenes") {
            o.checkScenes = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--frames") {
            std::string v;
            if (!value(v)) return false;
            try {
                std::size_t used = 0;
                o.frames = std::stoi(v, &used);
                if (used != v.size() || o.frames < 0) throw std::invalid_argument(v);
            } catch (...) {
                error = "--frames needs a non-negative whole number, got '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            std::string v;
            if (!value(v)) return false;
            std::uint32_t s = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
                error = "--seed needs a whole number from 0 to 4294967295, got '" + v + "'";
                return false;
            }
            o.seed = s;
            o.seedFixed = true;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else if (a == "--dump-state") {
            if (!value(o.dumpState)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--log") {
            if (!value(o.logFile)) return false;
        } else if (auto it = ModuleFlags().find(a); it != ModuleFlags().end()) {
            std::string v = "1";
            if (it->second.takesValue && !value(v)) return false;
            o.values[a] = v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

int RunApp(int argc, char** argv, const std::string& defaultScene) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions opt;
    std::string error;
    bool help = false;
    if (!ParseArgs(args, opt, error, help)) {
        std::fprintf(stderr, "glomper: %s\n", error.c_str());
        return 2;
    }
    if (help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (!opt.assetsDir.empty()) Paths::SetDataDir(opt.assetsDir);
    if (!opt.dataDir.empty()) Paths::SetUserDir(opt.dataDir);
    Log::OpenFile(opt.logFile.empty() ? Paths::User("glomper.log") : opt.logFile);
    Log::Infof("game data: {}", Paths::DataDir());

    if (opt.checkScenes) {
        int bad = 0;
        auto names = SceneManager::SceneFileNames();
        if (names.empty()) {
            std::fprintf(stderr, "glomper: no scenes to check: %s\n", DataFolderProblem().c_str());
            return 1;
        }
        for (auto& n : names) {
            std::string e = SceneManager::Check(n);
            if (e.empty()) {
                std::printf("ok      %s\n", n.c_str());
            } else {
                std::printf("FAILED  %s\n", e.c_str());
                ++bad;
            }
        }
        std::printf("%zu scenes checked, %d with problems\n", names.size(), bad);
        return bad == 0 && !names.empty() ? 0 : 1;
    }

    Replay replay;
    bool replaying = !opt.replay.empty();
    if (replaying) {
        if (!Replay::Load(opt.replay, replay, error)) {
            std::fprintf(stderr, "glomper: %s\n", error.c_str());
            return 2;
        }
        if (opt.scene.empty()) opt.scene = replay.scene;
        if (opt.frames < 0) opt.frames = static_cast<int>(replay.frames.size());
        // The replay's own draws, whatever --seed said; none for a recording older than seeds.
        opt.seed = replay.seed;
        opt.seedFixed = true;
    } else if (!opt.seed) {
        opt.seed = FreshSeed();
    }
    if (opt.seed) Log::Infof("run seed {}", *opt.seed);
    std::function<int(const AppOptions&)> command;
    for (auto& [flag, fn] : Commands())
        if (opt.values.count(flag)) command = fn;
    if (command) opt.headless = true;
    if (opt.scene.empty()) opt.scene = defaultScene;
    if (!SceneManager::Exists(opt.scene)) {
        if (SceneManager::SceneFileNames().empty()) {
            std::fprintf(stderr, "glomper: cannot start: %s\n", DataFolderProblem().c_str());
        } else {
            std::fprintf(stderr, "glomper: unknown scene '%s'\n", opt.scene.c_str());
        }
        return 2;
    }
    bool automated = opt.headless || opt.fixedStep || opt.frames >= 0 || replaying;
    // A recording is played by a person in real time but stepped exactly like its replay will be.
    bool deterministic = automated || !opt.record.empty();

    Engine& engine = Engine::Get();
    engine.SetHeadless(opt.headless);
    engine.SetDeterministic(deterministic);
    if (opt.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | (opt.headless ? 0 : SDL_INIT_GAMECONTROLLER)) != 0)
        Log::Warnf("SDL_Init: {}", SDL_GetError());

    std::unique_ptr<WindowSystem> window;
    if (!opt.headless) {
        if (!WindowFactory()) {
            std::fprintf(stderr, "glomper: this build has no window support; use --headless\n");
            return 2;
        }
        window = WindowFactory()(opt);
        if (!window) {
            std::fprintf(stderr, "glomper: could not open a window (%s); use --headless\n", SDL_GetError());
            return 2;
        }
        window->Pace(!automated);
        engine.AddSystem(window.get(), -100);
    }
    auto startups = Startups();
    std::stable_sort(startups.begin(), startups.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, fn] : startups)
        if (!fn(opt)) {
            std::fprintf(stderr, "glomper: start-up failed (see the log)\n");
            for (auto& f : Shutdowns()) f();
            engine.Reset();
            if (window) engine.RemoveSystem(window.get());
            SDL_Quit();
            return 2;
        }

    auto shutdown = [&] {
        for (auto& fn : Shutdowns()) fn();
        engine.Reset();  // also waits for the last preference write
        if (window) engine.RemoveSystem(window.get());
        window.reset();
        SDL_Quit();
    };
    if (command) {
        const int status = command(opt);
        shutdown();
        return status;
    }
    if (!SceneManager::LoadSceneNow(opt.scene)) {
        std::fprintf(stderr, "glomper: scene '%s' failed to load (see the log)\n", opt.scene.c_str());
        shutdown();
        return 1;
    }

    Replay recording;
    recording.scene = opt.scene;
    recording.seed = opt.seed;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    while (!engine.quitRequested() && (opt.frames < 0 || frame < opt.frames)) {
        if (replaying) Input::SetOverride(frame < static_cast<int>(replay.frames.size()) ? replay.frames[frame] : 0);
        float dt = 1.0f / 60.0f;
        if (!deterministic) {
            auto now = Clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
            if (dt <= 0) dt = 1.0f / 600.0f;
        }
        engine.Frame(dt);
        if (!opt.record.empty()) recording.frames.push_back(Input::State());
        ++frame;
    }

    int rc = 0;
    nlohmann::ordered_json state = engine.DumpState();
    std::string hash = ReplayHash(state);
    if (replaying && !replay.hash.empty() && replay.hash != hash) {
        std::fprintf(stderr, "glomper: replay %s no longer matches: final state hash %s, recorded %s\n",
                     opt.replay.c_str(), hash.c_str(), replay.hash.c_str());
        Log::Errorf("replay mismatch: {} recorded {}", hash, replay.hash);
        rc = 3;
    }
    if (!opt.record.empty()) {
        recording.hash = hash;
        if (!WriteFileAtomic(opt.record, recording.Serialize())) rc = 1;
    }
    if (!opt.screenshot.empty()) {
        if (!window || !window->SaveScreenshot(opt.screenshot)) {
            std::fprintf(stderr, "glomper: could not write the screenshot %s\n", opt.screenshot.c_str());
            rc = 1;
        }
    }
    if (!opt.dumpState.empty()) {
        // Taken before the shutdown hooks so every module still reports.
        state = engine.DumpState();
        if (!WriteFileAtomic(opt.dumpState, state.dump(2) + "\n")) rc = 1;
    }
    shutdown();
    return rc;
}

}  // namespace engine
