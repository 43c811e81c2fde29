/*
 * Stops the physics world in Start, lets it run again when the animation event calls
 * AnimationFinished, and then runs a tween on the word's alpha.
 */
#include "game/actors/fight_count_controller.h"

#include "platform/physics/physics_world.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/text_mesh.h"

namespace Tovelk::Glomper::Game::Controller {

void FightCountController::Start() {
    BaseController::Start();
    if (auto* w = engine::PhysicsWorld::Current()) w->SetStopped(true);
}

void FightCountController::AnimationFinished() {
    if (auto* w = engine::PhysicsWorld::Current()) w->SetStopped(false);
    // A repeated event drops the running fade first, so two tweens do not write the alpha at once.
    fade_.Cancel();
    SetWordAlpha(1);
    fade_ = engine::Tweens::Value(this, 1, 0, FADE_TIME).OnUpdate([this](float a) { SetWordAlpha(a); });
}

void FightCountController::SetWordAlpha(float a) {
    if (Fight) Fight->SetColor({1, 0, 0, a});
}

void FightCountController::OnDestroy() {
    // The tween's callback captures this, so it must not outlive the component.
    fade_.Cancel();
}

GLOMPER_REGISTER_COMPONENT(FightCountController, [](auto& t) {
    t.template Base<BaseController>().Field("Fight", &FightCountController::Fight);
});
GLOMPER_REGISTER_MESSAGES(FightCountController, [](auto& m) {
    m.Method("AnimationFinished", &FightCountController::AnimationFinished);
});

}  // namespace Tovelk::Glomper::Game::Controller
