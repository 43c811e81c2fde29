#pragma once
// A pulley load: its wheels turn while it moves up or down.
#include <vector>

#include "game/mechanisms/base_object.h"

namespace Tovelk::Game::Model {

class Pulley : public BaseObject {
    GLOMPER_COMPONENT(Pulley)
  public:
    static constexpr float MOVING_SPEED = 0.1f;
    std::vector<engine::SceneObject*> wheels;

    void Update() override;
};

}  // namespace Tovelk::Game::Model
