#pragma once
// The controller family's moving platform: the same motion rules as the model platform, run every
// physics step; it keeps no pose of its own.
#include <vector>

#include "game/mechanisms/base_controller.h"
#include "game/mechanisms/direction.h"

namespace Tovelk::Glomper::Game::Controller {

class PlatformController : public BaseController {
    GLOMPER_COMPONENT(PlatformController)
  public:
    std::vector<engine::SceneObject*> objectLimits;
    std::vector<float> limits;
    Type::MoveType moveType = Type::MoveType::ENGINE;
    bool state = true;
    float minSpeed = 0;
    float dDown = 0;
    float k = 0;
    int way = 1;
    engine::SceneObject* button = nullptr;
    float currSpeed = 0;
    Type::Direction direction = Type::Direction::HORIZONTAL;
    std::vector<engine::SceneObject*> wheels;
    float _speed = 0;
    float InputSpeed = 0;
    float InputSpeed2 = 0;
    bool handleState = false;

    float Speed() const { return _speed; }
    void SetSpeed(float v);
    void handleStateChange(bool newState);
    float CalcSpeed(float newValue, float limit0, float limit1);
    void RotateWheels(bool isRotate);

    // Reads the limits and sets the first speed (once the scene's fields are set), then registers with
    // the switch.
    void Start() override;
    void FixedUpdate() override;
    std::string Validate() const override;
};

}  // namespace Tovelk::Glomper::Game::Controller
