/*
 * Runs the real engine without a window for the screen tests and records what the game sends to
 * the native side. SetUp resets the engine and the host hub, installs a recording host, and points
 * the engine at the baked data and at a directory that belongs to this test. A test then opens a
 * scene, advances it in steps of a sixtieth of a second and reads the scene objects or the
 * recorded messages. TearDown resets the engine and the hub before it deletes the directory, so
 * the preferences file stays in place until they are done.
 */
#pragma once
// A clean engine with the baked data, a throw-away preferences file and a native side that records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_config.h"
#include "game/resources/resource_manager.h"
#include "platform/app/engine.h"
#include "platform/host/host.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

class ScreensHost : public engine::Host {
  public:
    const char* Name() const override { return "screens-test"; }
    void SendDataFromVelmo(const std::string& m) override { messages.push_back(m); }
    void CallActivity(const std::string& m) override { calls.push_back(m); }
    std::optional<std::string> RemoteConfigGetString(const std::string&) override { return std::nullopt; }
    bool MoveTaskToBack(bool) override { return true; }
    // Counts messages that contain the fragment, not occurrences within a message. A fragment also
    // matches longer names: Start_Level_1 would match Start_Level_10, so tests include the closing
    // quote where that matters.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (auto& m : messages) n += m.find(fragment) != std::string::npos;
        return n;
    }
    // Compares the whole string, unlike Count.
    int Calls(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c == name;
        return n;
    }
    std::vector<std::string> messages, calls;
};

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Engine::Get().Reset();
        engine::HostHub::Get().Reset();
        auto h = std::make_unique<ScreensHost>();
        // The pointer is taken before the move hands ownership to Install; host is just a borrowed
        // view for the checks.
        host = h.get();
        engine::HostHub::Get().Install(std::move(h));
        engine::HostHub::Get().SetDeliverer(engine::DeliverToScene);
        engine::ResourceStore::Clear();
        engine::Paths::SetDataDir(GLOMPER_DATA_DIR);
        // Process id plus test name keeps tests that run in parallel from sharing one preferences
        // file.
        dir_ = std::filesystem::temp_directory_path() /
               ("glomper_screens_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetFile((dir_ / "prefs.json").string());
        // These are static, so a value set by one test would otherwise reach the next.
        Tovelk::Glomper::Game::Manager::GameConfig::currentLevel = 0;
        Tovelk::Glomper::Game::Manager::GameConfig::lastWinedLevel = -1;
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::HostHub::Get().Reset();
        // A test that fails while time is paused returns early and would leave the scale at 0.
        engine::Time::SetTimeScale(1);
        engine::Log::SetEcho(true);
        std::filesystem::remove_all(dir_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    // Runs frames until `done` holds; false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        // The condition is tested before each frame and once after the last, so a condition that
        // already holds costs no frame. The default of 1200 frames is 20 seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Get().Frame(1.0f / 60.0f);
        }
        return done();
    }
    // Loads a scene as a direct start does: with a collection manager that loads what it names.
    static bool OpenScene(const std::string& name) {
        if (!engine::SceneManager::LoadSceneNow(name)) return false;
        ResourceManager::PrepareDirectStart();
        return true;
    }
    template <typename T>
    static T* Find() {
        auto all = engine::World::Get().FindComponents<T>();
        return all.empty() ? nullptr : all.front();
    }
    ScreensHost* host = nullptr;
    std::filesystem::path dir_;
};
