/*
 * Turns the beard once the player has touched it. Update looks for a player contact on the beard's
 * current body and latches it in isTouchBeard, which then drives both the beard's angular velocity
 * and the platform's state. The flag outlives the contact, so rolling off does not stop the
 * motion; only MoreRestart clears it.
 */
#include "game/levels/level10.h"

#include "game/core/clamp_utility.h"
#include "game/mechanisms/base_object.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/player_contacts.h"

namespace Tovelk::Glomper::Game::Level {

void Level10::Start() {
    LevelBase::Start();
    levelBase = dynamic_cast<LevelBase*>(Manager::LevelManager::Instance());
}

void Level10::Update() {
    LevelBase::Update();
    // The beard's body is rebuilt on restart: take the current one every frame.
    beardBody = refBeard && refBeard->fsBody ? refBeard->fsBody->ExistingBody() : nullptr;
    if (!beardBody) return;
    Tovelk::Game::Model::ForEachPlayerContact(beardBody, [this](auto*) { isTouchBeard = true; });
    float angularVelocity = 0;
    // Tested anew each frame: at -19 degrees the beard still turns, at -20 the velocity stays 0
    // and holds it there.
    if (isTouchBeard && Utils::ClampUtility::ClampDegree(refBeard->transform().eulerZ()) > STOP_ANGLE)
        angularVelocity = BEND_SPEED;
    beardBody->SetAngularVelocity(angularVelocity);
    if (refPlatformBeard) refPlatformBeard->state = isTouchBeard;
}

engine::Routine Level10::MoreRestart() {
    isTouchBeard = false;
    co_await engine::WaitFrame{};
}

void Level10::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    root["level"]["isTouchBeard"] = isTouchBeard;
}

GLOMPER_REGISTER_COMPONENT(Level10, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("refBeard", &Level10::refBeard)
        .Field("refPlatformBeard", &Level10::refPlatformBeard);
});

}  // namespace Tovelk::Glomper::Game::Level
