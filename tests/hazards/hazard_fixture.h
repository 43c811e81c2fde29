#pragma once
// A small level in a scene text: a game manager, a level object, the ball and whatever a test adds,
// simulated with real physics.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

#include "game/actors/player.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/physics/body_component.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

// Counts the clips started, by clip file name ("Audio/crack.wav" counts as "crack").
class RecordingAudio : public engine::AudioBackend {
public:
    std::map<std::string, int>* started;
    explicit RecordingAudio(std::map<std::string, int>* s) : started(s) {}
    const char* Name() const override { return "recording"; }
    int Load(const std::string& path, float& seconds) override {
        seconds = 0.2f;
        std::string n = path.substr(path.find_last_of('/') + 1);
        names_.push_back(n.substr(0, n.find('.')));
        return static_cast<int>(names_.size()) - 1;
    }
    int Start(int clip, float, bool, bool) override {
        ++(*started)[names_[clip]];
        return clip;
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}
    void CollectFinished(float, std::vector<int>&) override {}

private:
    std::vector<std::string> names_;
};

class HazardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("glomper_hazards_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetFile((dir_ / "prefs.json").string());
        sounds.clear();
        engine::AudioHelper::Start(std::make_unique<RecordingAudio>(&sounds));
    }
    void TearDown() override {
        engine::Input::SetOverride(std::nullopt);
        engine::Engine::Get().Reset();
        engine::AudioHelper::Shutdown();
        engine::Time::SetTimeScale(1);
        std::filesystem::remove_all(dir_);
    }
    // `objects`: scene entries after the ball (comma-first is not needed); `restart`: object names the
    // level rebuilds on a restart besides the ball.
    void Load(const std::string& objects, const std::string& ballAt = "[0, 0.5]",
              const std::string& restart = "", const std::string& ballShapes = R"(
        {"type": "CircleShapeComponent", "radius": 0.48, "friction": 0.9})") {
        std::string text = R"({"objects": [
          {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld"}]},
          {"name": "SoundPool", "components": [{"type": "SoundPool"}]},
          {"name": "Ball", "tag": "Player", "position": )" +
                           ballAt + R"(, "components": [)" + ballShapes + R"(,
            {"type": "Player", "initBodyType": "dynamic"}]},
          {"name": "Level", "components": [{"type": "LevelBase", "bodyNeedRestart": ["Ball")" +
                           (restart.empty() ? "" : ", " + restart) + R"(]}]})" +
                           (objects.empty() ? "" : ",\n" + objects) + "]}";
        engine::SceneFileResult r = engine::SceneFile::Parse(nlohmann::json::parse(text), "Hazards.json");
        ASSERT_TRUE(r.ok()) << r.error;
        for (auto& root : r.roots) engine::World::Get().Adopt(std::move(root));
        Frames(1);
        ball = Find("Ball")->GetComponent<Tovelk::Game::Model::Player>();
        level = dynamic_cast<Tovelk::Glomper::Game::Level::LevelBase*>(
            Tovelk::Glomper::Game::Manager::LevelManager::Instance());
        ASSERT_TRUE(ball && level);
    }
public:
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
    }
protected:
    static engine::SceneObject* Find(const std::string& path) { return engine::World::Get().FindPath(path); }
    template <typename T>
    static T* Get(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Puts the ball (at rest) at a point.
    void MoveBall(engine::Vec2 p) {
        b2Body* b = ball->fsBody->PhysicsBody();
        b->SetTransform({p.x, p.y}, 0);
        b->SetLinearVelocity({0, 0});
        b->SetAngularVelocity(0);
        b->SetAwake(true);  // a sleeping body keeps its old contacts
        ball->transform().SetPosition({p.x, p.y, 0});
    }
    engine::Vec2 BallAt() const {
        b2Vec2 p = ball->fsBody->ExistingBody()->GetPosition();
        return {p.x, p.y};
    }
    // What the restart button does: time back to 1, then the level rebuilds in place.
    void Restart() {
        engine::Time::SetTimeScale(1);
        level->RestartLevel(false);
        Frames(5);
    }

    std::map<std::string, int> sounds;
    Tovelk::Game::Model::Player* ball = nullptr;
    Tovelk::Glomper::Game::Level::LevelBase* level = nullptr;
    std::filesystem::path dir_;
};
