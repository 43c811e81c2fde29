#include "game/mechanisms/hide_land_controller.h"

#include <algorithm>
#include <cmath>

#include "game/actors/player_controller.h"
#include "game/core/level_manager.h"
#include "game/mechanisms/mechanism_sounds.h"
#include "platform/toolkit/sprite.h"

namespace Tovelk::Glomper::Game::Controller {

void HideLandController::Start() {
    shape = GetComponent<engine::BaseSprite>();
    if (shape) color = shape->color;
    if (fsBody) engine::SetBodySensor(fsBody->PhysicsBody(), true);
}

void HideLandController::FixedUpdate() {
    if (fsBody) {
        const bool touch =
            Manager::LevelManager::Touch(fsBody->ExistingBody(), PlayerController::LevelBallBody());
        // Only the moment it starts to fade makes a sound.
        if (touch && isVisible) Tovelk::Game::Model::PlayMechanismOneShot(&Manager::SoundPool::hideLand);
        isVisible = !touch;
    }
    // Counted in whole steps of 0.05, so a fade ends exactly on its twentieth step.
    const int full = static_cast<int>(std::lround(1 / ALPHA_STEP));
    const int steps = static_cast<int>(std::lround(color.a / ALPHA_STEP)) + (isVisible ? 1 : -1);
    color.a = static_cast<float>(std::clamp(steps, 0, full)) * ALPHA_STEP;
    if (shape) shape->SetColor(color);
}

GLOMPER_REGISTER_COMPONENT(HideLandController, [](auto& t) {
    t.template Base<BaseController>().Field("isVisible", &HideLandController::isVisible);
});

}  // namespace Tovelk::Glomper::Game::Controller
