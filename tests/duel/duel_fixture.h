/*
 * Gives the duel tests a reset engine and a prefs file of their own, builds the scene from text
 * and lets them step it and read objects by path. The input override and time scale are set
 * through static calls and would outlast a test, so TearDown puts them back. A test calls Load
 * first, which also fills ball; the lookups afterwards work on whatever the world then holds.
 */
#pragma once
// A small duel scene in a scene text, simulated with real physics: game manager, physics world, sound pool,
// the ball, the level object and whatever a test adds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/actors/player.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/body_component.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

class DuelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        // Process id and test name keep parallel runs from sharing a prefs file; TearDown deletes
        // the whole directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("glomper_duel_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetFile((dir_ / "prefs.json").string());
    }
    void TearDown() override {
        engine::Input::SetOverride(std::nullopt);
        engine::Engine::Get().Reset();
        engine::AudioHelper::Shutdown();
        engine::Time::SetTimeScale(1);
        std::filesystem::remove_all(dir_);
    }
    // `level`: the level object's component entry; `objects`: further scene entries.
    void Load(const std::string& level, const std::string& objects, const std::string& ballAt = "[0, 0.5]") {
        // `objects` gets its leading comma here, and only when it is not empty, since a trailing
        // comma is not valid JSON. Malformed text makes json::parse throw before r.ok() is
        // reached.
        std::string text =
            R"({"objects": [
          {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld"}]},
          {"name": "SoundPool", "components": [{"type": "SoundPool"}]},
          {"name": "Ball", "tag": "Player", "position": )" +
            ballAt + R"(, "components": [{"type": "CircleShapeComponent", "radius": 0.48, "friction": 0.9},
            {"type": "Player", "initBodyType": "dynamic"}]},
          {"name": "Level", "components": [)" +
            level + "]}" + (objects.empty() ? "" : ",\n" + objects) + "]}";
        engine::SceneFileResult r = engine::SceneFile::Parse(nlohmann::json::parse(text), "Duel.json");
        ASSERT_TRUE(r.ok()) << r.error;
        // The world takes over the parsed objects and nothing is cleared first, so a test that
        // loads twice resets the engine in between; otherwise two objects would share a name.
        for (auto& root : r.roots) engine::World::Get().Adopt(std::move(root));
        // Tests take over a scene that is already one frame old, which exact frame counts have to
        // allow for.
        Frames(1);
        ball = Get<Tovelk::Game::Model::Player>("Ball");
        ASSERT_TRUE(ball);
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
    static b2Body* BodyOf(const std::string& path) {
        auto* c = Get<engine::PhysicsBodyComponent>(path);
        return c ? c->ExistingBody() : nullptr;
    }
    // A missing object or body gives a default vector and no failure, so a misspelt path still
    // looks like a position.
    static engine::Vec2 PosOf(const std::string& path) {
        b2Body* b = BodyOf(path);
        return b ? engine::Vec2{b->GetPosition().x, b->GetPosition().y} : engine::Vec2{};
    }
    static bool WorldStopped() { return engine::PhysicsWorld::Current()->IsStopped(); }
    // Holds the pad for the next frames (bit values of engine::Input's override).
    static void Hold(std::uint8_t keys) { engine::Input::SetOverride(keys); }

    Tovelk::Game::Model::Player* ball = nullptr;
    std::filesystem::path dir_;
};
