#pragma once
// Spikes: the ball dies at the first touch.
#include "game/mechanisms/base_object.h"

namespace Tovelk::Game::Model {

class Spike : public BaseObject {
    GLOMPER_COMPONENT(Spike)
  public:
    void Update() override;
};

}  // namespace Tovelk::Game::Model
