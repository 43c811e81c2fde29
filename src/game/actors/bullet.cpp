/*
 * Runs a projectile from its first contact to its removal. Init arms the body with gravity, sensor
 * mode and a contact handler; the handler lets contacts pass until one stops the projectile, then
 * usedUp blocks the rest. A shot is destroyed there and then, while a stone is only switched off
 * and waits for its explosion's completion callback to destroy it. handlerBody and handlerId
 * record where the handler sits, so Init and RemoveFsBody can take it off again.
 */
#include "game/actors/bullet.h"

#include "game/actors/bullet_remover.h"
#include "game/actors/player.h"
#include "game/core/sound_pool.h"
#include "game/mechanisms/platform.h"
#include "game/resources/observers.h"
#include "platform/audio/audio.h"
#include "platform/physics/body_data.h"

namespace Tovelk::Game::Model {

namespace {

void PlayClip(engine::AudioClip Glomper::Game::Manager::SoundPool::*clip) {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = Glomper::Game::Manager::SoundPool::Instance();
    if (audio && pool) audio->PlayOneShot(pool->*clip, 1);
}

}  // namespace

void Bullet::Start() {
    if (existedBody) Init();
    if (explosionAnimator)
        explosionAnimator->SetAnimationComplete(
            [this](engine::AnimatedSprite* a, const engine::AnimationClip* c) { AnimationCompleted(a, c); });
}

void Bullet::Init() {
    BaseObject::Init();
    if (!fsBody) return;
    b2Body* body = fsBody->PhysicsBody();
    if (!body) return;
    body->SetGravityScale(typeBullet == STONE ? 1.0f : 0.0f);
    engine::SetBodySensor(body, true);
    // handlerBody is still set only when Init repeats without RemoveFsBody in between; the old
    // handler goes first so that one body does not carry two.
    if (handlerBody) engine::RemoveCollisionHandler(handlerBody, handlerId);
    handlerBody = body;
    handlerId = engine::AddCollisionHandler(
        body, [this](b2Fixture* a, b2Fixture* b, b2Contact* c) { return PhysicsBody_OnCollision(a, b, c); });
    usedUp = false;
}

void Bullet::RemoveFsBody() {
    // The handler is taken off only if the current body is the one it was put on; handlerId means
    // nothing on a replaced body.
    if (handlerBody && fsBody && fsBody->ExistingBody() == handlerBody)
        engine::RemoveCollisionHandler(handlerBody, handlerId);
    handlerBody = nullptr;
    handlerId = -1;
    BaseObject::RemoveFsBody();
}

bool Bullet::PhysicsBody_OnCollision(b2Fixture*, b2Fixture* fixtureB, b2Contact*) {
    if (usedUp) return false;
    b2Body* other = fixtureB ? fixtureB->GetBody() : nullptr;
    engine::Object* data = other ? engine::UserData(other) : nullptr;
    Player* ball = dynamic_cast<Player*>(data);
    // Casting null data gives null, so a body without user data never stops the projectile.
    const bool stops = ball || dynamic_cast<BulletRemover*>(data) || dynamic_cast<Platform*>(data);
    if (!stops) return true;
    usedUp = true;

    if (typeBullet == STONE) {
        PlayClip(&Glomper::Game::Manager::SoundPool::helDeath);
        if (explosionAnimator) {
            // Read before RemoveFsBody below takes the body away; the explosion keeps its own z.
            b2Vec2 p = fsBody && fsBody->ExistingBody()
                           ? fsBody->ExistingBody()->GetPosition()
                           : b2Vec2{transform().position().x, transform().position().y};
            engine::Transform& t = explosionAnimator->transform();
            t.SetPosition({p.x, p.y, t.position().z});
            explosionAnimator->Play();
        }
        if (fsBody) fsBody->gameObject().SetActive(false);
    }
    RemoveFsBody();
    if (ball) {
        // With the default values a ball at 50 drops to 41 from a shot and to 38 from a stone.
        ball->health -= typeBullet == STONE ? DECREASE_HEALTH_SKIN_2 : DECREASE_HEALTH_SKIN_1;
        PlayClip(&Glomper::Game::Manager::SoundPool::black_win);
    }
    if (typeBullet == SHOT) engine::SceneObject::Destroy(&gameObject());
    return false;
}

void Bullet::AnimationCompleted(engine::AnimatedSprite*, const engine::AnimationClip*) {
    if (explosionAnimator) explosionAnimator->SetAnimationComplete(nullptr);
    // The stone and its explosion are built as one group; a lone stone goes by itself.
    engine::SceneObject* group = gameObject().parent();
    engine::SceneObject::Destroy(group ? group : &gameObject());
}

GLOMPER_REGISTER_COMPONENT(Bullet, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("DECREASE_HEALTH_SKIN_1", &Bullet::DECREASE_HEALTH_SKIN_1)
        .Field("DECREASE_HEALTH_SKIN_2", &Bullet::DECREASE_HEALTH_SKIN_2)
        .Field("typeBullet", &Bullet::typeBullet)
        .Field("explosionAnimator", &Bullet::explosionAnimator);
});

}  // namespace Tovelk::Game::Model
