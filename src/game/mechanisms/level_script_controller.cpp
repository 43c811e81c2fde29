/*
 * Watches the level and the ball each frame, turning the start of a restart into one reset pass
 * and the ball's death into one loss. Both are found by comparing with the values remembered from
 * the previous Update.
 */
#include "game/mechanisms/level_script_controller.h"

#include "game/actors/player_controller.h"
#include "game/levels/level_base.h"
#include "game/mechanisms/crack_controller.h"
#include "game/mechanisms/flag_point_controller.h"
#include "game/mechanisms/star_controller.h"
#include "platform/scene/world.h"

namespace Tovelk::Glomper::Game::Controller {

using Type::PlayerState;

void LevelScriptController::Start() {
    if (PlayerController* ball = PlayerController::OfLevel()) firstPosition_ = ball->transform().position();
}

void LevelScriptController::Update() {
    auto* level = dynamic_cast<Level::LevelBase*>(Manager::LevelManager::Instance());
    PlayerController* ball = PlayerController::OfLevel();
    if (!level || !ball) return;

    if (level->restarting() && !wasRestarting_) RestartControllers(level->restartResetsStars());
    wasRestarting_ = level->restarting();

    // DEAD does not tell the cause, so the previous state picks the delay: FALLING then DEAD loses
    // after 1 s, ALIVE then DEAD after 3 s.
    if (ball->state == PlayerState::DEAD && lastState_ != PlayerState::DEAD)
        level->Lose(lastState_ == PlayerState::FALLING ? FALL_DELAY : KILL_DELAY);
    lastState_ = ball->state;
}

void LevelScriptController::RestartControllers(bool resetStar) {
    PlayerController* ball = PlayerController::OfLevel();
    auto& world = engine::World::Get();
    if (resetStar) {
        // Must come before the ball's Reset at the end, so that the reset finds the first position
        // saved.
        if (ball) ball->SavePosition(firstPosition_);
        for (auto* s : world.FindComponents<StarController>()) s->Untake();
        // Unchecked before the Reset loop below, which then skips these flags instead of sending
        // them to their end positions.
        for (auto* f : world.FindComponents<FlagPointController>()) f->Uncheck();
    }
    for (auto* f : world.FindComponents<FlagPointController>()) f->Reset();
    for (auto* c : world.FindComponents<CrackController>()) c->Restore();
    for (auto* d : world.FindComponents<DisappearController>()) d->Restore();
    for (auto* o : bodyNeedReset)
        if (o)
            for (auto* c : o->GetComponents<BaseController>()) c->Reset();
    if (ball) ball->Reset();
    lastState_ = PlayerState::ALIVE;
}

GLOMPER_REGISTER_COMPONENT(LevelScriptController, [](auto& t) {
    t.template Base<BaseController>().Field("bodyNeedReset", &LevelScriptController::bodyNeedReset);
});

}  // namespace Tovelk::Glomper::Game::Controller
