/*
 * Puts a fire ball out on request and answers point tests against its collider. Nothing here
 * watches for contacts: Kill and HitTest2 act when called, and live makes sure that only the first
 * Kill after Start has an effect.
 */
#include "game/actors/fire_ball_controller.h"

#include "game/core/sound_pool.h"
#include "platform/audio/audio.h"
#include "platform/physics/colliders.h"
#include "platform/toolkit/animated_sprite.h"

namespace Tovelk::Glomper::Game::Controller {

void FireBallController::Start() {
    BaseController::Start();
    live = true;
}

void FireBallController::Kill() {
    if (!live) return;
    live = false;
    auto* pool = Manager::SoundPool::Instance();
    if (audioHelper && pool) audioHelper->PlayOneShot(pool->helDeath, 1);
    // The body is looked up first because its position places the animation, and the component
    // that holds it is destroyed further down.
    b2Body* body = fsBody ? fsBody->ExistingBody() : nullptr;
    if (fireOutAnimator) {
        engine::Transform& t = fireOutAnimator->transform();
        engine::Vec3 at = t.position();
        // Without a body the animation plays where it already stands.
        if (body) at = {body->GetPosition().x, body->GetPosition().y, at.z};
        t.SetPosition(at);
        if (!fireOutAnimator->Playing()) fireOutAnimator->Play();
    }
    if (fsBody) {
        // The owner has to be saved before Destroy, as it is reached through fsBody. The object
        // switched off is the one holding the body, which need not be this component's own.
        engine::SceneObject* owner = &fsBody->gameObject();
        engine::SceneObject::Destroy(fsBody);
        fsBody = nullptr;
        owner->SetActive(false);
    }
}

// The test ignores z and does not look at live, so a caller who cares whether the fire still burns
// must check that as well.
bool FireBallController::HitTest2(engine::Vec3 position) const {
    return collider && collider->OverlapPoint({position.x, position.y});
}

// A loaded live value is replaced by true in Start.
GLOMPER_REGISTER_COMPONENT(FireBallController, [](auto& t) {
    t.template Base<BaseController>()
        .Field("live", &FireBallController::live)
        .Field("collider", &FireBallController::collider)
        .Field("fireOutAnimator", &FireBallController::fireOutAnimator);
});

}  // namespace Tovelk::Glomper::Game::Controller
