#pragma once
// The game as a player meets it, in-process: the baked data, a throw-away preferences folder and the
// desktop native side (ads that load quickly and close by themselves, as in an automated run), its
// replies delivered at the start of every frame as the program does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/resources/observers.h"
#include "game/resources/rendering_checker.h"
#include "game/resources/resource_manager.h"
#include "game/screens/main_initialization.h"
#include "game/screens/selection_initialization.h"
#include "game/transitions/transition_kit.h"
#include "platform/app/engine.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

namespace flow {

using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Type::GameState;

// What the program's host system does each frame: the host's clock, then its due replies.
class HostPump final : public engine::EngineSystem {
  public:
    void OnFrameStart() override {
        engine::HostHub::Get().BeginFrame(static_cast<std::uint64_t>(engine::Time::frameCount()),
                                          engine::Time::unscaledDeltaTime());
    }
};

class FlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Engine::Get().Reset();
        engine::HostHub::Get().Reset();
        engine::ResourceStore::Clear();
        engine::Paths::SetDataDir(GLOMPER_DATA_DIR);
        dir_ = std::filesystem::temp_directory_path() /
               ("glomper_flow_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetFile((dir_ / "prefs.json").string());
        engine::DesktopHostSettings s;
        s.fillRate = 1, s.failureRate = 0, s.latencyMin = s.latencyMax = 0.2;
        s.interstitialSeconds = 0.5, s.rewardedSeconds = 1, s.autoCloseDelay = 0.2;
        auto h =
            std::make_unique<engine::DesktopHost>(engine::DesktopHostOptions{dir_.string(), "", true}, s);
        host = h.get();
        engine::HostHub::Get().Install(std::move(h));
        engine::HostHub::Get().SetDeliverer(engine::DeliverToScene);
        engine::Engine::Get().AddSystem(&pump_, -150);
        GameConfig::currentLevel = 0;
        GameConfig::lastWinedLevel = -1;
    }
    void TearDown() override {
        engine::Engine::Get().RemoveSystem(&pump_);
        engine::Engine::Get().Reset();
        engine::HostHub::Get().Reset();
        engine::Time::SetTimeScale(1);
        engine::Log::SetEcho(true);
        std::filesystem::remove_all(dir_);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Get().Frame(1.0f / 60.0f);
        }
        return done();
    }
    static bool Settled(const std::string& scene) {
        return engine::SceneManager::ActiveSceneName() == scene &&
               Tovelk::Game::Transition::TransitionKit::Current() == nullptr;
    }
    static bool SettleOn(const std::string& scene) {
        return RunUntil([&] { return Settled(scene); });
    }
    template <typename T>
    static T* FindActive() {
        for (T* c : engine::World::Get().FindComponents<T>())
            if (c->gameObject().activeInHierarchy()) return c;
        return nullptr;
    }
    static GameState State() {
        GameManager* gm = GameManager::Instance();
        return gm ? gm->gameState() : GameState::PAUSE;
    }
    static bool Loaded(const std::string& collection) {
        ResourceManager* rm = ResourceManager::Instance();
        return rm && rm->gameCollections.count(collection) > 0;
    }

    // The player's road into level `n`: the loading scene, the menu's play button, and level n's
    // button on the grid, with the progress stored so that n is the next level to play.
    void EnterFromGrid(int n) {
        engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, n - 1);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Loading"));
        ASSERT_TRUE(SettleOn("Main")) << engine::SceneManager::ActiveSceneName();
        MainInitialization* menu = FindActive<MainInitialization>();
        ASSERT_NE(menu, nullptr);
        menu->btnPlayOnClick(nullptr);
        ASSERT_TRUE(SettleOn("Select")) << engine::SceneManager::ActiveSceneName();
        LevelClick* button = nullptr;
        for (LevelClick* c : engine::World::Get().FindComponents<LevelClick>())
            if (c->gameObject().activeInHierarchy() && c->LabelLevel() == n) button = c;
        ASSERT_NE(button, nullptr) << "no open button for level " << n;
        button->Click();
        ASSERT_TRUE(SettleOn(GameConfig::LevelSceneName(n))) << engine::SceneManager::ActiveSceneName();
    }

    // Level n is what the player sees: its scene uncovered, its collections (and no others of the road)
    // loaded, every shown observer bound, play running.
    static void ExpectPlaying(int n, const std::vector<std::string>& droppedBefore = {}) {
        SCOPED_TRACE(GameConfig::LevelSceneName(n));
        EXPECT_EQ(GameConfig::currentLevel, n);
        EXPECT_FALSE(ResourceManager::isShow()) << "loading panel still up";
        const auto& wanted = GameConfig::LevelIdWithResource.at(n - 1);
        for (const auto& c : wanted) EXPECT_TRUE(Loaded(c)) << c;
        EXPECT_FALSE(Loaded("MainCollection"));
        for (const auto& c : droppedBefore) {
            if (std::find(wanted.begin(), wanted.end(), c) == wanted.end()) {
                EXPECT_FALSE(Loaded(c)) << c;
            }
        }
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(State(), GameState::PLAY);
        EXPECT_NE(Tovelk::Glomper::Game::Manager::LevelManager::Instance(), nullptr);
        // A scene with a rendering checker is uncovered only through it; every shown observer is bound.
        const auto dump = engine::Engine::Get().DumpState();
        if (dump.contains("renderingChecker")) {
            EXPECT_EQ(dump["renderingChecker"]["handedOver"], true);
            EXPECT_EQ(dump["renderingChecker"]["rendered"], dump["renderingChecker"]["observers"]);
        }
        for (BaseObserver* o : engine::World::Get().FindComponents<BaseObserver>()) {
            if (o->gameObject().activeInHierarchy()) {
                EXPECT_TRUE(o->isRendered) << o->gameObject().Path() << " (" << o->collectionName << ")";
            }
        }
    }

    engine::DesktopHost* host = nullptr;
    std::filesystem::path dir_;
    HostPump pump_;
};

}  // namespace flow
