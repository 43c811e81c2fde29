#pragma once
// Framing that keeps what the player heads for (the stars not yet taken, the goal, levers, the crane's
// magnet, lifts) out from under the HUD's corners (the star pill, the pause button, the pad, the A/B
// buttons) and the hint tip while it shows. The follow cameras add its shift to where they glide: a small
// move of the view, picked each frame from a few escapes, that keeps the ball well inside the picture and is
// never one the level bounds would cancel. Only the view moves; the play is untouched.
#include <algorithm>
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
    // The candidate shifts along one axis, each with what it does on that axis alone. A piece is under a
    // HUD piece when both axes overlap, so a pair of shifts is weighed from one row of each axis instead of
    // measuring every piece again for every pair; a row is measured only once a pair needs it.
    struct Axis {
        int axis = 0;  // 0 for x, 1 for y
        float from = 0, extent = 0, ball = 0;
        std::vector<float> tries;              // the escapes on this axis, in the order they are weighed
        std::vector<float> shift;              // the distinct shifts they come to within the level bounds
        std::vector<float> low;                // each shifted view's low edge
        std::vector<char> measured;            // the rest of the row is filled in
        std::vector<float> out;                // how far the ball reaches past the inset
        std::vector<char> inView;              // per try and piece: the piece overlaps the view
        std::vector<unsigned long long> near;  // per try, piece and word: the HUD rectangles it meets
        void Add(float d) {
            if (std::find(tries.begin(), tries.end(), d) == tries.end()) tries.push_back(d);
        }
    };
    void Refresh();
    int Covered(engine::Vec2 centre, engine::Vec2 size) const;
    // Places the view for each try up to the largest shift; the rows below are per distinct shift.
    void Place(Axis& a, int axis, engine::Vec2 base, engine::Vec2 size, engine::Vec2 ball, float lo,
               float hi) const;
    // Fills in a try's row: the ball and the pieces against the HUD along that axis.
    void Measure(Axis& a, std::size_t t) const;

    std::vector<HudPiece> hud_;
    engine::Ref<HintTip> tip_;
    std::vector<WatchedPiece> targets_;
    std::vector<engine::Rect> fixed_;  // pieces given from outside
    std::vector<Live> world_;          // this frame's rectangles of the live targets
    std::vector<bool> seen_;           // which of them the unshifted view shows whole
    std::vector<engine::Rect> near_;   // the HUD's pieces grown by the margin, as fractions of the screen
    Axis xs_, ys_;
    std::size_t words_ = 1;  // 64-bit words per piece in Axis::near
    engine::Vec2 last_{};
    int sinceRefresh_ = 0;
    int screenW_ = 0, screenH_ = 0;
    bool given_ = false;
    bool found_ = false;  // the tip and the targets have been looked for
};

}  // namespace Tovelk::Glomper::Game::Camera
