#pragma once
// The magnet's pictures on plain animated sprites, for scenes that wire the switch themselves.
#include "platform/scene/registry.h"

namespace engine {
class AnimatedSprite;
}

namespace Tovelk::Game::Model {

class MagnetAnimHandler : public engine::Component {
    GLOMPER_COMPONENT(MagnetAnimHandler)
  public:
    engine::AnimatedSprite* on = nullptr;
    engine::AnimatedSprite* work = nullptr;
    engine::AnimatedSprite* off = nullptr;
    bool IsOn = false;

    void Start() override;
    void OnAnimation();
    void OffAnimation();
    void AnimationComplete();
};

}  // namespace Tovelk::Game::Model
