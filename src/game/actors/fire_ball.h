#pragma once
// A fire ball: kills the ball on contact until it is put out; a level restart lights it again.
#include "game/mechanisms/base_object.h"

class AnimatorObserver;

namespace Tovelk::Game::Model {

class FireBall : public BaseObject {
    GLOMPER_COMPONENT(FireBall)
  public:
    AnimatorObserver* deathAnimator = nullptr;  // the fire going out; keep it outside the fire ball's object
    bool isLive = false;

    void Start() override;
    void Init() override;
    void Update() override;
    void Restart() override;
    // Puts the fire out (once).
    void Kill();

  private:
    engine::Vec2 lastEmber_;
    bool trailStarted_ = false;
};

}  // namespace Tovelk::Game::Model
