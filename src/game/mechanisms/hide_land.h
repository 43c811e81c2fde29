#pragma once
// Fading floor: fades out of sight while the ball touches it and back in after; it keeps colliding.
#include "game/mechanisms/base_object.h"
#include "platform/math/vec.h"

class SpriteObserver;

namespace Tovelk::Game::Model {

class HideLand : public BaseObject {
    GLOMPER_COMPONENT(HideLand)
  public:
    static constexpr float ALPHA_STEP = 0.05f;
    bool isVisible = false;
    bool forceInvisible = false;  // fades the floor out whatever the ball does

    void Start() override;
    void Init() override;
    void Update() override;
    float Alpha() const { return color.a; }

  private:
    SpriteObserver* sprite = nullptr;
    engine::Color color{0, 0, 0, 0};
    bool touchPlayer = false;
};

}  // namespace Tovelk::Game::Model
