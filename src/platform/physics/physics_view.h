#pragma once
// The designer's physics view: every body's shapes (static, kinematic, dynamic and sensor fixtures in
// their own colours), joints, touching contacts and anything the game adds (its level bounds), drawn
// through Box2D's b2Draw interface as world-space triangles on top of the frame. F4 toggles it,
// `--physics-view` starts with it on; screenshots show it like the window does.
#include <box2d/box2d.h>

#include <functional>

#include "platform/math/vec.h"
#include "platform/render/draw_list.h"

namespace engine {

class PhysicsView {
  public:
    static constexpr Color kStatic{0.30f, 0.90f, 0.35f, 1}, kKinematic{0.30f, 0.60f, 1.00f, 1},
        kDynamic{1.00f, 0.55f, 0.15f, 1}, kSensor{1.00f, 0.25f, 0.90f, 1}, kJoint{0.25f, 0.95f, 0.95f, 1},
        kContact{1.00f, 0.10f, 0.10f, 1}, kBounds{1.00f, 0.90f, 0.10f, 1};
    // How opaque shape fills are; outlines are solid.
    static constexpr float kFillAlpha = 0.45f;

    static bool enabled() { return enabled_; }
    static void SetEnabled(bool on);

    // Something more to draw after the physics world (game code: its level bounds). Replaces an earlier
    // one of the same name.
    using Extra = std::function<void(b2Draw&)>;
    static void SetExtra(const char* name, Extra fn);

    // The fill colour of a fixture, by what it is: sensors first, then the body's type.
    static Color FixtureColor(const b2Fixture& f);
    // Adds the view of the current physics world (and the extras) to `out`, pixel-wide lines sized by
    // `out.unitsPerPixel`. Works headless: it only fills the list.
    static void Collect(DrawList& out);

  private:
    static inline bool enabled_ = false;
};

}  // namespace engine
