#pragma once
// Background layers that move with a share of the camera's motion, so far scenery drifts slower.
#include "platform/scene/registry.h"

namespace Tovelk::Glomper::Game::Camera {

class ParallaxOption : public engine::Component {
    GLOMPER_COMPONENT(ParallaxOption)
  public:
    bool moveParallax = false;  // lets layers move while the game is not running (scene editing)
    engine::Vec3 storedPosition{};
    void SavePosition() { storedPosition = transform().position(); }
    void RestorePosition() { transform().SetPosition(storedPosition); }
};

class ParallaxLayer : public engine::Component {
    GLOMPER_COMPONENT(ParallaxLayer)
  public:
    float speedX = 0;
    float speedY = 0;
    bool moveInOppositeDirection = false;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::SceneObject> camera_;
    engine::Vec3 previousCameraPosition{};
    bool previousMoveParallax = false;
    ParallaxOption* options = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Camera
