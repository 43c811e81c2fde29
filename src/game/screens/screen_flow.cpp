/*
 * Gathers the steps that screens share when they change scene, send analytics or switch the sound.
 * Each scene change fills in an effect with its target scene and hands it to Run, which starts it
 * on the one shared TransitionKit. The functions keep no state of their own: they read the stored
 * preferences and the current manager instances on each call, and most of them do nothing when the
 * instance they need is absent.
 */
#include "game/screens/screen_flow.h"

#include <memory>

#include "game/core/game_config.h"
#include "game/core/prefs_codec.h"
#include "game/core/sound_pool.h"
#include "game/resources/resource_manager.h"
#include "game/services/firebase_manager.h"
#include "game/transitions/transitions.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace ScreenFlow {

using namespace Tovelk::Game::Transition;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Manager::SoundPool;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace {
void Run(std::shared_ptr<TransitionKitDelegate> effect) {
    engine::Time::SetTimeScale(1);
    TransitionKit& kit = TransitionKit::instance();
    // The kit is shared, so a completion callback set for an earlier transition would otherwise
    // run at the end of this one.
    kit.onTransitionComplete = [] {};
    kit.transitionWithDelegate(std::move(effect));
}
}  // namespace

void CircleOpeningTo(const std::string& scene) {
    auto e = std::make_shared<CircleOpeningTransition>();
    e->duration = 1;
    e->smoothstep = 0.5f;
    e->opening = true;
    e->nextScene = scene;
    Run(e);
}

void DirectionalWipeTo(const std::string& scene, float dirX) {
    auto e = std::make_shared<DirectionalWipeTransition>();
    e->duration = 0.75f;
    e->direction = {dirX, 0, 0, 0};
    e->smoothness = 0.4f;
    e->nextScene = scene;
    Run(e);
}

void WindTo(const std::string& scene) {
    auto e = std::make_shared<WindTransition>();
    e->duration = 1;
    e->nextScene = scene;
    Run(e);
}

void FadeTo(const std::string& scene) {
    auto e = std::make_shared<FadeColorTransition>();
    e->fadeToColor = engine::Color::Black();
    e->duration = 0.5f;
    e->fadedDelay = 0.1f;
    e->nextScene = scene;
    Run(e);
}

// The first reason that holds is the one logged; with none of them the caller may go on.
bool Leaving(const char* what) {
    const TransitionKit* kit = TransitionKit::Current();
    const char* why = ResourceManager::JobRunning() ? "a loading job runs"
                      : ResourceManager::isShow()   ? "the loading panel shows"
                      : kit && kit->running()       ? "a transition runs"
                                                    : nullptr;
    if (!why) return false;
    engine::Log::Infof("{}: ignored, {}", what, why);
    return true;
}

// Callers use FirebaseManager::Instance() without a check of their own after this returns true.
bool AnalyticsOn() {
    ResourceManager* rm = ResourceManager::Instance();
    return rm && rm->firebaseInitialized && FirebaseManager::Instance();
}

void LogSelectContent(const std::string& itemId) {
    if (!AnalyticsOn()) return;
    engine::json::Json p = engine::json::Json::object();
    p[FirebaseManager::PARAM_ITEM_ID] = itemId;
    FirebaseManager::Instance()->LogEvent(FirebaseManager::EVENT_SELECT_CONTENT, p);
}

bool StoredAudioOn() {
    return PrefsCodec::GetBool(GameConfig::ON_AUDIO_KEY, true);
}

// The choice is stored first, so it is kept even when there is no audio helper to pause.
void SetAudioOn(bool on) {
    PrefsCodec::SetBool(GameConfig::ON_AUDIO_KEY, on);
    if (auto* audio = engine::AudioHelper::Instance()) audio->SetPaused(!on);
}

// This can only pause; audio that is already paused is not resumed here when the switch is on.
void ApplyStoredAudio() {
    if (StoredAudioOn()) return;
    if (auto* audio = engine::AudioHelper::Instance()) audio->SetPaused(true);
}

void EnsureMenuMusic() {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = SoundPool::Instance();
    if (!audio || !pool) return;
    // Starting it regardless would begin the track again on a screen change that should leave it
    // running.
    if (!audio->IsBackgroundPlaying(pool->background_menu)) audio->PlayBackground(pool->background_menu, 1);
}

}  // namespace ScreenFlow
