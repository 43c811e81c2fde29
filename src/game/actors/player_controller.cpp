/*
 * Samples the virtual pad and buttons once a frame into the steering flags that the next physics
 * step hands to the shared movement, dumps the level ball's state, and gives static access to that
 * ball and its body.
 */
#include "game/actors/player_controller.h"

#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "platform/input/input.h"

namespace Tovelk::Glomper::Game::Controller {

void PlayerController::Update() {
    CheckInput();
}

void PlayerController::CheckInput() {
    if (stepped_) {
        left = right = down = jump = false;
        stepped_ = false;
    }
    // The clear above runs first, so a ball that has lost control coasts with no keys held once a
    // step has used its last reading.
    if (!control || !Manager::GameManager::BallTakesInput()) return;
    if (const auto* pad = engine::Input::GetDpad("dpad")) {
        left = pad->left;
        right = pad->right;
    }
    const auto* a = engine::Input::GetButton("A");
    const auto* b = engine::Input::GetButton("B");
    // The old value is kept in the OR because a press may still be waiting for a step; left and
    // right simply take the newest pad reading.
    jump = jump || (a && a->pressed);
    down = down || (b && b->pressed);
}

void PlayerController::OnDumpState(nlohmann::ordered_json& root) const {
    // The duel's captive is a ball of this class too: only the level's ball is "the ball".
    auto* level = Manager::LevelManager::Instance();
    if (!level || level->playerController != this) return;
    engine::Vec3 p = transform().position();
    root["ball"] = {{"x", p.x},
                    {"y", p.y},
                    {"state", Type::ToString(state)},
                    {"condition", Type::ToString(condition)},
                    {"health", health},
                    {"control", control},
                    {"live", live}};
}

PlayerController* PlayerController::OfLevel() {
    auto* level = Manager::LevelManager::Instance();
    return level ? level->playerController : nullptr;
}

// The body is looked up in Start, so this is also null for a ball that has not started yet.
b2Body* PlayerController::LevelBallBody() {
    PlayerController* ball = OfLevel();
    return ball ? ball->body : nullptr;
}

GLOMPER_REGISTER_COMPONENT(PlayerController, [](auto& t) { t.template Base<SpriteBallController>(); });

}  // namespace Tovelk::Glomper::Game::Controller
