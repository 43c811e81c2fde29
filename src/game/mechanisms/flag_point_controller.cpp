/*
 * Flags that the ball checks into once, and the goal built on them. Update polls Reach, which
 * hit-tests the ball, marks the flag and saves the flag's start as the restart point; on success
 * the animator's "Move" is set. For the goal, the EndAnimation message then asks the level to win,
 * so the win follows the animation and not the touch itself.
 */
#include "game/mechanisms/flag_point_controller.h"

#include "game/actors/player_controller.h"
#include "game/levels/level_base.h"
#include "game/mechanisms/mechanism_sounds.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/animator.h"
#include "platform/toolkit/messages.h"

namespace Tovelk::Glomper::Game::Controller {

void FlagPointController::Start() {
    animator = GetComponent<engine::Animator>();
    isChecked = false;
    if (flag) {
        engine::Vec3 p = flag->transform().position();
        startPosition = {p.x, p.y, 0};
    }
}

bool FlagPointController::Reach() {
    if (isChecked) return false;
    PlayerController* ball = PlayerController::OfLevel();
    if (!ball || !ball->HitTest(flag)) return false;
    // From here on Reach returns false until Uncheck or Start clears the mark, so the restart
    // point is saved once.
    isChecked = true;
    ball->SavePosition(startPosition);
    return true;
}

// Leaves isChecked set, so a reached flag stays reached and cannot be taken again; Uncheck is what
// reopens it.
void FlagPointController::Reset() {
    if (!isChecked || !flag || !endPosition) return;
    engine::Vec3 p = endPosition->transform().position();
    flag->transform().SetPosition(engine::Vec3{p.x, p.y, 0});
}

void FlagPointController::Uncheck() {
    isChecked = false;
    if (animator) animator->SetBool("Move", false);
    if (flag) flag->transform().SetPosition(engine::Vec3{startPosition.x, startPosition.y, 0});
}

void CheckPointController::Update() {
    if (Reach() && animator) animator->SetBool("Move", true);
}

void CheckPointController::OnDumpState(nlohmann::ordered_json& root) const {
    root["checkpoints"][gameObject().name()] = isChecked;
}

void WinPointController::Start() {
    FlagPointController::Start();
    // The cast gives null when the current level is not a LevelBase, and EndAnimation then does
    // nothing.
    levelBase = dynamic_cast<Level::LevelBase*>(Manager::LevelManager::Instance());
}

void WinPointController::Update() {
    // The order matters: a goal that is not at work never calls Reach, so a touch does not use it
    // up. The animator is tested last, so without one the flag still checks in, but no sound or
    // animation follows.
    if (!IsWork() || !Reach() || !animator) return;
    Tovelk::Game::Model::PlayMechanismOneShot(&Manager::SoundPool::win);
    animator->SetBool("Move", true);
}

void WinPointController::EndAnimation() {
    if (levelBase) levelBase->Win();
}

void WinPointController::SetIsWork(bool value) {
    _isWorked = value;
    // Switching off shifts the flag and plays the burning clip; switching on again changes just
    // the boolean and leaves the flag's look and place as they are.
    if (value || !flag) return;
    if (auto* sprite = flag->GetComponent<engine::AnimatedSprite>()) {
        flag->transform().SetLocalPosition({0.347f, -0.27f, 0});
        sprite->Play("Burn Flag Animation");
    }
}

void WinPointController::OnDumpState(nlohmann::ordered_json& root) const {
    root["goal"] = {{"isChecked", isChecked}, {"isWork", _isWorked}};
}

GLOMPER_REGISTER_COMPONENT(FlagPointController, [](auto& t) {
    t.template Base<BaseController>()
        .Field("endPosition", &FlagPointController::endPosition)
        .Field("flag", &FlagPointController::flag)
        .Field("startPosition", &FlagPointController::startPosition);
});
GLOMPER_REGISTER_COMPONENT(CheckPointController, [](auto& t) { t.template Base<FlagPointController>(); });
GLOMPER_REGISTER_COMPONENT(WinPointController, [](auto& t) { t.template Base<FlagPointController>(); });
GLOMPER_REGISTER_MESSAGES(CheckPointController,
                          [](auto& m) { m.Method("EndAnimation", &CheckPointController::EndAnimation); });
GLOMPER_REGISTER_MESSAGES(WinPointController,
                          [](auto& m) { m.Method("EndAnimation", &WinPointController::EndAnimation); });

}  // namespace Tovelk::Glomper::Game::Controller
