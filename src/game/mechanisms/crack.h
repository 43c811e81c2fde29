#pragma once
// Cracking floor: it gives way once the ball has stood on it for long enough, summed over the attempt,
// and is whole again after a restart.
#include "game/mechanisms/base_object.h"

class AnimatorObserver;

namespace Tovelk::Game::Model {

class Crack : public BaseObject {
    GLOMPER_COMPONENT(Crack)
  public:
    const float DELAY_TIME = 1.0f;
    bool isCrack = false;
    AnimatorObserver* animatorObserver = nullptr;

    void Start() override;
    void Update() override;
    void Restart() override;
    float Timer() const { return timer; }

  private:
    float timer = 0;
};

}  // namespace Tovelk::Game::Model
