#pragma once
// Framing that keeps what the player heads for (the stars not yet taken, the goal, levers, the crane's
// magnet, lifts) out from under the HUD's corners (the star pill, the pause button, the pad, the A/B
// buttons) and the hint tip while it shows. The follow cameras add its shift to where they glide: a small
// move of the view, picked each frame from a few escapes, that keeps the ball well inside the picture and is
// never one the level bounds would cancel. Only the view moves; the play is untouched.
#include <vector>

#include "game/screens/hint_tip.h"
#include "game/screens/hud_layout.h"
#include "platform/scene/object.h"

namespace engine {
class SceneObject;
}

namespace Tovelk::Glomper::Game::Camera {

class HudClearance {
  public:
    // Where the view's centre may go (a range with min above max pins that axis to its middle).
    struct Range {
        float xMin, xMax, yMin, yMax;
    };
    // The shift to add to a view centred at `centre`, `size` wide and high, with the ball at `ball`.
    engine::Vec2 Shift(engine::Vec2 centre, engine::Vec2 size, engine::Vec2 ball, const Range& range);

    // Whether a view centred at `centre` has a piece near or under the HUD (as of the last Shift).
    bool Hides(engine::Vec2 centre, engine::Vec2 size) const {
        return !hud_.empty() && Covered(centre, size) > 0;
    }

    // Knowing the pieces and the HUD from outside (tests, tools) instead of the scene's.
    void Use(std::vector<HudPiece> hud, std::vector<engine::Rect> pieces);

    // The largest shift, as a share of the view's width and height.
    static constexpr float kMaxShareX = 0.25f, kMaxShareY = 0.35f;
    // How far clear of a HUD piece a piece is kept, in world units.
    static constexpr float kMargin = 0.6f;

  private:
    struct Live {
        engine::Rect rect;
        int weight;
    };
    void Refresh();
    int Covered(engine::Vec2 centre, engine::Vec2 size) const;

    std::vector<HudPiece> hud_;
    engine::Ref<HintTip> tip_;
    std::vector<WatchedPiece> targets_;
    std::vector<engine::Rect> fixed_;  // pieces given from outside
    std::vector<Live> world_;          // this frame's rectangles of the live targets
    std::vector<bool> seen_;           // which of them the unshifted view shows whole
    std::vector<engine::Rect> near_;   // the HUD's pieces grown by the margin, as fractions of the screen
    engine::Vec2 last_{};
    int sinceRefresh_ = 0;
    int screenW_ = 0, screenH_ = 0;
    bool given_ = false;
    bool found_ = false;  // the tip and the targets have been looked for
};

}  // namespace Tovelk::Glomper::Game::Camera
