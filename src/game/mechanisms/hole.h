#pragma once
// A hole: while the ball touches it, it falls (and dies shortly after).
#include "game/mechanisms/base_object.h"

namespace Tovelk::Game::Model {

class Hole : public BaseObject {
    GLOMPER_COMPONENT(Hole)
  public:
    void Update() override;
};

}  // namespace Tovelk::Game::Model
