// Kills a process in the middle of its saves, again and again, and reads what it left on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/io/paths.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_document.h"

extern char** environ;

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

constexpr const char* kChildFile = "GLOMPER_PREFS_KILL_FILE";
constexpr const char* kChildMode = "GLOMPER_PREFS_KILL_MODE";

// The saving side, run in a copy of this test binary: counts up from what the file holds. Each round
// sets the counter (and some other entries, so the writer has real work), waits until it is on disk
// and says so on stdout; "kill" mode runs until it is killed, "exit" mode sets a burst of values
// without waiting and returns normally, as the game does when it quits.
[[noreturn]] void RunSavingChild(const std::string& file, const std::string& mode) {
    Prefs::SetFile(file);
    int n = Prefs::GetInt("counter", 0);
    for (;;) {
        ++n;
        std::printf("set %d\n", n);
        std::fflush(stdout);
        Prefs::SetInt("counter", n);
        Prefs::SetString("trail", std::string(static_cast<std::size_t>(n % 4096), 'x'));
        if (mode == "exit") {
            if (n % 500 == 0) std::exit(0);  // the static writer finishes the last write
            continue;
        }
        Prefs::Flush();
        std::printf("durable %d\n", n);
        std::fflush(stdout);
    }
}

struct ChildRun {
    int lastSet = 0;
    int lastDurable = 0;
    int status = 0;
};

// Starts the child and reads its lines; with `killAfter`, kills it that long after its first line.
ChildRun RunChild(const std::string& file, const std::string& mode, std::chrono::microseconds killAfter) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PrefsKill.SavesSurviveKillsAndExits";
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildFile) + "=" + file);
    env.push_back(std::string(kChildMode) + "=" + mode);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    ChildRun run;
    std::FILE* lines = ::fdopen(out[0], "r");
    std::thread killer;
    char line[128];
    bool first = true;
    while (std::fgets(line, sizeof line, lines)) {
        int v = 0;
        if (std::sscanf(line, "set %d", &v) == 1) run.lastSet = v;
        if (std::sscanf(line, "durable %d", &v) == 1) run.lastDurable = v;
        if (first && killAfter.count() > 0) {
            first = false;
            killer = std::thread([pid, killAfter] {
                std::this_thread::sleep_for(killAfter);
                ::kill(pid, SIGKILL);
            });
        }
    }
    std::fclose(lines);
    ::waitpid(pid, &run.status, 0);
    if (killer.joinable()) killer.join();
    return run;
}

// The file must be a clean preferences document (never half written, never set aside); its counter.
int ReadCounter(const std::string& file) {
    std::string text;
    EXPECT_TRUE(engine::ReadFile(file, text));
    auto doc = engine::PrefsDocument::Read(text);
    EXPECT_TRUE(doc.ok) << doc.error;
    EXPECT_TRUE(doc.dropped.empty());
    auto it = doc.entries.find("counter");
    return it == doc.entries.end() ? 0 : std::get<int>(it->second);
}

}  // namespace

TEST(PrefsKill, SavesSurviveKillsAndExits) {
    if (const char* file = std::getenv(kChildFile)) RunSavingChild(file, std::getenv(kChildMode));

    fs::path dir = fs::temp_directory_path() / ("glomper-prefs-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "prefs.json").string();
    std::mt19937 rng(12345);
    int found = 0;  // on disk before each round: the child counts on from it
    for (int round = 0; round < 12; ++round) {
        auto run = RunChild(file, "kill", std::chrono::microseconds(2000 + rng() % 40000));
        ASSERT_TRUE(WIFSIGNALED(run.status)) << "round " << round << ": the child was killed";
        const int durable = std::max(run.lastDurable, found);
        const int last = std::max(run.lastSet, found);
        ASSERT_LE(last - durable, 1) << "the child waits for each value";
        found = ReadCounter(file);
        // The last value set or the one before it (on disk when the kill came), never less.
        EXPECT_TRUE(found == last || found == durable)
            << "round " << round << ": found " << found << ", last set " << last << ", on disk " << durable;
    }
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();

    // A normal exit right after a burst of changes writes the last one.
    auto run = RunChild(file, "exit", std::chrono::microseconds(0));
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
    EXPECT_EQ(ReadCounter(file), run.lastSet);
    fs::remove_all(dir);
}
