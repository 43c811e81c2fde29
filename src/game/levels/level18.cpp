/*
 * Wears down a helicopter that touches spikes and makes two levers swing heavily. The damping is
 * set once at the start, while the spikes are tested in every physics step, so the loss grows with
 * the time spent on them.
 */
#include "game/levels/level18.h"

#include "game/actors/helicopter_controller.h"
#include "game/mechanisms/lever_controller.h"

namespace Tovelk::Glomper::Game::Level {

void Level18::Start() {
    LevelBase::Start();
    for (Controller::LeverController* lever : {lever1, lever2})
        if (lever && lever->fsBody)
            if (b2Body* b = lever->fsBody->PhysicsBody()) b->SetAngularDamping(2);
}

void Level18::FixedUpdate() {
    LevelBase::FixedUpdate();
    // A wreck wears no further: its health stays where the last hit left it.
    if (!helicopter || !helicopter->live || !killer1 || !killer2 || !killer3) return;
    // Spikes are tested one by one and their losses add up: touching two in a step with a loss of
    // 3 costs 6.
    for (engine::SceneObject* killer : {killer1, killer2, killer3})
        if (helicopter->HitTest2(killer))
            helicopter->SetHealth(helicopter->Health() - static_cast<float>(rangeDecrease));
}

GLOMPER_REGISTER_COMPONENT(Level18, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("rangeDecrease", &Level18::rangeDecrease)
        .Field("helicopter", &Level18::helicopter)
        .Field("killer1", &Level18::killer1)
        .Field("killer2", &Level18::killer2)
        .Field("killer3", &Level18::killer3)
        .Field("lever1", &Level18::lever1)
        .Field("lever2", &Level18::lever2);
});

}  // namespace Tovelk::Glomper::Game::Level
