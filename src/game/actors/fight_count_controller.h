#pragma once
// The count-in of the controller-family duel: the physics world stands still until the count-in
// animation's end event, then the red word fades out. The ball's control is left alone.
#include "game/mechanisms/base_controller.h"
#include "platform/tween/tween.h"

namespace engine {
class TextMesh;
}

namespace Tovelk::Glomper::Game::Controller {

class FightCountController : public BaseController {
    GLOMPER_COMPONENT(FightCountController)
  public:
    static constexpr float FADE_TIME = 1.5f;
    engine::TextMesh* Fight = nullptr;

    void Start() override;
    void OnDestroy() override;
    // The end event of the count-in animation.
    void AnimationFinished();

  private:
    void SetWordAlpha(float a);
    engine::TweenHandle fade_;
};

}  // namespace Tovelk::Glomper::Game::Controller
