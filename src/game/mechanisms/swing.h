#pragma once
// A swing: a body that turns about its joint and settles, its turning damped.
#include "game/mechanisms/base_object.h"

namespace Tovelk::Game::Model {

class Swing : public BaseObject {
    GLOMPER_COMPONENT(Swing)
  public:
    static constexpr float ANGULAR_DAMPING = 2;
    void Init() override;
};

}  // namespace Tovelk::Game::Model
