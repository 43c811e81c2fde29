#pragma once
// A fire ball races the player to the goal: if it reaches the flag first, the flag burns and no longer
// wins; a flag the player has reached puts the fire out.
#include "game/levels/level_base.h"

namespace Tovelk::Game::Model {
class FireBall;
class WinPoint;
}  // namespace Tovelk::Game::Model
namespace Tovelk::Glomper::Game::Controller {
class TimerCountController;
}

namespace Tovelk::Glomper::Game::Level {

class Level19 : public LevelBase {
    GLOMPER_COMPONENT(Level19)
  public:
    Tovelk::Game::Model::FireBall* fireBall = nullptr;
    Tovelk::Game::Model::WinPoint* winPoint = nullptr;
    Controller::TimerCountController* timerCountController = nullptr;

    // No joint drawing in this level.
    void Update() override;
    engine::Routine MoreRestart() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;
};

}  // namespace Tovelk::Glomper::Game::Level
