#pragma once
// Keep spring pictures on the moving bodies they belong to.
#include "platform/scene/registry.h"

namespace Tovelk::Glomper::Game::Controller {

// Puts `linearSpring` at the body object's position and turns `spring` with it.
class SpringTruckController : public engine::Component {
    GLOMPER_COMPONENT(SpringTruckController)
  public:
    engine::SceneObject* baseObject = nullptr;
    engine::SceneObject* linearSpring = nullptr;
    engine::SceneObject* spring = nullptr;
    void Update() override;
};

// Puts `springObject` at the body object's position.
class AirMoveSpring : public engine::Component {
    GLOMPER_COMPONENT(AirMoveSpring)
  public:
    engine::SceneObject* baseObject = nullptr;
    engine::SceneObject* springObject = nullptr;
    void Update() override;
};

}  // namespace Tovelk::Glomper::Game::Controller
