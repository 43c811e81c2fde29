#pragma once
// A clean engine with a throw-away preferences file for the game's logic tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/app/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("glomper_game_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetFile((dir_ / "prefs.json").string());
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::Time::SetTimeScale(1);
        std::filesystem::remove_all(dir_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    std::filesystem::path dir_;
};
