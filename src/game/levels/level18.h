#pragma once
// Level 18 (controller family): every physics step the helicopter stands on one of the three spikes,
// it loses health; the levers swing heavily (angular damping 2).
#include "game/levels/level_base.h"

namespace Tovelk::Glomper::Game::Controller {
class HelicopterController;
class LeverController;
}  // namespace Tovelk::Glomper::Game::Controller

namespace Tovelk::Glomper::Game::Level {

class Level18 : public LevelBase {
    GLOMPER_COMPONENT(Level18)
  public:
    int rangeDecrease = 3;
    Controller::HelicopterController* helicopter = nullptr;
    engine::SceneObject* killer1 = nullptr;
    engine::SceneObject* killer2 = nullptr;
    engine::SceneObject* killer3 = nullptr;
    Controller::LeverController* lever1 = nullptr;
    Controller::LeverController* lever2 = nullptr;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Tovelk::Glomper::Game::Level
