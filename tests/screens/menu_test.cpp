// The main menu: the wide-screen background, the rate button's hidden overlay switch, the reset, the
// native rating prompt while "MAY_LIKE" is set, and the intro that plays once.
#include "game/core/prefs_codec.h"
#include "game/screens/main_initialization.h"
#include "platform/audio/audio.h"
#include "platform/render/screen.h"
#include "platform/toolkit/animator.h"
#include "platform/toolkit/ui.h"
#include "screens_fixture.h"

using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

// Drives the main menu through scene loads and simulated frames, then checks the stored
// preferences, the audio state, the scene objects and the host's call counts. Each opening starts
// from a reset engine, but preferences outlive that reset, so a test that opens the menu again
// imitates a later visit. The screen size outlives a single menu as well, so tear-down restores
// 1136 by 640 before the base fixture cleans up.
class MenuTest : public ScreensTest {
  protected:
    // Gives null when the scene does not load, so callers assert on the result first. The engine
    // reset also means scene objects must be looked up again after each call, as the intro test
    // does with Story.
    MainInitialization* OpenMenu() {
        engine::Engine::Get().Reset();
        if (!OpenScene("Main")) return nullptr;
        Frames(1);
        return Find<MainInitialization>();
    }
    void TearDown() override {
        engine::Screen::SetSize(1136, 640);
        ScreensTest::TearDown();
    }
};

// The menu's own scene leaves `background` unset (its backdrop covers the view by itself, unstretched);
// a scene that names one still gets the widening.
TEST_F(MenuTest, OnlyAScreenTwiceAsWideAsHighWidensANamedBackground) {
    // 2160 / 1080 is exactly 2, so the limit itself counts as wide and the x scale becomes 1.2;
    // 1920 / 1080 is about 1.78 and leaves it at 1.
    for (auto [w, h, wide] : {std::tuple{2160, 1080, true}, std::tuple{1920, 1080, false}}) {
        engine::Engine::Get().Reset();
        engine::Screen::SetSize(w, h);
        engine::SceneObject* bg = engine::SceneObject::Create("Backdrop");
        MainInitialization* menu = engine::SceneObject::Create("Menu")->AddComponent<MainInitialization>();
        // Set after the component is added but before the first frame, which is when the widening
        // has to happen for this check to pass.
        menu->background = bg;
        Frames(1);
        EXPECT_FLOAT_EQ(bg->transform().localScale().x, wide ? 1.2f : 1.0f) << w << "x" << h;
    }
}

TEST_F(MenuTest, EveryTenthRateClickTogglesTheOverlayAndEveryClickRates) {
    MainInitialization* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Twenty clicks cover both directions: hidden after 9, shown after 10, hidden again after 20.
    // The toggling clicks rate too, hence 20 host calls rather than 18.
    for (int i = 1; i <= 20; ++i) {
        menu->btnRateOnClick(nullptr);
        if (i == 9) {
            EXPECT_FALSE(menu->perfOverlay->activeSelf());
        }
        if (i == 10) {
            EXPECT_TRUE(menu->perfOverlay->activeSelf());
        }
    }
    EXPECT_FALSE(menu->perfOverlay->activeSelf());
    EXPECT_EQ(host->Calls("RateGame"), 20);
}

TEST_F(MenuTest, ResetStoresDefaultsButLeavesTheSoundAsItIs) {
    auto* audio = engine::AudioHelper::Start(engine::MakeNullAudioBackend());
    // Stored as off before the menu opens, so it starts paused. The reset then writes true, which
    // lets the checks tell the stored switch from the applied one.
    PrefsCodec::SetBool(GameConfig::ON_AUDIO_KEY, false);
    engine::Prefs::SetInt(GameConfig::NUMBER_DEATH_KEY, 40);
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 9);
    MainInitialization* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(audio->paused());
    EXPECT_FALSE(menu->speaker->IsOn());
    menu->btnResetDataOnClick(nullptr);
    // The fallbacks here and below differ from the expected values, so a key that the reset failed
    // to write would not pass as a default.
    EXPECT_TRUE(PrefsCodec::GetBool(GameConfig::ON_AUDIO_KEY, false));
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, -1), 0);
    EXPECT_EQ(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY), std::vector<int>(20, 0));
    EXPECT_TRUE(audio->paused());  // until the next screen starts
    EXPECT_FALSE(menu->speaker->IsOn());
    // The sound switch stores and applies together.
    menu->speaker->SetIsOn(true);
    EXPECT_FALSE(audio->paused());
    menu->speaker->SetIsOn(false);
    EXPECT_TRUE(audio->paused());
    EXPECT_FALSE(PrefsCodec::GetBool(GameConfig::ON_AUDIO_KEY, true));
    engine::AudioHelper::Shutdown();
}

TEST_F(MenuTest, NativeRatingOnEveryStartWhileMayLike) {
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(host->Calls("RateNativeGame"), 0);
    PrefsCodec::SetBool(GameConfig::MAY_LIKE, true);
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_NE(OpenMenu(), nullptr);
    // The opening before the flag was set adds nothing; the two after it add one each, so the
    // prompt does not clear the flag.
    EXPECT_EQ(host->Calls("RateNativeGame"), 2);
}

TEST_F(MenuTest, IntroPlaysByItselfOnlyOnTheFirstVisitAndSkipPreventsIt) {
    ASSERT_NE(OpenMenu(), nullptr);
    auto* story = engine::SceneObject::Find("Story")->GetComponent<engine::Animator>();
    EXPECT_TRUE(story->GetBool("Start"));
    // With true as the fallback, this passes only if the first visit really stored false.
    EXPECT_FALSE(PrefsCodec::GetBool(GameConfig::IS_SHOW_INTRO_KEY, true));
    Frames(60 * 7);  // the story's end event stops it
    EXPECT_FALSE(story->GetBool("Start"));

    ASSERT_NE(OpenMenu(), nullptr);
    story = engine::SceneObject::Find("Story")->GetComponent<engine::Animator>();
    EXPECT_FALSE(story->GetBool("Start"));
    // The stored flag is already false here, so it holds back only the automatic play, not a
    // replay by click.
    Find<MovieClickController>()->Click();  // replay
    EXPECT_TRUE(story->GetBool("Start"));
    Frames(2);
    Find<SkipClickController>()->Click();
    EXPECT_FALSE(story->GetBool("Start"));

    // Skipping on a fresh install also prevents the automatic play.
    engine::Prefs::DeleteAll();
    ASSERT_NE(OpenMenu(), nullptr);
    Find<SkipClickController>()->Click();
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_FALSE(engine::SceneObject::Find("Story")->GetComponent<engine::Animator>()->GetBool("Start"));
}
