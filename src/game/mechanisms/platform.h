#pragma once
// A moving platform: shuttles between two limit markers on its own (ENGINE) or goes to the limit its switch
// selects and rests there (STATE), along world x, world y or about its pivot, slowing near each limit.
#include <vector>

#include "game/mechanisms/base_object.h"
#include "game/mechanisms/direction.h"

namespace Tovelk::Game::Model {

using Glomper::Game::Type::Direction;
using Glomper::Game::Type::MoveType;
class Button;

class Platform : public BaseObject {
    GLOMPER_COMPONENT(Platform)
  public:
    std::vector<engine::SceneObject*> objectLimits;  // [0] the lower limit, [1] the upper
    std::vector<float> limits;
    MoveType moveType = MoveType::ENGINE;
    bool state = true;
    float minSpeed = 0;
    float dDown = 0;
    float k = 0;
    int way = 1;
    engine::SceneObject* button = nullptr;
    float currSpeed = 0;
    Direction direction = Direction::HORIZONTAL;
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

    void Start() override;
    void Init() override;
    void Update() override;
    void Restart() override;
    std::string Validate() const override;

    // The limit values read from the markers (world x, world y or folded z rotation).
    void ReadLimits();
    int InitWay() const { return initWay; }

  private:
    int initWay = 1;
    // The switch's component on `button`, found once rather than looked up every frame.
    engine::Ref<Button> switch_;
};

}  // namespace Tovelk::Game::Model
