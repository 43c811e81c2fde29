#pragma once
// A presser on a prismatic joint: pushed down past -0.1 it is pressed, back above -0.01 released. It tells
// its handlers the state every frame and brakes the ball that stands on it.
#include "game/mechanisms/button.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Game::Model {

class Presser : public Button {
    GLOMPER_COMPONENT(Presser)
  public:
    static constexpr float RELEASE_TRANSLATION = -0.01f;
    static constexpr float PRESS_TRANSLATION = -0.1f;

    engine::PrismaticJointComponent* prismaticJointComponent = nullptr;

    void Start() override;
    void Update() override;
    void Restart() override { Button::Restart(); }
    std::string Validate() const override;
};

}  // namespace Tovelk::Game::Model
