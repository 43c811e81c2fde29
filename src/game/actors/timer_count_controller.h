#pragma once
// The duel's count-in: while its animation plays the physics world stands still and the ball takes no
// input; the animation's end event hands control over and fades out the red word.
#include <string>

#include "platform/scene/registry.h"
#include "platform/tween/tween.h"

class TextMeshObserver;
namespace engine {
class Animator;
}

namespace Tovelk::Glomper::Game::Controller {

class TimerCountController : public engine::Component {
    GLOMPER_COMPONENT(TimerCountController)
  public:
    static constexpr float FADE_TIME = 1.5f;
    TextMeshObserver* Go = nullptr;
    // The animator state that plays the count-in; a restart enters it again directly, so a restart during
    // the fade (before "stop" went true) still replays it.
    std::string countState = "Count";

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The end event of the count-in animation.
    void AnimationFinished();
    // The duel's restart: freeze again and replay the count-in.
    void Reset();

    bool counting() const { return counting_; }
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    void Freeze();
    void SetWordAlpha(float a);
    engine::Animator* animator = nullptr;
    engine::TweenHandle fade_;
    bool counting_ = false;
};

}  // namespace Tovelk::Glomper::Game::Controller
