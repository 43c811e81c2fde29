#pragma once
// The base of the controller family: its body component is set in the scene; it moves the first fixture
// onto the local centre, remembers the body's pose when the scene starts, and can stop the body and put it
// back to that pose.
#include <box2d/box2d.h>

#include "platform/physics/body_component.h"
#include "platform/scene/registry.h"

namespace engine {
class AudioHelper;
}

namespace Tovelk::Glomper::Game::Controller {

class BaseController : public engine::Component {
    GLOMPER_COMPONENT(BaseController)
  public:
    engine::PhysicsBodyComponent* fsBody = nullptr;
    engine::SceneObject* localCenter = nullptr;

    void Start() override;
    virtual void Reset();
    virtual void StopImmediately();

    b2Vec2 InitPosition() const { return initPosition; }
    float InitRotate() const { return initRotate; }

  protected:
    b2Vec2 initPosition{0, 0};
    float initRotate = 0;
    engine::AudioHelper* audioHelper = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Controller
