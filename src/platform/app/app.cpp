/*
 * Takes a run of the game from its command line to its exit status. Modules register flags,
 * commands, hooks and a window factory through AppHooks; AppRun::Begin() then reads the arguments,
 * settles seed, scene and timing, and brings up platform, window and modules. After Begin()
 * returns -1, Frame() is to be called until Done() is true, and then End(), which hashes the final
 * state, writes the requested files and shuts down. The engine and the scene listeners are shared
 * by the whole process, so Shutdown() detaches what the run added to them.
 */
#include "platform/app/app.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "platform/app/platform.h"
#include "platform/app/replay.h"
#include "platform/input/input.h"
#include "platform/io/paths.h"
#include "platform/io/storage.h"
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
// The registries are function-local statics, so they exist on first use even when a module
// registers during static initialisation. The map also keeps the module flags in the help sorted
// by name.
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

// Help text only: ParseArgs() matches the core options by hand, so an option added here needs a
// branch there too.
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
    {"--screenshot", "FILE",
     "write the last frame as a PNG at exit (needs a window; use SDL_VIDEODRIVER=offscreen)"},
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
    // The checks go from the outer folder to the inner one. The last wording is not tested here;
    // it holds because the callers ask only after SceneFileNames() came back empty.
    std::string what = !std::filesystem::is_directory(dir, ec) ? "does not exist"
                       : !std::filesystem::is_directory(dir + "/scenes", ec)
                           ? "has no scenes folder"
                           : "has no scene files in scenes/";
    return "the game data folder " + dir + " " + what +
           " (build the game, or give its data folder with --assets DIR or GLOMPER_DATA)";
}
}  // namespace

void AppHooks::AddFlag(const std::string& name, bool takesValue, const std::string& help) {
    // A second registration under the same name replaces the first. A core option's name cannot be
    // taken over, as ParseArgs() tests those first.
    ModuleFlags()[name] = {takesValue, help};
}
void AppHooks::AddStartup(int order, std::function<bool(const AppOptions&)> fn) {
    Startups().push_back({order, std::move(fn)});
}
void AppHooks::AddShutdown(std::function<void()> fn) {
    Shutdowns().push_back(std::move(fn));
}
void AppHooks::SetWindowFactory(std::function<std::unique_ptr<WindowSystem>(const AppOptions&)> fn) {
    WindowFactory() = std::move(fn);
}

void AppHooks::AddCommand(const std::string& name, bool takesValue, const std::string& help,
                          std::function<int(const AppOptions&)> fn) {
    // The flag must be known to ParseArgs() for its value to reach opt_.values, which is where
    // Begin() looks for commands.
    AddFlag(name, takesValue, help);
    Commands()[name] = std::move(fn);
}

// Names are kept once and in order of registration; that order is part of the hash, because
// ReplayHash() copies the sections in it.
void AppHooks::AddReplayHashSection(const std::string& name) {
    if (std::find(HashSections().begin(), HashSections().end(), name) == HashSections().end())
        HashSections().push_back(name);
}

// Hashes either the registered sections plus scene and frame or, with none registered, the whole
// state without prefs, so that the prefs section cannot change the result. Sections absent from
// the state are left out rather than hashed as null.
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
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return s ^ static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
}

std::string HelpText() {
    std::string s = "Usage: glomper [options]\n\nOptions:\n";
    auto line = [&s](const std::string& name, const char* arg, const std::string& help) {
        std::string left = name + (arg ? std::string(" ") + arg : "");
        // Pads the left column to 24 characters: "--frames N" has 10 and gets 14 spaces, while a
        // text of 24 or more gets one.
        s += "  " + left + std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') + help + "\n";
    };
    for (auto& f : kCoreFlags) line(f.name, f.arg, f.help);
    for (auto& [n, f] : ModuleFlags()) line(n, f.takesValue ? "VALUE" : nullptr, f.help);
    return s;
}

// Fills o from the arguments in order, so a repeated option keeps its last value. Returns false
// with error set at the first bad argument; help is only noted and parsing goes on, so an error
// after --help still counts.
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
                // stoi stops at the first character that does not fit: for "12x" used is 2 and the
                // size 3, so it is refused. Overflow and non-numbers throw by themselves and end
                // in the same catch.
                if (used != v.size() || o.frames < 0) throw std::invalid_argument(v);
            } catch (...) {
                error = "--frames needs a non-negative whole number, got '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            std::string v;
            if (!value(v)) return false;
            std::uint32_t s = 0;
            // from_chars takes no minus sign for an unsigned type and reports overflow through ec,
            // so -1 and 4294967296 both fail; the end test refuses trailing text.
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

// Returns -1 when the run is ready for frames, otherwise the exit status: 0 for help or a passed
// scene check, 1 for scenes that fail, 2 for bad arguments or a failed start, or whatever a
// command returns.
int AppRun::Begin(const std::vector<std::string>& args, const std::string& defaultScene) {
    std::string error;
    bool help = false;
    if (!ParseArgs(args, opt_, error, help)) {
        std::fprintf(stderr, "glomper: %s\n", error.c_str());
        return 2;
    }
    if (help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    // Folders come before the log, whose default place is in the player's folder.
    if (!opt_.assetsDir.empty()) Paths::SetDataDir(opt_.assetsDir);
    if (!opt_.dataDir.empty()) Paths::SetUserDir(opt_.dataDir);
    Log::OpenFile(opt_.logFile.empty() ? storage::DefaultLogFile() : opt_.logFile);
    Log::Infof("game data: {}", Paths::DataDir());

    if (opt_.checkScenes) {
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

    replaying_ = !opt_.replay.empty();
    if (replaying_) {
        if (!Replay::Load(opt_.replay, replay_, error)) {
            std::fprintf(stderr, "glomper: %s\n", error.c_str());
            return 2;
        }
        // A --scene or --frames given by hand wins over the recording. Without --frames the run is
        // as long as the recording.
        if (opt_.scene.empty()) opt_.scene = replay_.scene;
        if (opt_.frames < 0) opt_.frames = static_cast<int>(replay_.frames.size());
        // The replay's own draws, whatever --seed said; none for a recording older than seeds.
        opt_.seed = replay_.seed;
        opt_.seedFixed = true;
    } else if (!opt_.seed) {
        opt_.seed = FreshSeed();
    }
    if (opt_.seed) Log::Infof("run seed {}", *opt_.seed);
    std::function<int(const AppOptions&)> command;
    // With several commands given, the last in name order is the one that runs.
    for (auto& [flag, fn] : Commands())
        if (opt_.values.count(flag)) command = fn;
    // Set before the timing is chosen, so a command runs without a window and with fixed steps.
    if (command) opt_.headless = true;
    if (opt_.scene.empty()) opt_.scene = defaultScene;
    if (!SceneManager::Exists(opt_.scene)) {
        if (SceneManager::SceneFileNames().empty()) {
            std::fprintf(stderr, "glomper: cannot start: %s\n", DataFolderProblem().c_str());
        } else {
            std::fprintf(stderr, "glomper: unknown scene '%s'\n", opt_.scene.c_str());
        }
        return 2;
    }
    // Automated runs go unpaced. Recording alone is not automated: the window paces it, yet every
    // step is 1/60 s.
    bool automated = opt_.headless || opt_.fixedStep || opt_.frames >= 0 || replaying_;
    // A recording is played by a person in real time but stepped exactly like its replay will be.
    deterministic_ = automated || !opt_.record.empty();

    Engine& engine = Engine::Get();
    engine.SetHeadless(opt_.headless);
    engine.SetDeterministic(deterministic_);
    StartPlatform(opt_);

    if (!opt_.headless) {
        if (!WindowFactory()) {
            std::fprintf(stderr, "glomper: this build has no window support; use --headless\n");
            return 2;
        }
        window_ = WindowFactory()(opt_);
        if (!window_) {
            std::fprintf(stderr, "glomper: could not open a window (%s); use --headless\n",
                         PlatformError().c_str());
            return 2;
        }
        window_->Pace(!automated);
        engine.AddSystem(window_.get(), -100);
    }
    // Counted before the start-ups, so that Shutdown() drops just the listeners added from here
    // on.
    listenersBefore_ = SceneManager::LoadedListenerCount();
    auto startups = Startups();
    // Lower orders run first, and the stable sort keeps registration order among equals. Sorting a
    // copy leaves the registry as it was.
    std::stable_sort(startups.begin(), startups.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, fn] : startups)
        if (!fn(opt_)) {
            std::fprintf(stderr, "glomper: start-up failed (see the log)\n");
            // All shutdown hooks run here, also those of modules whose start-up was not reached,
            // so hooks must cope with that.
            Shutdown();
            return 2;
        }

    if (command) {
        const int status = command(opt_);
        Shutdown();
        return status;
    }
    if (!SceneManager::LoadSceneNow(opt_.scene)) {
        std::fprintf(stderr, "glomper: scene '%s' failed to load (see the log)\n", opt_.scene.c_str());
        Shutdown();
        return 1;
    }
    // The recording keeps the scene and seed in use after all defaults, which a replay needs to
    // start alike.
    recording_.scene = opt_.scene;
    recording_.seed = opt_.seed;
    running_ = true;
    return -1;
}

// A negative frame count means no limit; with 0 the run is done before the first frame.
bool AppRun::Done() const {
    return !running_ || Engine::Get().quitRequested() || (opt_.frames >= 0 && frame_ >= opt_.frames);
}

void AppRun::Frame(float realDt) {
    // Recorded controls go in before the engine steps. Past the end of the recording the override
    // is 0.
    if (replaying_)
        Input::SetOverride(frame_ < static_cast<int>(replay_.frames.size()) ? replay_.frames[frame_] : 0);
    float dt = 1.0f / 60.0f;
    if (!deterministic_) {
        // The real step is kept within bounds: a 2 s stall counts as 0.1 s, and a zero or negative
        // step as 1/600 s.
        dt = std::min(0.1f, realDt);
        if (dt <= 0) dt = 1.0f / 600.0f;
    }
    auto start = std::chrono::steady_clock::now();
    Engine::Get().Frame(dt);
    frameSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // One entry for each frame, matching the index frame_ that a replay reads with.
    if (!opt_.record.empty()) recording_.frames.push_back(Input::State());
    ++frame_;
}

int AppRun::End() {
    if (!running_) return 1;
    running_ = false;
    Engine& engine = Engine::Get();
    int rc = 0;
    outcome_.frames = frame_;
    outcome_.frameMicros = frame_ > 0 ? frameSeconds_ * 1e6 / frame_ : 0;
    Log::Infof("ran {} frames in {:.1f} ms ({:.2f} us a frame)", frame_, frameSeconds_ * 1e3,
               outcome_.frameMicros);
    nlohmann::ordered_json state = engine.DumpState();
    outcome_.hash = ReplayHash(state);
    outcome_.recordedHash = replaying_ ? replay_.hash : std::string();
    // A recording without a hash is played but not compared.
    if (replaying_ && !replay_.hash.empty() && replay_.hash != outcome_.hash) {
        std::fprintf(stderr, "glomper: replay %s no longer matches: final state hash %s, recorded %s\n",
                     opt_.replay.c_str(), outcome_.hash.c_str(), replay_.hash.c_str());
        Log::Errorf("replay mismatch: {} recorded {}", outcome_.hash, replay_.hash);
        // Status 3 stands for a mismatch; a failed write further down sets 1 instead.
        rc = 3;
    }
    if (!opt_.record.empty()) {
        recording_.hash = outcome_.hash;
        if (!WriteFileAtomic(opt_.record, recording_.Serialize())) rc = 1;
    }
    if (!opt_.screenshot.empty()) {
        if (!window_ || !window_->SaveScreenshot(opt_.screenshot)) {
            std::fprintf(stderr, "glomper: could not write the screenshot %s\n", opt_.screenshot.c_str());
            rc = 1;
        }
    }
    // Taken before the shutdown hooks so every module still reports.
    outcome_.state = engine.DumpState();
    if (!opt_.dumpState.empty() && !WriteFileAtomic(opt_.dumpState, outcome_.state.dump(2) + "\n")) rc = 1;
    Shutdown();
    return rc;
}

// Order matters: the hooks run while engine, window and platform are still up, and the platform
// stops last. Failed starts in Begin() come here too, and a headless run has no window, hence the
// null test.
void AppRun::Shutdown() {
    for (auto& fn : Shutdowns()) fn();
    Engine& engine = Engine::Get();
    engine.Reset();  // also waits for the last preference write
    // The engine was given a plain pointer to the window, so it must be removed before window_ is
    // destroyed.
    if (window_) engine.RemoveSystem(window_.get());
    window_.reset();
    SceneManager::DropLoadedListenersAfter(listenersBefore_);
    StopPlatform();
}

}  // namespace engine
