/*
 * Handles the end of flight for two projectiles that share Arm, TagOf and HurtBall. Start arms the
 * body through a BodyHook, and later contacts arrive at PhysicsBody_OnCollision, where the other
 * body's tag decides between passing on and stopping. The first stop sets usedUp_, which mutes
 * later contacts. The shot destroys its object at once; the stone loses its body, goes inactive
 * and is destroyed when its explosion ends. Both release the hook in OnDestroy, because the
 * handler captures a raw pointer to the projectile.
 */
#include "game/actors/bullet_controller.h"

#include "game/actors/player_controller.h"
#include "game/levels/level20.h"
#include "game/mechanisms/mechanism_sounds.h"
#include "platform/physics/body_data.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/animated_sprite.h"

namespace Tovelk::Glomper::Game::Controller {

namespace {
using Tovelk::Game::Model::PlayMechanismOneShot;

// Makes the projectile's body a sensor with the given gravity and hooks its collision handler.
template <typename Self>
void Arm(Self* self, float gravity, BodyHook& hook) {
    hook.Hook(self->fsBody, [self](b2Fixture* a, b2Fixture* b, b2Contact* c) {
        return self->PhysicsBody_OnCollision(a, b, c);
    });
    // Without a body there is nothing to arm: gravity scale and sensor mode are left alone and
    // Start goes on.
    if (!hook.body) return;
    hook.body->SetGravityScale(gravity);
    engine::SetBodySensor(hook.body, true);
}

const std::string& TagOf(b2Fixture* f) {
    // Static, so the returned reference stays valid when there is no fixture.
    static const std::string none;
    return f ? engine::UserTag(f->GetBody()) : none;
}

// The ball hit by a projectile loses `damage` health.
void HurtBall(float damage) {
    // The sound plays even when there is no ball to hurt.
    if (PlayerController* ball = PlayerController::OfLevel()) ball->health -= damage;
    PlayMechanismOneShot(&Manager::SoundPool::black_win);
}
}  // namespace

void BulletController::Start() {
    // Looked up before Arm, which hooks the body of this component.
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    BaseController::Start();
    lastContacts.clear();
    Arm(this, 0, hook_);
}

void BulletController::OnDestroy() {
    hook_.Release();
}

bool BulletController::PhysicsBody_OnCollision(b2Fixture*, b2Fixture* other, b2Contact*) {
    // Used up by its first stop: contacts of the same step or the next ones before it is gone do nothing.
    if (usedUp_) return false;
    const std::string& tag = TagOf(other);
    if (tag != "Finish" && tag != "Respawn" && tag != "Player") return true;
    usedUp_ = true;
    engine::SceneObject::Destroy(&gameObject());
    if (tag == "Player") HurtBall(Level::Level20::DECREASE_HEALTH_SKIN_1);
    return false;
}

void Bullet2Controller::Start() {
    BaseController::Start();
    Arm(this, 1, hook_);
    // The explosion may outlive the stone: it holds the stone weakly.
    if (hook_.body && deathAnimator)
        deathAnimator->AnimationCompleted = [stone = engine::Ref<engine::SceneObject>(&gameObject())](
                                                engine::AnimatedSprite*, const engine::AnimationClip*) {
            if (stone) engine::SceneObject::Destroy(stone.get());
        };
}

void Bullet2Controller::OnDestroy() {
    hook_.Release();
}

bool Bullet2Controller::PhysicsBody_OnCollision(b2Fixture* own, b2Fixture* other, b2Contact*) {
    if (usedUp_) return false;
    const std::string& tag = TagOf(other);
    if (tag != "Respawn" && tag != "Player") return true;
    usedUp_ = true;
    PlayMechanismOneShot(&Manager::SoundPool::helDeath);
    if (deathAnimator) {
        engine::Transform& t = deathAnimator->transform();
        // Taken from the fixture's own body while it still exists; the block below destroys its
        // component.
        b2Vec2 p = own->GetBody()->GetPosition();
        t.SetPosition(engine::Vec3{p.x, p.y, t.position().z});
        deathAnimator->Play();
    }
    if (fsBody) {
        // Order matters: the hook is released while the body component still exists, and the owner
        // is fetched through fsBody before that is destroyed and cleared.
        hook_.Release();
        engine::SceneObject* owner = &fsBody->gameObject();
        engine::SceneObject::Destroy(fsBody);
        fsBody = nullptr;
        owner->SetActive(false);
    }
    if (tag == "Player") HurtBall(Level::Level20::DECREASE_HEALTH_SKIN_2);
    return false;
}

GLOMPER_REGISTER_COMPONENT(BulletController, [](auto& t) { t.template Base<BaseController>(); });
GLOMPER_REGISTER_COMPONENT(Bullet2Controller, [](auto& t) {
    t.template Base<BaseController>().Field("deathAnimator", &Bullet2Controller::deathAnimator);
});

}  // namespace Tovelk::Glomper::Game::Controller
