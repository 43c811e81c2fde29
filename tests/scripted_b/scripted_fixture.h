#pragma once
// A small scripted level in a scene text: a game manager, a physics world, the sound registry, the ball and
// the level object of the class under test, simulated with real physics. Clips are counted by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/actors/player.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/physics/body_component.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace scriptb {

class CountingAudio : public engine::AudioBackend {
public:
    explicit CountingAudio(std::map<std::string, int>* s) : started_(s) {}
    const char* Name() const override { return "counting"; }
    int Load(const std::string& path, float& seconds) override {
        seconds = 0.2f;
        std::string n = path.substr(path.find_last_of('/') + 1);
        names_.push_back(n.substr(0, n.find('.')));
        return static_cast<int>(names_.size()) - 1;
    }
    int Start(int clip, float, bool, bool) override {
        ++(*started_)[names_[clip]];
        return clip;
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}
    void CollectFinished(float, std::vector<int>&) override {}

private:
    std::map<std::string, int>* started_;
    std::vector<std::string> names_;
};

class ScriptedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("glomper_scriptb_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetFile((dir_ / "prefs.json").string());
        sounds.clear();
        engine::AudioHelper::Start(std::make_unique<CountingAudio>(&sounds));
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::AudioHelper::Shutdown();
        engine::Time::SetTimeScale(1);
        std::filesystem::remove_all(dir_);
    }

    // `level`: the level object's component entry (type and fields); `objects`: the rest of the scene.
    void Load(const std::string& level, const std::string& objects, const std::string& ballAt = "[-20, 0.5]",
              const std::string& gravity = "[0, -9.81]") {
        const std::string text = R"({"objects": [
          {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld", "gravity": )" +
                                 gravity + R"(}]},
          {"name": "SoundPool", "components": [{"type": "SoundPool"}]},
          {"name": "Ball", "tag": "Player", "position": )" +
                                 ballAt + R"(, "components": [
            {"type": "CircleShapeComponent", "radius": 0.48, "friction": 0.9},
            {"type": "Player", "initBodyType": "dynamic"}]},
          )" + objects + R"(,
          {"name": "Level", "components": [)" +
                                 level + "]}]}";
        engine::SceneFileResult r = engine::SceneFile::Parse(nlohmann::json::parse(text), "ScriptB.json");
        ASSERT_TRUE(r.ok()) << r.error;
        for (auto& root : r.roots) engine::World::Get().Adopt(std::move(root));
        Frames(1);
        ball = Get<Tovelk::Game::Model::Player>("Ball");
        ASSERT_NE(ball, nullptr);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    static engine::SceneObject* Find(const std::string& path) { return engine::World::Get().FindPath(path); }
    template <typename T>
    static T* Get(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static b2Body* BodyAt(const std::string& path) {
        auto* b = Get<engine::PhysicsBodyComponent>(path);
        return b ? b->ExistingBody() : nullptr;
    }
    // What the restart buttons do: time back to 1, then the level rebuilds in place.
    static void Restart(Tovelk::Glomper::Game::Level::LevelBase* level, bool resetStar = false) {
        engine::Time::SetTimeScale(1);
        level->RestartLevel(resetStar);
        Frames(6);
    }

    std::map<std::string, int> sounds;
    Tovelk::Game::Model::Player* ball = nullptr;
    std::filesystem::path dir_;
};

}  // namespace scriptb
