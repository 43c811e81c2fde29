#pragma once
// The program: command line, start-up of the platform modules, the window or headless loop, automation.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/app/replay.h"

namespace engine {

struct AppOptions {
    std::string scene;
    bool headless = false;
    int frames = -1;  // -1: run until quit
    std::string record, replay, dumpState, screenshot;
    std::string dataDir, assetsDir, logFile;
    bool checkScenes = false;
    bool fixedStep = false;  // exact 1/60 s frames without pacing (automation), also with a window
    // The run's random seed, for every module that draws: the replay's, the one given with --seed, or
    // (a normal launch) one from the operating system. Absent only when replaying a recording made before
    // runs stored a seed: such a run keeps the fixed seeds every run had then.
    std::optional<std::uint32_t> seed;
    // The seed came from a replay or --seed and overrides any seed a settings file names.
    bool seedFixed = false;
    std::map<std::string, std::string> values;  // flags added by modules, e.g. "--host-script"
    std::string Value(const std::string& flag) const {
        auto it = values.find(flag);
        return it == values.end() ? std::string() : it->second;
    }
};

// What the window module provides; the app creates it unless --headless.
class WindowSystem : public EngineSystem {
  public:
    // Waits as the target frame rate / vertical sync ask; false to skip pacing.
    virtual void Pace(bool enabled) = 0;
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

class AppHooks {
  public:
    // A module flag: "--name VALUE" (or "--name" alone when takesValue is false, stored as "1").
    static void AddFlag(const std::string& name, bool takesValue, const std::string& help);
    // Runs after the command line is read, before the first scene loads (lower order first).
    static void AddStartup(int order, std::function<bool(const AppOptions&)> fn);
    // Runs when the program ends, before the state dump is written.
    static void AddShutdown(std::function<void()> fn);
    static void SetWindowFactory(std::function<std::unique_ptr<WindowSystem>(const AppOptions&)> fn);
    // A command that runs instead of the game when its flag is given ("--check-level NAME"): headless,
    // after the start-up hooks; what it returns is the program's exit status.
    static void AddCommand(const std::string& name, bool takesValue, const std::string& help,
                           std::function<int(const AppOptions&)> fn);
    // Sections of the state dump that a replay's final hash covers (besides scene and frame). With none
    // named, the hash covers the whole dump except the stored preferences. Naming the gameplay sections
    // keeps recorded replays valid when a module adds diagnostics to the dump.
    static void AddReplayHashSection(const std::string& name);
};

// The hash a replay records for a final state dump.
std::string ReplayHash(const nlohmann::ordered_json& state);

// A seed for a run nobody asked to repeat: from the operating system, mixed with the clock.
std::uint32_t FreshSeed();

// Parses the command line; false with a message in `error` for unknown flags or missing values.
bool ParseArgs(const std::vector<std::string>& args, AppOptions& out, std::string& error, bool& help);
std::string HelpText();

// One run of the program, from its command line to its exit status. The backend's RunApp (app/sdl/,
// app/web/) drives it: Begin, then Frame until Done, then End.
class AppRun {
  public:
    // -1 when frames are to follow; otherwise the exit status (help, errors, --check-scenes).
    int Begin(const std::vector<std::string>& args, const std::string& defaultScene);
    bool Done() const;
    // One frame; `realDt` is the real time since the last one (deterministic runs step exactly 1/60 s).
    void Frame(float realDt);
    // Checks the replay's hash, writes the recording, screenshot and state dump, shuts the modules down.
    // Returns the exit status.
    int End();

    const AppOptions& options() const { return opt_; }
    bool deterministic() const { return deterministic_; }
    WindowSystem* window() const { return window_.get(); }
    int frame() const { return frame_; }
    // What End found.
    struct Outcome {
        int frames = 0;
        double frameMicros = 0;  // mean wall time of a frame
        std::string hash, recordedHash;
        nlohmann::ordered_json state;
    };
    const Outcome& outcome() const { return outcome_; }

  private:
    void Shutdown();
    AppOptions opt_;
    Replay replay_, recording_;
    bool replaying_ = false, deterministic_ = false, running_ = false;
    int frame_ = 0;
    double frameSeconds_ = 0;
    std::size_t listenersBefore_ = 0;  // scene listeners there were before the start-up hooks
    std::unique_ptr<WindowSystem> window_;
    Outcome outcome_;
};

// The program: the backend's frame loop around an AppRun. Returns the exit status (the browser's returns
// at once and goes on in animation frames).
int RunApp(int argc, char** argv, const std::string& defaultScene);

}  // namespace engine
