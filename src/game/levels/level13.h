#pragma once
// The goal flag rides a swing: every frame the flag's body takes the swing's rotation, so it stands upright
// on the seat however the swing sways.
#include "game/levels/level_base.h"

namespace Tovelk::Game::Model {
class BaseObject;
}

namespace Tovelk::Glomper::Game::Level {

class Level13 : public LevelBase {
    GLOMPER_COMPONENT(Level13)
  public:
    Tovelk::Game::Model::BaseObject* swing = nullptr;
    Tovelk::Game::Model::BaseObject* winPoint = nullptr;

    void Update() override;
};

}  // namespace Tovelk::Glomper::Game::Level
