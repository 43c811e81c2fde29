#include "game/mechanisms/hide_land_controller.h"

#include <algorithm>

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
        const bool touch = Manager::LevelManager::Touch(fsBody->ExistingBody(), PlayerController::LevelBallBody());
        // Only the moment it starts to fade makes a sound.
        if (touch && isVisible) Tovelk::Game::Model::PlayMechanismOneShot(&Manager::SoundPool::hideLand);
        isVisible = !touch;
    }
    float a = color.a + (isVisible ? ALPHA_STEP : -ALPHA_STEP);
    // Twenty steps of 0.05 leave float dust; snap it so a fade ends on its twentieth step.
    if (a < 1e-4f) a = 0;
    if (a > 1 - 1e-4f) a = 1;
    color.a = std::clamp(a, 0.0f, 1.0f);
    if (shape) shape->SetColor(color);
}

GLOMPER_REGISTER_COMPONENT(HideLandController, [](auto& t) {
    t.template Base<BaseController>().Field("isVisible", &HideLandController::isVisible);
});

}  // namespace Tovelk::Glomper::Game::Controller
