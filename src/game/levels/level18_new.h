#pragma once
// Level 18 (model family): the levers swing heavily (angular damping 2), and a restart leaves the
// helicopter's door open.
#include "game/levels/level_base.h"

namespace Tovelk::Game::Model {
class BaseObject;
class Lever;
}  // namespace Tovelk::Game::Model

namespace Tovelk::Glomper::Game::Level {

class Level18New : public LevelBase {
    GLOMPER_COMPONENT(Level18New)
  public:
    static constexpr float LEVER_DAMPING = 2;

    Tovelk::Game::Model::BaseObject* doorHelicopterObj = nullptr;
    Tovelk::Game::Model::Lever* lever1 = nullptr;
    Tovelk::Game::Model::Lever* lever2 = nullptr;

    void Start() override;
    engine::Routine MoreRestart() override;

  private:
    void DampLevers();
};

}  // namespace Tovelk::Glomper::Game::Level
