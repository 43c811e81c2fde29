#include "game/actors/fire_ball.h"

#include "game/core/level_effects.h"
#include "game/core/sound_pool.h"
#include "game/mechanisms/player_contacts.h"
#include "game/resources/observers.h"
#include "platform/audio/audio.h"

namespace Tovelk::Game::Model {

void FireBall::Start() {
    if (existedBody) Init();
}

void FireBall::Init() {
    BaseObject::Init();
    isLive = true;
}

void FireBall::Update() {
    if (!fsBody) return;
    ForEachPlayerContact(fsBody->ExistingBody(), [](Player* p) { p->Kill(); });
    // A moving fire leaves embers along its way, so the path it takes shows behind it.
    const engine::Vec3 p = transform().position();
    const engine::Vec2 at{p.x, p.y};
    if (!isLive) return;
    if (!trailStarted_ || engine::Vec2::Distance(at, lastEmber_) > 0.35f) {
        // A jump (a restart) starts the trail afresh rather than drawing it across.
        if (trailStarted_ && engine::Vec2::Distance(at, lastEmber_) < 2.0f)
            Glomper::Game::Manager::LevelEffects::Get()->Embers(at);
        lastEmber_ = at;
        trailStarted_ = true;
    }
}

void FireBall::Restart() {
    // Put out in the last attempt: the object was switched off with its body.
    gameObject().SetActive(true);
    // An animation left from the last attempt is cut short, so Kill finds it idle and can play it
    // again.
    if (deathAnimator) deathAnimator->StopAndResetFrame();
    BaseObject::Restart();
}

void FireBall::Kill() {
    if (!isLive) return;
    isLive = false;
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = Glomper::Game::Manager::SoundPool::Instance();
    if (audio && pool) audio->PlayOneShot(pool->helDeath, 1);
    if (deathAnimator) {
        engine::Vec3 at = transform().position();
        // The body's position is preferred to the transform's, and it must be read before
        // RemoveFsBody.
        if (fsBody && fsBody->ExistingBody()) {
            b2Vec2 p = fsBody->ExistingBody()->GetPosition();
            at.x = p.x;
            at.y = p.y;
        }
        engine::Transform& t = deathAnimator->transform();
        t.SetPosition({at.x, at.y, t.position().z});
        if (!deathAnimator->Playing()) deathAnimator->Play();
    }
    RemoveFsBody();
    gameObject().SetActive(false);
}

GLOMPER_REGISTER_COMPONENT(FireBall, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("deathAnimator", &FireBall::deathAnimator)
        .Field("isLive", &FireBall::isLive);
});

}  // namespace Tovelk::Game::Model
