#pragma once
// Scales a screen piece uniformly to the camera's visible rectangle, whatever the screen's shape:
// "cover" fills the whole view (backgrounds: cropped, never stretched), "contain" keeps a block of the
// given design size whole inside the view (shrinking it on narrow screens, never growing past `maxScale`).
// "contain" keeps to the safe area and is centred in it. Only a change of the view re-scales it. Applied from
// the scene's start on, so pieces built while the scene activates (the level grid's buttons) are laid out at
// scale 1 first and scale with their parent.
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/registry.h"

namespace engine {
class Camera;
}

class ViewFit : public engine::Component {
    GLOMPER_COMPONENT(ViewFit)
  public:
    engine::Camera* camera = nullptr;        // default: the main camera
    std::string mode = "contain";            // "cover" or "contain"
    engine::Vec2 designSize{17.75f, 10.0f};  // world units at scale 1
    engine::Vec2 margin{0, 0};               // kept free on each side in "contain", world units
    float maxScale = 1.0f;

    void Start() override;
    void LateUpdate() override;

    // The uniform scale for a view of that size.
    float ScaleFor(engine::Vec2 view) const;

  private:
    void Apply();
    bool placed_ = false;
    engine::Rect last_{}, lastAll_{};
    engine::Vec2 home_{0, 0};  // its place in the scene, for a centred block
};
