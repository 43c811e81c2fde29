/*
 * Breaks two kinds of ground once, on the ball's touch, with a sound and an animation. The
 * cracking floor polls a hit test each frame, while the vanishing one polls body contact each
 * physics step. Each has a flag that blocks a second break until Restore clears it.
 */
#include "game/mechanisms/crack_controller.h"

#include "game/actors/player_controller.h"
#include "game/core/level_manager.h"
#include "game/core/sound_pool.h"
#include "platform/toolkit/animated_sprite.h"

namespace Tovelk::Glomper::Game::Controller {

namespace {
// The clip is a pointer to a SoundPool member, so it is read from the pool only after the pool is
// known to exist.
void PlayBreak(engine::AudioHelper* audio, engine::AudioClip Manager::SoundPool::*clip) {
    auto* pool = Manager::SoundPool::Instance();
    if (audio && pool) audio->PlayOneShot(pool->*clip, 1);
}
}  // namespace

void CrackController::Start() {
    animator = GetComponent<engine::AnimatedSprite>();
    BaseController::Start();
}

void CrackController::Update() {
    // Without an animated sprite this floor does not crack at all, whereas the vanishing floor
    // below needs its body and treats the animation as optional.
    if (isCracked || !animator) return;
    PlayerController* ball = PlayerController::OfLevel();
    if (!ball || !ball->HitTest(&gameObject())) return;
    PlayBreak(audioHelper, &Manager::SoundPool::crack);
    isCracked = true;
    animator->Play();
}

void DisappearController::Start() {
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    BaseController::Start();
    animator = GetComponent<engine::AnimatedSprite>();
}

void DisappearController::FixedUpdate() {
    if (isDisapear || !fsBody) return;
    b2Body* own = fsBody->ExistingBody();
    if (!own || !Manager::LevelManager::Touch(PlayerController::LevelBallBody(), own)) return;
    PlayBreak(audioHelper, &Manager::SoundPool::disappear);
    isDisapear = true;
    // Box2D keeps the fixtures of a disabled body, so Restore only has to enable it again.
    own->SetEnabled(false);
    if (animator) animator->Play();
}

void CrackController::Restore() {
    isCracked = false;
    if (animator) animator->StopAndResetFrame();
}

void DisappearController::Restore() {
    isDisapear = false;
    if (fsBody)
        if (b2Body* own = fsBody->ExistingBody()) own->SetEnabled(true);
    if (animator) animator->StopAndResetFrame();
}

GLOMPER_REGISTER_COMPONENT(CrackController, [](auto& t) {
    t.template Base<BaseController>().Field("isCracked", &CrackController::isCracked);
});
GLOMPER_REGISTER_COMPONENT(DisappearController, [](auto& t) {
    t.template Base<BaseController>().Field("isDisapear", &DisappearController::isDisapear);
});

}  // namespace Tovelk::Glomper::Game::Controller
