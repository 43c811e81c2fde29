#pragma once
// The boss of the controller-family duel: a sprite ball steered by the level script through its flags.
// It carries the arena's fences while it lives, and its body goes when its death animation ends.
#include "game/actors/sprite_ball_controller.h"

namespace Tovelk::Glomper::Game::Controller {

class BossController : public SpriteBallController {
    GLOMPER_COMPONENT(BossController)
  public:
    static inline float LAND_STOP_K = 0.8f;
    // Steering, set by the level before every physics step and cleared by it.
    using SpriteBallController::jump;
    using SpriteBallController::left;
    using SpriteBallController::right;
    engine::SceneObject* refFences = nullptr;

    void TurnFences(bool isOn);
    std::string Validate() const override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  protected:
    // The boss's jump button in water lifts it a little.
    engine::Vec2 WaterJumpForce() const override { return {0, 0.15f * WATER_FY}; }
    std::function<void(engine::AnimatedSprite*, const engine::AnimationClip*)> DeathCompleted() override;
    void OnDeath() override { TurnFences(false); }
};

}  // namespace Tovelk::Glomper::Game::Controller
