/*
 * Sets up bodies at the start and again after a restart, with no per-frame work of its own.
 * DampLevers serves both occasions, because damping belongs to the body and is lost when that is
 * rebuilt.
 */
#include "game/levels/level18_new.h"

#include "game/mechanisms/lever.h"
#include "platform/physics/body_component.h"

namespace Tovelk::Glomper::Game::Level {

namespace {
b2Body* BodyOf(const Tovelk::Game::Model::BaseObject* o) {
    return o && o->fsBody ? o->fsBody->ExistingBody() : nullptr;
}
}  // namespace

void Level18New::DampLevers() {
    for (auto* lever : {lever1, lever2})
        if (b2Body* b = BodyOf(lever)) b->SetAngularDamping(LEVER_DAMPING);
}

void Level18New::Start() {
    LevelBase::Start();
    DampLevers();
}

engine::Routine Level18New::MoreRestart() {
    // The levers' and the door's bodies were just rebuilt from their scene settings.
    DampLevers();
    // A sensor still reports contacts but blocks nothing, so the helicopter can pass.
    if (b2Body* door = BodyOf(doorHelicopterObj)) engine::SetBodySensor(door, true);
    co_await engine::WaitFrame{};
}

GLOMPER_REGISTER_COMPONENT(Level18New, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("doorHelicopterObj", &Level18New::doorHelicopterObj)
        .Field("lever1", &Level18New::lever1)
        .Field("lever2", &Level18New::lever2);
});

}  // namespace Tovelk::Glomper::Game::Level
