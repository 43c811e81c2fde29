/*
 * Handles clicks on the level HUD's buttons and fills the pause and level-complete panels when
 * they are enabled. The click components hand the work to the game manager or the current level.
 * The complete panel hides its stars, then schedules one delayed tween per earned star, all owned
 * by the panel, so one cancel stops the whole series. Disabling the panel or pausing the app
 * cancels it; enabling or resuming starts it over.
 */
#include "game/screens/hud_buttons.h"

#include <fmt/format.h>

#include <cmath>

#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/sound_pool.h"
#include "game/levels/level_base.h"
#include "game/resources/observers.h"
#include "game/screens/screen_flow.h"
#include "game/screens/star_score_handler.h"
#include "platform/audio/audio.h"
#include "platform/time/time.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/tween/tween.h"

using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Type::GameState;

void PauseGameClick::Click() {
    if (auto* gm = GameManager::Instance()) gm->RequestPause();
}

void ResumeGameClick::Click() {
    if (auto* gm = GameManager::Instance()) gm->SetGameState(GameState::PLAY);
}

void RestartGameClick::Click() {
    if (ScreenFlow::Leaving("RestartGameClick")) return;
    // Set before the cast below, so time runs again even when the current level is null or not a
    // LevelBase.
    engine::Time::SetTimeScale(1);
    if (auto* level = dynamic_cast<Tovelk::Glomper::Game::Level::LevelBase*>(
            Tovelk::Glomper::Game::Manager::LevelManager::Instance()))
        level->RestartLevel(restartStar);
}

std::string PauseBackgroundHandler::Caption(int level) {
    // Pads to two digits: level 3 reads 03/20, level 12 reads 12/20.
    return fmt::format("Paused  {:02d}/20", level);
}

void PauseBackgroundHandler::OnEnable() {
    if (text)
        text->SetText(Caption(GameConfig::currentLevel));
    else if (textMesh)
        textMesh->SetText(Caption(GameConfig::currentLevel));
}

void CompleteBackgroundHandler::OnEnable() {
    StampStars();
}

void CompleteBackgroundHandler::StampStars() {
    engine::Tweens::Cancel(this);
    for (auto* s : stars)
        if (s) s->Hide();
    // Without a game manager no star is stamped; with more stars than slots the loop stops at the
    // last slot.
    const int n = GameManager::Instance() ? GameManager::Instance()->NumberStar() : 0;
    // The stars are stamped in one after the other, each louder and higher than the last; time is stopped
    // under the panel, so the stamps run on unscaled time.
    for (int i = 0; i < n && i < static_cast<int>(stars.size()); ++i) {
        // An empty slot is skipped but keeps its turn: the stars after it hold their own delay,
        // volume and pitch.
        if (!stars[i]) continue;
        StarScoreHandler* slot = stars[i];
        const float volume = 0.55f + 0.2f * static_cast<float>(i);
        const float rate = StampRate(i);
        // The tween's value goes unused; it serves as a timer. Stars 0, 1 and 2 wait 0.35, 0.65
        // and 0.95 s and sound at volume 0.55, 0.75 and 0.95.
        engine::Tweens::Value(this, 0, 1, 0.01f)
            .Delay(0.35f + 0.3f * static_cast<float>(i))
            .Unscaled()
            .OnComplete([slot, volume, rate] {
                slot->JumpIn();
                auto* audio = engine::AudioHelper::Instance();
                auto* pool = Tovelk::Glomper::Game::Manager::SoundPool::Instance();
                if (audio && pool) audio->PlayOneShot(pool->star, volume, rate);
            });
    }
}

float CompleteBackgroundHandler::StampRate(int index) {
    // A whole tone per star: the three stamps climb do, re, mi.
    return std::pow(2.0f, 2.0f * static_cast<float>(index) / 12.0f);
}

void CompleteBackgroundHandler::OnApplicationPause(bool paused) {
    // An advert over the panel pauses the app: the stamps wait for the player to see them.
    if (!isActiveAndEnabled()) return;
    // Coming back replays the series from the first star, even those already stamped, since
    // StampStars hides them all first.
    if (paused)
        engine::Tweens::Cancel(this);
    else
        StampStars();
}

void CompleteBackgroundHandler::OnDisable() {
    // A panel closed before its stamps are done stamps nothing more.
    engine::Tweens::Cancel(this);
}

GLOMPER_REGISTER_COMPONENT(PauseGameClick, [](auto&) {});
GLOMPER_REGISTER_COMPONENT(ResumeGameClick, [](auto&) {});
GLOMPER_REGISTER_COMPONENT(RestartGameClick,
                           [](auto& t) { t.Field("restartStar", &RestartGameClick::restartStar); });
GLOMPER_REGISTER_COMPONENT(PauseBackgroundHandler, [](auto& t) {
    t.Field("text", &PauseBackgroundHandler::text).Field("textMesh", &PauseBackgroundHandler::textMesh);
});
GLOMPER_REGISTER_COMPONENT(CompleteBackgroundHandler,
                           [](auto& t) { t.Field("stars", &CompleteBackgroundHandler::stars); });
GLOMPER_REGISTER_MESSAGES(PauseGameClick, [](auto& m) { m.Method("Click", &PauseGameClick::Click); });
GLOMPER_REGISTER_MESSAGES(ResumeGameClick, [](auto& m) { m.Method("Click", &ResumeGameClick::Click); });
GLOMPER_REGISTER_MESSAGES(RestartGameClick, [](auto& m) { m.Method("Click", &RestartGameClick::Click); });
