/*
 * Copies the swing body's angle to the flag's body after each base update and leaves the flag's
 * position alone. Nothing is turned until both objects have a body.
 */
#include "game/levels/level13.h"

#include "game/mechanisms/base_object.h"

namespace Tovelk::Glomper::Game::Level {

void Level13::Update() {
    LevelBase::Update();
    if (!swing || !winPoint || !swing->fsBody || !winPoint->fsBody) return;
    b2Body* swingBody = swing->fsBody->ExistingBody();
    b2Body* flagBody = winPoint->fsBody->ExistingBody();
    if (!swingBody || !flagBody) return;
    flagBody->SetTransform(flagBody->GetPosition(), swingBody->GetAngle());
}

GLOMPER_REGISTER_COMPONENT(Level13, [](auto& t) {
    t.template Base<LevelBase>().Field("swing", &Level13::swing).Field("winPoint", &Level13::winPoint);
});

}  // namespace Tovelk::Glomper::Game::Level
