#pragma once
// What the engine-level test groups share: a clean engine with a throw-away preferences folder, an audio
// backend that counts the clips started, running frames, finding scene objects and loading a scene text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game_config.h"
#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/body_component.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace support {

// Counts the clips started, by clip file name ("Audio/crack.wav" counts as "crack"), and with `rates`
// keeps every start's clip and playback rate in order; every clip lasts 0.2 s and none is ever reported
// finished.
class CountingAudio : public engine::AudioBackend {
  public:
    using Rates = std::vector<std::pair<std::string, float>>;
    explicit CountingAudio(std::map<std::string, int>* s, Rates* rates = nullptr)
        : started_(s), rates_(rates) {}
    const char* Name() const override { return "counting"; }
    int Load(const std::string& path, float& seconds) override {
        seconds = 0.2f;
        std::string n = path.substr(path.find_last_of('/') + 1);
        names_.push_back(n.substr(0, n.find('.')));
        return static_cast<int>(names_.size()) - 1;
    }
    int Start(int clip, float, bool, bool, float rate) override {
        ++(*started_)[names_[clip]];
        if (rates_) rates_->emplace_back(names_[clip], rate);
        return clip;
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}
    void CollectFinished(float, std::vector<int>&) override {}

  private:
    std::map<std::string, int>* started_;
    Rates* rates_;
    std::vector<std::string> names_;
};

// A clean engine whose preferences go to a fresh folder of its own, named after `prefix`, the process
// and (with `perTest`) the running test, so that parallel test processes never share a file.
inline std::filesystem::path StartCleanEngine(const std::string& prefix, bool perTest = true) {
    engine::Engine::Get().Reset();
    std::string name = "glomper_" + prefix + "_" + std::to_string(::getpid());
    if (perTest) name += std::string("_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests are named "Case/0"
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Prefs::SetFile((dir / "prefs.json").string());
    return dir;
}

// Lets go of held keys, empties the engine, puts time back to 1 and removes the preferences folder.
inline void StopCleanEngine(const std::filesystem::path& dir) {
    engine::Input::SetOverride(std::nullopt);
    engine::Engine::Get().Reset();
    engine::Time::SetTimeScale(1);
    std::filesystem::remove_all(dir);
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
}
inline engine::SceneObject* Find(const std::string& path) {
    return engine::World::Get().FindPath(path);
}
template <typename T>
T* Get(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}
inline b2Body* BodyAt(const std::string& path) {
    auto* b = Get<engine::PhysicsBodyComponent>(path);
    return b ? b->ExistingBody() : nullptr;
}

// Parses a scene text into the world; a parse error fails the test (check with ASSERT_NO_FATAL_FAILURE
// or HasFatalFailure before using the scene).
inline void AdoptScene(const std::string& text, const std::string& fileName) {
    engine::SceneFileResult r = engine::SceneFile::Parse(nlohmann::json::parse(text), fileName);
    ASSERT_TRUE(r.ok()) << r.error;
    for (auto& root : r.roots) engine::World::Get().Adopt(std::move(root));
}

// The fixture most groups start from: a clean engine per test (see StartCleanEngine).
class EngineTest : public ::testing::Test {
  protected:
    explicit EngineTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override { dir_ = StartCleanEngine(prefix_); }
    void TearDown() override { StopCleanEngine(dir_); }

    static void Frames(int n) { support::Frames(n); }
    static engine::SceneObject* Find(const std::string& path) { return support::Find(path); }
    template <typename T>
    static T* Get(const std::string& path) {
        return support::Get<T>(path);
    }
    static b2Body* BodyAt(const std::string& path) { return support::BodyAt(path); }

    std::filesystem::path dir_;

  private:
    std::string prefix_;
};

// The same with the counting audio backend: `sounds` holds how often each clip started.
class CountedSoundsTest : public EngineTest {
  protected:
    using EngineTest::EngineTest;
    void SetUp() override {
        EngineTest::SetUp();
        sounds.clear();
        engine::AudioHelper::Start(std::make_unique<CountingAudio>(&sounds));
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::AudioHelper::Shutdown();
    }

    std::map<std::string, int> sounds;
};

// For playing the real level scenes: one preferences folder for the process (named after `prefix`) and
// no level counted as the current one before or after.
template <typename Base = ::testing::Test>
class RealLevelTest : public Base {
  protected:
    explicit RealLevelTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        dir_ = StartCleanEngine(prefix_, false);
        Tovelk::Glomper::Game::Manager::GameConfig::currentLevel = 0;
    }
    void TearDown() override {
        StopCleanEngine(dir_);
        Tovelk::Glomper::Game::Manager::GameConfig::currentLevel = 0;
    }

    std::filesystem::path dir_;

  private:
    std::string prefix_;
};

}  // namespace support
