// The level panels' exits: the skip reward's progress rule, the skip button on the last level, the
// next button past the last level, and the sound switch that carries across screens.
#include "game/core/prefs_codec.h"
#include "game/resources/resource_manager.h"
#include "game/screens/level_panel_buttons.h"
#include "game/screens/social_buttons.h"
#include "platform/audio/audio.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/ui.h"
#include "screens_fixture.h"

using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

// Exercises the level panels' exits by attaching holders and buttons to bare scene objects, and
// opens the Select scene where a resource manager or a speaker is needed. The current level is
// static and progress lives in the preferences, so tests set them before the object that reads
// them is created, reopened or clicked. The outcome is read back from the preferences, the
// objects' active state, the loading state or the audio.
TEST_F(ScreensTest, SkipRewardCountsTheLevelAsWonOnlyWhenItWasNot) {
    struct Case {
        int level, progress, expected;
    };
    // Progress ends as the larger of the two numbers: level 4 over progress 3 gives 4, level 2
    // under progress 3 leaves 3, and level 1 over 0 gives 1. Skipping an already won level must
    // not lower progress.
    for (Case c : {Case{4, 3, 4}, Case{2, 3, 3}, Case{1, 0, 1}}) {
        engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, c.progress);
        GameConfig::currentLevel = c.level;
        auto* holder = engine::SceneObject::Create("Over")->AddComponent<GameOverHolder>();
        holder->SkipReward("glomper_rewarded", 1);
        EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, -1), c.expected) << c.level;
    }
}

TEST_F(ScreensTest, SkipButtonHiddenOnTheLastLevelEveryTimeThePanelOpens) {
    auto* panel = engine::SceneObject::Create("Over");
    auto* skip = engine::SceneObject::Create("Skip", panel)->AddComponent<engine::UIItem>();
    auto* holder = panel->AddComponent<GameOverHolder>();
    holder->btnSkipLevel = skip;
    // The order checks hiding, staying hidden on a repeat, and coming back, so a button hidden
    // once must be shown again for an earlier level. Switching the panel off first makes each pass
    // a new opening.
    for (int level : {1, 20, 20, 1}) {
        GameConfig::currentLevel = level;
        panel->SetActive(false);
        panel->SetActive(true);
        EXPECT_EQ(skip->gameObject().activeSelf(), level != 20) << level;
    }
    // Nor is a level skipped into one that has no scene yet.
    if (!engine::SceneManager::Exists(GameConfig::LevelSceneName(4))) {
        // Level 3 is not the last, but skipping it would lead to level 4, so the missing scene
        // alone must hide the button.
        GameConfig::currentLevel = 3;
        panel->SetActive(false);
        panel->SetActive(true);
        EXPECT_FALSE(skip->gameObject().activeSelf());
    }
}

TEST_F(ScreensTest, NextPastTheLastLevelLoadsNothing) {
    ASSERT_TRUE(OpenScene("Select"));  // brings a collection manager
    Frames(1);
    ASSERT_NE(ResourceManager::Instance(), nullptr);
    // Must precede the component's creation, because the button settles its own visibility then:
    // shown at level 1, hidden at 20.
    GameConfig::currentLevel = 1;
    auto* next = engine::SceneObject::Create("Next")->AddComponent<NextGameClick>();
    EXPECT_TRUE(next->gameObject().activeSelf()) << "level 2 is built";
    GameConfig::currentLevel = 20;
    auto* last = engine::SceneObject::Create("NextOnLast")->AddComponent<NextGameClick>();
    EXPECT_FALSE(last->gameObject().activeSelf()) << "no button to a level that is not there";
    // This button was created at level 1 and is still visible, but the level is now 20, so the
    // click itself has to check the current level.
    next->Click();
    EXPECT_FALSE(ResourceManager::isShow());
    EXPECT_EQ(GameConfig::currentLevel, 20);
    GameConfig::currentLevel = 1;
    next->Click();
    EXPECT_TRUE(ResourceManager::isShow());
    EXPECT_EQ(GameConfig::currentLevel, 1);  // raised only once the load is done
}

TEST_F(ScreensTest, SoundSwitchedOffStaysOffOnTheNextScreen) {
    auto* audio = engine::AudioHelper::Start(engine::MakeNullAudioBackend());
    ASSERT_TRUE(OpenScene("Select"));
    Frames(1);
    auto* speaker = Find<SpeakerClickController>();
    ASSERT_NE(speaker, nullptr);
    ASSERT_TRUE(speaker->button->IsOn());
    speaker->button->SetIsOn(false);
    EXPECT_TRUE(audio->paused());
    EXPECT_FALSE(PrefsCodec::GetBool(GameConfig::ON_AUDIO_KEY, true));
    audio->SetPaused(false);  // whatever happened meanwhile, the next screen re-applies the stored switch
    // The audio helper lives on through this reset, so the pause checked below can only come from
    // the reopened screen reading the stored switch.
    engine::Engine::Get().Reset();
    ASSERT_TRUE(OpenScene("Select"));
    Frames(1);
    EXPECT_TRUE(audio->paused());
    EXPECT_FALSE(Find<SpeakerClickController>()->button->IsOn());
    engine::AudioHelper::Shutdown();
}
