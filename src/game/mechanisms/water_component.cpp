/*
 * Keeps the ball's water or air condition up to date through two hooks on the buoyancy controller,
 * and makes a splash on entry. The pre-handler sets the ball to AIR and the body handler sets it
 * back to WATER, so the pre-handler must run first or a ball in water would end as AIR.
 */
#include "game/mechanisms/water_component.h"

#include "game/actors/player.h"
#include "game/core/level_manager.h"
#include "game/core/sound_pool.h"
#include "platform/audio/audio.h"
#include "platform/toolkit/animated_sprite.h"

using Tovelk::Game::Model::Player;
using Tovelk::Glomper::Game::Manager::LevelManager;
using Tovelk::Glomper::Game::Type::PlayerCondition;

void WaterComponent::SetHooks(engine::BuoyancyController& c) {
    // Both hooks capture this, so the component must outlive the controller's use of them.
    c.preHandler = [this] { preHandlerBodyInWater(); };
    c.handlerBody = [this](b2Body* b) { handlerBodyInWater(b); };
}

void WaterComponent::preHandlerBodyInWater() {
    LevelManager* lm = LevelManager::Instance();
    Player* p = lm ? lm->player : nullptr;
    // Only the water the ball was last in may reset it, so a second pool does not undo the first
    // one's WATER.
    if (p && p->water == &gameObject()) p->condition = PlayerCondition::AIR;
}

void WaterComponent::handlerBodyInWater(b2Body* body) {
    LevelManager* lm = LevelManager::Instance();
    Player* p = lm ? lm->player : nullptr;
    if (!p || !p->fsBody || !p->fsBody->IsAlive() || !body || p->fsBody->ExistingBody() != body) return;
    // A non-empty tag blocks the splash; the tag is set at the end of this block, so later calls
    // skip it until the tag is cleared.
    if (engine::UserTag(body).empty()) {
        auto* audio = engine::AudioHelper::Instance();
        auto* pool = Tovelk::Glomper::Game::Manager::SoundPool::Instance();
        if (audio && pool) audio->PlayOneShot(pool->splash, 1);
        if (splashTemplate) {
            engine::SceneObject* copy = engine::SceneObject::Instantiate(*splashTemplate);
            copy->SetActive(true);
            // Water at y 2 with EndPoint.y 1 puts the splash at 2.7.
            copy->transform().SetPosition(
                engine::Vec3{body->GetPosition().x, transform().position().y + EndPoint.y - 0.3f, 0});
            if (auto* anim = copy->GetComponent<engine::AnimatedSprite>()) {
                engine::Ref<engine::SceneObject> ref(copy);
                anim->AnimationCompleted = [this, ref](engine::AnimatedSprite*,
                                                       const engine::AnimationClip*) {
                    StartRoutine(DestroyLater(ref, 0.1f));
                };
                anim->Play();
            }
        }
        engine::SetUserTag(body, "water");
    }
    p->condition = PlayerCondition::WATER;
    p->water = &gameObject();
}

engine::Routine WaterComponent::DestroyLater(engine::Ref<engine::SceneObject> o, float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The copy may have gone during the wait, so the Ref is tested first.
    if (o) engine::SceneObject::Destroy(o.get());
}

GLOMPER_REGISTER_COMPONENT(WaterComponent, [](auto& t) {
    t.template Base<engine::BuoyancyAreaComponent>().Field("splashTemplate", &WaterComponent::splashTemplate);
});
