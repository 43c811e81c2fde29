/*
 * Keeps track of the current level object and answers contact questions by walking the physics
 * world's contact list. The three queries differ only in the test they pass to AnyContact, which
 * stops at the first match and answers false when there is no current world. Nothing is cached, so
 * an answer describes the contact list at the moment of the call.
 */
#include "game/core/level_manager.h"

#include "game/actors/player.h"
#include "game/actors/player_controller.h"
#include "platform/physics/physics_world.h"

namespace Tovelk::Glomper::Game::Manager {
namespace {
template <typename Match>
bool AnyContact(Match&& match) {
    engine::PhysicsWorld* w = engine::PhysicsWorld::Current();
    if (!w) return false;
    for (b2Contact* c = w->GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact as soon as the fixtures' bounding boxes overlap, so a listed pair
        // may not be touching yet, and a contact listener may have disabled it.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        if (match(c)) return true;
    }
    return false;
}
}  // namespace

LevelManager::~LevelManager() {
    if (_instance == this) _instance = nullptr;
}

void LevelManager::Awake() {
    _instance = this;
}

// Awake replaces the pointer without a check, so an older level object destroyed after a newer one
// woke must not clear it.
void LevelManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool LevelManager::Touch(b2Body* bodyA, b2Body* bodyB) {
    if (!bodyA || !bodyB) return false;
    return AnyContact([=](b2Contact* c) {
        b2Body* a = c->GetFixtureA()->GetBody();
        b2Body* b = c->GetFixtureB()->GetBody();
        return (a == bodyA && b == bodyB) || (a == bodyB && b == bodyA);
    });
}

bool LevelManager::Touch(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    if (!fixtureA || !fixtureB) return false;
    return AnyContact([=](b2Contact* c) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        return (a == fixtureA && b == fixtureB) || (a == fixtureB && b == fixtureA);
    });
}

bool LevelManager::IsTouching(b2Body* body) {
    if (!body) return false;
    return AnyContact([=](b2Contact* c) {
        return c->GetFixtureA()->GetBody() == body || c->GetFixtureB()->GetBody() == body;
    });
}

GLOMPER_REGISTER_COMPONENT(LevelManager, [](auto& t) {
    t.Field("playerController", &LevelManager::playerController).Field("player", &LevelManager::player);
});

}  // namespace Tovelk::Glomper::Game::Manager
