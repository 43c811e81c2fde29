#pragma once
// Vanishing block: it goes once the ball has stood on it for half a second, summed over the attempt,
// and is whole again after a restart.
#include "game/mechanisms/base_object.h"

class AnimatorObserver;

namespace Tovelk::Game::Model {

class Disappearance : public BaseObject {
    GLOMPER_COMPONENT(Disappearance)
  public:
    const float DELAY_TIME = 0.5f;
    bool isDisapear = false;
    AnimatorObserver* animatorObserver = nullptr;

    void Start() override;
    void Update() override;
    void Restart() override;
    float Timer() const { return timer; }

  private:
    float timer = 0;
};

}  // namespace Tovelk::Game::Model
