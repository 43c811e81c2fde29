#pragma once
// A small level in a scene text with one of the rope-drawing level objects, simulated with real physics.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/levels/level_base.h"
#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

class JointLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("glomper_joint_levels_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetFile((dir_ / "prefs.json").string());
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::Time::SetTimeScale(1);
        engine::Screen::SetSize(1136, 640);
        std::filesystem::remove_all(dir_);
    }
    // `level`: the level object's component (type and fields); `objects`: the other scene entries.
    void Load(const std::string& level, const std::string& objects) {
        std::string text = R"({"objects": [
          {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld"}]},
          {"name": "SoundPool", "components": [{"type": "SoundPool"}]},)" +
                           objects + R"(,
          {"name": "Level", "components": [)" + level + "]}]}";
        engine::SceneFileResult r = engine::SceneFile::Parse(nlohmann::json::parse(text), "JointLevel.json");
        ASSERT_TRUE(r.ok()) << r.error;
        for (auto& root : r.roots) engine::World::Get().Adopt(std::move(root));
        Frames(1);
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
    std::filesystem::path dir_;
};
