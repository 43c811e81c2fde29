/*
 * Switches both platforms on while the star count equals STARS_TO_RELEASE and switches them off
 * during a restart, where LevelBase::RestartAll waits for MoreRestart before it returns to play.
 */
#include "game/levels/level8.h"

#include "game/core/game_manager.h"
#include "game/mechanisms/platform.h"

namespace Tovelk::Glomper::Game::Level {

void Level8::Update() {
    if (isDrawJoint) DrawJoints();
    auto* gm = Manager::GameManager::Instance();
    if (!gm || gm->NumberStar() != STARS_TO_RELEASE) return;
    if (platform1) platform1->state = true;
    if (platform2) platform2->state = true;
}

engine::Routine Level8::MoreRestart() {
    co_await engine::WaitFrame{};
    if (platform1) platform1->state = false;
    if (platform2) platform2->state = false;
}

void Level8::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    // Both pointers are tested first, so an unset platform reads as not released.
    root["level"]["platformsReleased"] = platform1 && platform1->state && platform2 && platform2->state;
}

GLOMPER_REGISTER_COMPONENT(Level8, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("platform1", &Level8::platform1)
        .Field("platform2", &Level8::platform2);
});

}  // namespace Tovelk::Glomper::Game::Level
