/*
 * Runs the main menu and the start and intro screens' click components. MainInitialization sets
 * the menu up from stored settings, answers its buttons and frees the characters' skeleton data
 * when the scene goes. StartMainClick resets the level state before fading to the level selection.
 * MovieClickController and SkipClickController steer an intro animation through one boolean
 * parameter and share the stored flag that decides whether it plays by itself.
 */
#include "game/screens/main_initialization.h"

#include <vector>

#include "game/core/game_config.h"
#include "game/core/game_random.h"
#include "game/core/prefs_codec.h"
#include "game/core/sound_pool.h"
#include "game/resources/observers.h"
#include "game/resources/resource_manager.h"
#include "game/screens/screen_flow.h"
#include "game/services/ad_manager.h"
#include "game/services/android_utils.h"
#include "game/services/remote_config_manager.h"
#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"
#include "platform/skeleton/armature.h"
#include "platform/time/time.h"
#include "platform/toolkit/animator.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/ui.h"
#include "platform/tween/tween.h"

using engine::Log;
using Tovelk::Game::Manager::RemoteConfigManager;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Manager::GameRandom;
using Tovelk::Glomper::Game::Manager::SoundPool;
using Tovelk::Glomper::Game::Utils::AndroidUtils;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace {
// OnDestroy looks up and removes the skeleton data by this name, so it must match the name the set
// is registered under.
constexpr const char* kMenuSkeletonSet = "Menu";
// Raised to play the intro and lowered to stop it; both intro controllers must use the same
// parameter name.
constexpr const char* kStartParameter = "Start";
}  // namespace

void MainInitialization::Start() {
    ScreenFlow::ApplyStoredAudio();
    // Scale z stays 1: a flat z scale gains nothing in 2D and would make the transform singular.
    if (btnPlay) engine::Tweens::Scale(btnPlay, {1.1f, 1.1f, 1}, 0.5f).PingPong();
    // The armatures are kept for OnDestroy, where they show whether this menu had a character
    // whose skeleton data needs releasing.
    if (glomperCharacter) glomperArmature_ = glomperCharacter->GetComponent<engine::Armature>();
    if (bossCharacter) bossArmature_ = bossCharacter->GetComponent<engine::Armature>();

    if (auto* audio = engine::AudioHelper::Instance())
        if (auto* pool = SoundPool::Instance()) {
            // An odd draw, such as 7, plays background_menu2; an even one, such as 8, plays
            // background_menu.
            const int draw = GameRandom::Range(1, 99);
            audio->PlayBackground(draw % 2 == 1 ? pool->background_menu2 : pool->background_menu, 0.6f);
        }
    // The height is tested first so that a screen without a size yet never reaches the division.
    if (background && engine::Screen::height() > 0 && engine::Screen::width() / engine::Screen::height() > 1)
        background->transform().SetLocalScale({1.2f, 1, 1});
    // The switch starts from the stored setting, the same one that toggleMusic changes, so the
    // menu opens showing what the player last chose.
    if (speaker) speaker->SetIsOn(ScreenFlow::StoredAudioOn());
    if (versionTxt) versionTxt->SetText(GameConfig::versionDisplay);
    if (AdManager* ads = AdManager::Instance())
        if (ads->isAvailableAd(ads->GetDefaultAdBanner())) ads->HideAd(ads->GetDefaultAdBanner());

    // With nothing stored, the default of false means the player isn't asked for a rating.
    if (PrefsCodec::GetBool(GameConfig::MAY_LIKE, false)) {
        ScreenFlow::LogSelectContent("OnRateNativeClickID");
        AndroidUtils::RateNativeGame();
    }
    if (ScreenFlow::AnalyticsOn())
        if (auto* rc = RemoteConfigManager::Instance()) rc->FetchData();
}

void MainInitialization::Update() {
    // On a phone the back key sends the app to the background; on the desktop it quits.
    const bool held = engine::Input::BackKey();
    // Acts on the release, not the press. For held values of false, true, true, false over four
    // frames, only the fourth asks to quit, so a long press counts once.
    const bool released = backHeld_ && !held;
    // Must be updated before the early return; otherwise the press would never be remembered and
    // no release could be seen.
    backHeld_ = held;
    if (!released) return;
    Log::Info("MainInitialization: back key");
    engine::Engine::Get().RequestQuit();
}

void MainInitialization::OnDestroy() {
    // Both characters share one skeleton set; release it once, after the last of them.
    bool released = false;
    // The first armature found does the release and sets the flag, which makes the loop pass over
    // the other one. With neither character present, nothing is removed.
    for (engine::Armature* a : {glomperArmature_, bossArmature_}) {
        if (!a || released) continue;
        // The set may already be gone from the factory, so it is looked up before removal.
        if (engine::SkeletonFactory::Find(kMenuSkeletonSet))
            engine::SkeletonFactory::RemoveData(kMenuSkeletonSet);
        released = true;
    }
    // Comes after the skeleton data is removed, because assets that the data still refers to would
    // not count as unused.
    if (released) engine::ResourceStore::UnloadUnusedAssets();
}

void MainInitialization::btnPlayOnClick(engine::UIItem*) {
    Log::Info("MainInitialization-btnPlayOnClick");
    ScreenFlow::DirectionalWipeTo("Select", 1);
    ScreenFlow::LogSelectContent("OnPlayClickID");
}

void MainInitialization::btnRateOnClick(engine::UIItem*) {
    Log::Info("MainInitialization-btnRateOnClick");
    ++countTap;
    // Counting from 0, taps 10, 20 and 30 each flip the overlay. The rating page opens on those
    // taps as well, since the rest of the handler runs regardless.
    if (countTap % 10 == 0 && perfOverlay) perfOverlay->SetActive(!perfOverlay->activeSelf());
    ScreenFlow::LogSelectContent("OnRateClickID");
    AndroidUtils::RateGame();
}

void MainInitialization::btnSettingOnClick(engine::UIItem*) {
    Log::Info("MainInitialization-btnSettingOnClick");
    if (setting) setting->SetActive(true);
    ScreenFlow::LogSelectContent("OpenSettingID");
}

void MainInitialization::btnCloseOnClick(engine::UIItem*) {
    Log::Info("MainInitialization-btnCloseOnClick");
    if (setting) setting->SetActive(false);
}

void MainInitialization::btnPrivacyOnClick(engine::UIItem*) {
    Log::Info("MainInitialization-btnPrivacyOnClick");
    AndroidUtils::PrivacyGame();
}

// Resets the stored audio switch, death count, progress and stars. The intro flag isn't touched,
// so an intro that was already seen doesn't start by itself again.
void MainInitialization::btnResetDataOnClick(engine::UIItem*) {
    Log::Info("MainInitialization-btnResetDataOnClick");
    PrefsCodec::SetBool(GameConfig::ON_AUDIO_KEY, true);
    engine::Prefs::SetInt(GameConfig::NUMBER_DEATH_KEY, 0);
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 0);
    // Writes one zero for each of the MAX_LEVEL levels rather than an empty array, so readers that
    // index by level still find an entry.
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, std::vector<int>(GameConfig::MAX_LEVEL, 0));
}

void MainInitialization::toggleMusic(engine::ToggleButton* button) {
    if (button) ScreenFlow::SetAudioOn(button->IsOn());
}

void StartMainClick::Awake() {
    engine::Time::SetVSyncCount(1);
    engine::Time::SetTargetFrameRate(60);
}

void StartMainClick::Start() {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = SoundPool::Instance();
    // A menu track that is already playing is left to run on; starting it again would jump back to
    // its beginning.
    if (audio && pool && !audio->IsBackgroundPlaying(pool->background_menu))
        audio->PlayBackground(pool->background_menu, 1);
}

// A held back key leaves the game: the phone's native side ends it, the desktop host quits.
void StartMainClick::Update() {
    const bool held = engine::Input::BackKey();
    // Unlike the main menu, this reacts to the press. exitAsked_ keeps a held key from asking on
    // each frame, and letting go arms it again.
    if (held && !exitAsked_) AndroidUtils::ExitGame();
    exitAsked_ = held;
}

void StartMainClick::Click() {
    // The level state is static and outlives the scene, so it is reset before the fade for the
    // selection scene to find.
    GameConfig::currentLevel = 0;
    GameConfig::lastWinedLevel = -1;
    ScreenFlow::FadeTo("Select");
}

void MovieClickController::Start() {
    animator_ = GetComponent<engine::Animator>();
    // A missing flag reads as true, so the intro plays by itself on the first run. The flag is
    // cleared as the intro starts, not when it ends, so quitting halfway doesn't bring it back
    // next time.
    if (PrefsCodec::GetBool(GameConfig::IS_SHOW_INTRO_KEY, true)) {
        PrefsCodec::SetBool(GameConfig::IS_SHOW_INTRO_KEY, false);
        if (animator_) animator_->SetBool(kStartParameter, true);
    }
}

// Starts the intro on request whatever the stored flag says, and leaves that flag alone.
void MovieClickController::Click() {
    if (animator_) animator_->SetBool(kStartParameter, true);
}

// Lowers the parameter once the animation is over, so that a later Click changes it from false to
// true again.
void MovieClickController::AnimationStarEnded() {
    if (animator_) animator_->SetBool(kStartParameter, false);
}

// The animator belongs to the story object, not to this button's own object; without a story,
// Click only stores the flag.
void SkipClickController::Start() {
    if (story) animator_ = story->GetComponent<engine::Animator>();
}

void SkipClickController::Click() {
    if (animator_) animator_->SetBool(kStartParameter, false);
    // Stored even when there is no animator to stop, so a skipped intro doesn't play by itself on
    // a later visit.
    PrefsCodec::SetBool(GameConfig::IS_SHOW_INTRO_KEY, false);
}

GLOMPER_REGISTER_COMPONENT(MainInitialization, [](auto& t) {
    t.Field("countTap", &MainInitialization::countTap)
        .Field("perfOverlay", &MainInitialization::perfOverlay)
        .Field("btnPlay", &MainInitialization::btnPlay)
        .Field("glomperCharacter", &MainInitialization::glomperCharacter)
        .Field("bossCharacter", &MainInitialization::bossCharacter)
        .Field("background", &MainInitialization::background)
        .Field("setting", &MainInitialization::setting)
        .Field("speaker", &MainInitialization::speaker)
        .Field("versionTxt", &MainInitialization::versionTxt);
});
// Handlers are registered under the quoted strings. Renaming a C++ method doesn't change its
// string, and changing the string breaks whatever calls the handler by that name.
GLOMPER_REGISTER_MESSAGES(MainInitialization, [](auto& m) {
    m.Method("btnPlayOnClick", &MainInitialization::btnPlayOnClick)
        .Method("btnRateOnClick", &MainInitialization::btnRateOnClick)
        .Method("btnSettingOnClick", &MainInitialization::btnSettingOnClick)
        .Method("btnCloseOnClick", &MainInitialization::btnCloseOnClick)
        .Method("btnPrivacyOnClick", &MainInitialization::btnPrivacyOnClick)
        .Method("btnResetDataOnClick", &MainInitialization::btnResetDataOnClick)
        .Method("toggleMusic", &MainInitialization::toggleMusic);
});
GLOMPER_REGISTER_COMPONENT(StartMainClick, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(StartMainClick, [](auto& m) { m.Method("Click", &StartMainClick::Click); });
GLOMPER_REGISTER_COMPONENT(MovieClickController, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(MovieClickController, [](auto& m) {
    m.Method("Click", &MovieClickController::Click)
        .Method("AnimationStarEnded", &MovieClickController::AnimationStarEnded);
});
GLOMPER_REGISTER_COMPONENT(SkipClickController,
                           [](auto& t) { t.Field("story", &SkipClickController::story); });
GLOMPER_REGISTER_MESSAGES(SkipClickController,
                          [](auto& m) { m.Method("Click", &SkipClickController::Click); });
