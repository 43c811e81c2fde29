/*
 * Polls the level ball each frame and collects the star once, when the ball's hit test meets the
 * stand. The count goes up before the optional animation, and Untake makes the star collectable
 * again.
 */
#include "game/mechanisms/star_controller.h"

#include "game/actors/player_controller.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "game/mechanisms/mechanism_sounds.h"
#include "platform/toolkit/animator.h"

namespace Tovelk::Glomper::Game::Controller {

void StarController::Start() {
    animator = GetComponent<engine::Animator>();
    isTaken = false;
    levelBase = dynamic_cast<Level::LevelBase*>(Manager::LevelManager::Instance());
}

void StarController::Update() {
    if (isTaken) return;
    PlayerController* ball = PlayerController::OfLevel();
    if (!ball || !ball->HitTest(stand)) return;
    isTaken = true;
    if (auto* gm = Manager::GameManager::Instance()) gm->SetNumberStar(gm->NumberStar() + 1);
    // Without its animation a star still counts, silently and still standing.
    if (!animator) return;
    Tovelk::Game::Model::PlayMechanismOneShot(&Manager::SoundPool::star);
    if (stand) stand->SetActive(false);
    animator->SetBool("Take", true);
}

// Leaves the game's star count as it is; only the star's own flag and look are reset.
void StarController::Untake() {
    isTaken = false;
    if (stand) stand->SetActive(true);
    if (animator) animator->SetBool("Take", false);
}

void StarController::OnDumpState(nlohmann::ordered_json& root) const {
    // Keyed by object name, so two stars with the same name share one entry and the later write
    // wins.
    root["stars"][gameObject().name()] = isTaken;
}

GLOMPER_REGISTER_COMPONENT(StarController, [](auto& t) {
    t.template Base<BaseController>().Field("stand", &StarController::stand);
});

}  // namespace Tovelk::Glomper::Game::Controller
