#pragma once
// What the loading panel's bar shows: the collection manager's value (its progress bar, which only holds
// the number) eased forward on screen. The first collection waits a second before it loads, so a bar that
// showed only the reported value would stand at 0 that long; the shown bar creeps towards the next report
// from the first frame (never past the share still to come, never backwards within one loading), and a
// ball rolls along on top of the fill's end. Runs on unscaled time: panels stop game time.
#include "platform/scene/registry.h"

namespace engine {
class UIProgressBar;
class ClippedSprite;
}  // namespace engine

class LoadingBarView : public engine::Component {
    GLOMPER_COMPONENT(LoadingBarView)
  public:
    engine::UIProgressBar* bar = nullptr;   // the reported value
    engine::ClippedSprite* fill = nullptr;  // clipped from the left
    engine::SceneObject* rider = nullptr;   // rolls on the fill's end
    float fillWidth = 7.875f;               // world units of the full fill
    float riderRadius = 0.5f;               // for its roll
    float creepShare = 0.35f;               // of what is still to load, crept towards while waiting
    float creepTime = 0.9f;                 // seconds to cover most of that creep
    float catchUpRate = 6.0f;               // per second, towards the target

    void Start() override;
    void Update() override;

    float shown() const { return shown_; }
    // One step of the shown value: `reported` the manager's value, `waited` seconds since it last changed.
    static float Step(float shown, float reported, float waited, float dt, float creepShare, float creepTime,
                      float catchUpRate);

  private:
    void Show();
    float shown_ = 0, lastReported_ = 0, waited_ = 0;
};
