// The options page of the settings panel: a key rebound there is stored, comes back after a restart and
// drives the ball; keys that would clash or that the game keeps are refused; the sliders and switches
// store and apply at once; unreadable stored settings fall back to defaults.
#include <SDL.h>

#include "game/core/player_settings.h"
#include "game/resources/observers.h"
#include "game/screens/setting_slider.h"
#include "game/screens/settings_panel.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/log/log.h"
#include "platform/physics/body_component.h"
#include "platform/render/screen.h"
#include "platform/render/sdl/sdl_events.h"
#include "platform/toolkit/ui.h"
#include "screens_fixture.h"

using engine::KeyAction;
using engine::KeyBindings;
using Tovelk::Glomper::Game::Manager::PlayerSettings;

namespace {
void Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    engine::sdl::FeedControls(e);
}
void Tap(SDL_Keycode k) {
    Key(k, true);
    Key(k, false);
}
engine::UIItem* Item(const std::string& path) {
    auto* o = engine::World::Get().FindPath(path);
    return o ? o->GetComponent<engine::UIItem>() : nullptr;
}
}  // namespace

class OptionsTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        KeyBindings::ResetToDefaults();
        audio = engine::AudioHelper::Start(engine::MakeNullAudioBackend());
    }
    void TearDown() override {
        KeyBindings::CancelCapture();
        KeyBindings::ResetToDefaults();
        engine::Input::Reset();
        engine::AudioHelper::Shutdown();
        ScreensTest::TearDown();
    }
    // The menu with the settings panel and its options page open, as a player gets there.
    SettingsPanel* OpenOptions() {
        if (!OpenScene("Main")) return nullptr;
        Frames(1);
        if (auto* b = Item("Settings")) b->SimulateClick();
        if (auto* b = Item("SettingPanel/Options")) b->SimulateClick();
        Frames(1);
        auto* panel = Find<SettingsPanel>();
        return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
    }
    // Clicks an action's row, presses the key and lets the panel take it.
    void RebindByHand(int row, SDL_Keycode k) {
        Item("OptionsPanel/Page/Key" + std::to_string(row))->SimulateClick();
        Frames(1);
        Tap(k);
        Frames(1);
    }
    std::string Status() {
        return engine::World::Get()
            .FindPath("OptionsPanel/Page/Status")
            ->GetComponent<TextMeshObserver>()
            ->text;
    }
    engine::AudioHelper* audio = nullptr;
};

TEST_F(OptionsTest, JumpReboundOnThePanelIsStoredAndJumpsAfterARestart) {
    SettingsPanel* panel = OpenOptions();
    ASSERT_NE(panel, nullptr);
    RebindByHand(4, SDLK_p);  // row 4: "Jump (A)"
    EXPECT_FALSE(panel->waiting());
    EXPECT_EQ(Status(), "Jump (A): P");
    EXPECT_EQ(
        engine::World::Get().FindPath("OptionsPanel/Page/Key4/Text")->GetComponent<TextMeshObserver>()->text,
        "P");

    // A restart: nothing survives but the preferences file.
    engine::Engine::Get().Reset();
    KeyBindings::ResetToDefaults();
    engine::Prefs::Unload();
    PlayerSettings::ApplyStored(false);
    EXPECT_EQ(KeyBindings::Keys(KeyAction::A), std::vector<std::int32_t>{SDLK_p});

    ASSERT_TRUE(OpenScene("Level1"));
    Frames(90);  // the ball settles on the ground
    engine::SceneObject* ball = engine::World::Get().FindWithTag("Player");
    ASSERT_NE(ball, nullptr);
    const float restY = ball->transform().position().y;
    Tap(SDLK_SPACE);  // the old key does nothing now
    Frames(20);
    EXPECT_NEAR(ball->transform().position().y, restY, 0.05f);
    Key(SDLK_p, true);
    Frames(20);
    Key(SDLK_p, false);
    EXPECT_GT(ball->transform().position().y, restY + 0.5f) << "P jumps";
}

TEST_F(OptionsTest, KeysThatClashOrThatTheGameKeepsAreRefused) {
    SettingsPanel* panel = OpenOptions();
    ASSERT_NE(panel, nullptr);
    const std::string before = engine::Prefs::GetString(PlayerSettings::KEY_BINDINGS_KEY);
    struct Case {
        SDL_Keycode key;
        const char* status;
    } cases[] = {
        {SDLK_d, "D is already used by Roll right"},
        {SDLK_x, "X is already used by Cancel (B)"},
        {SDLK_F4, "F4 is kept by the game"},
        {SDLK_ESCAPE, ""},  // gives up waiting
    };
    for (const Case& c : cases) {
        RebindByHand(4, c.key);
        EXPECT_EQ(Status(), c.status) << SDL_GetKeyName(c.key);
        EXPECT_FALSE(panel->waiting());
        EXPECT_EQ(KeyBindings::Keys(KeyAction::A), KeyBindings::DefaultKeys(KeyAction::A));
    }
    EXPECT_EQ(engine::Prefs::GetString(PlayerSettings::KEY_BINDINGS_KEY), before) << "nothing stored";
    // Escape gave up without going back on the menu.
    EXPECT_FALSE(engine::Input::BackKey());
    // The refused key still does its own job.
    Key(SDLK_d, true);
    engine::Input::Refresh();
    EXPECT_TRUE(engine::Input::GetDpad("dpad")->right);
}

TEST_F(OptionsTest, ResetPutsEveryKeyBackAndForgetsTheStoredOnes) {
    SettingsPanel* panel = OpenOptions();
    ASSERT_NE(panel, nullptr);
    RebindByHand(0, SDLK_q);
    RebindByHand(6, SDLK_BACKSPACE);
    EXPECT_EQ(KeyBindings::BitFor(SDLK_q), engine::kLeft);
    EXPECT_EQ(KeyBindings::BitFor(SDLK_LEFT), 0);
    EXPECT_EQ(KeyBindings::BitFor(SDLK_ESCAPE), engine::kBack) << "Escape stays back";
    Item("OptionsPanel/Page/ResetKeys")->SimulateClick();
    EXPECT_TRUE(KeyBindings::AreDefaults());
    EXPECT_FALSE(engine::Prefs::HasKey(PlayerSettings::KEY_BINDINGS_KEY));
}

TEST_F(OptionsTest, SlidersAndSwitchesStoreAndApplyAtOnce) {
    SettingsPanel* panel = OpenOptions();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->music, nullptr);
    const float left = panel->music->transform().position().x - panel->music->width / 2;
    panel->music->SetFromWorldX(left + panel->music->width * 0.3f);
    panel->effects->SetFromWorldX(left - 5);  // past the left end: silent
    EXPECT_FLOAT_EQ(audio->musicLevel(), 0.3f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(PlayerSettings::MUSIC_VOLUME_KEY), 0.3f);
    EXPECT_FLOAT_EQ(audio->effectLevel(), 0);
    EXPECT_FLOAT_EQ(PlayerSettings::EffectVolume(), 0);

    EXPECT_TRUE(PlayerSettings::ScreenShake()) << "on by default";
    panel->screenShake->SetIsOn(false);
    EXPECT_FALSE(PlayerSettings::ScreenShake());
    panel->fullScreen->SetIsOn(true);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_TRUE(PlayerSettings::FullScreen());
    engine::Screen::SetFullScreen(false);  // F11 in the window: the setting follows
    EXPECT_FALSE(PlayerSettings::FullScreen());
}

TEST_F(OptionsTest, UnreadableStoredSettingsReadAsDefaults) {
    engine::LogCapture log;
    engine::Prefs::SetFloat(PlayerSettings::MUSIC_VOLUME_KEY, 7);
    for (const char* bad :
         {"not json", R"({"a": ["D"]})", R"({"jump": ["P"]})", R"({"a": ["F4"]})", R"({"a": "P"})"}) {
        engine::Prefs::SetString(PlayerSettings::KEY_BINDINGS_KEY, bad);
        KeyBindings::Rebind(KeyAction::Left, SDLK_q);
        PlayerSettings::ApplyStored(false);
        EXPECT_TRUE(KeyBindings::AreDefaults()) << bad;
    }
    EXPECT_FLOAT_EQ(audio->musicLevel(), 1);
    EXPECT_TRUE(log.Contains("KEY_BINDINGS unreadable"));
    EXPECT_TRUE(log.Contains("MUSIC_VOLUME holds 7"));
}
