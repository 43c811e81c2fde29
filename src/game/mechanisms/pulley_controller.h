#pragma once
// The controller family's pulley load: its wheels turn while it moves up or down.
#include <vector>

#include "game/mechanisms/base_controller.h"

namespace Tovelk::Glomper::Game::Controller {

class PulleyController : public BaseController {
    GLOMPER_COMPONENT(PulleyController)
  public:
    std::vector<engine::SceneObject*> wheels;
    void Update() override;
};

class SwingController : public BaseController {
    GLOMPER_COMPONENT(SwingController)
  public:
    void Start() override;
};

// Only moves its first fixture onto the local centre.
class OffsetFixtureController : public BaseController {
    GLOMPER_COMPONENT(OffsetFixtureController)
  public:
    void Start() override;
};

}  // namespace Tovelk::Glomper::Game::Controller
