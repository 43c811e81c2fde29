#pragma once
// Where the level HUD's pieces sit on the screen, and whether something the player must see is hidden under
// one. Rectangles are fractions of the screen (0,0 bottom-left .. 1,1 top-right), so a world rectangle seen
// through any camera compares with the HUD whatever the window's shape.
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/object.h"

namespace engine {
class SceneObject;
}

struct HudPiece {
    std::string name;  // the anchored HUD object's path
    engine::Rect rect;
};

// A piece of the level whose picture the HUD should leave in sight.
struct WatchedPiece {
    engine::Ref<engine::SceneObject> object;
    const bool* taken = nullptr;  // a star's flag; null for anything else
    engine::Rect local;           // what is drawn, around the object's place
    int weight = 1;               // how much hiding it costs
    bool capped = false;          // left out while bigger than HudLayout::kLargest (a long deck)

    // Its world rectangle this frame; false when it is gone, inactive or taken.
    bool Now(engine::Rect& world) const;
};

class HudLayout {
  public:
    enum Kinds : unsigned {
        kGoals = 1,    // the stars and the goal (weight 3)
        kTools = 2,    // levers, the crane's magnet, lifts no bigger than 4 units (weight 1)
        kHazards = 4,  // spikes, blades, killers and fire no bigger than 4 units (weight 1)
        kWheels = 8,   // the wheels pulleys and lifts hang from (weight 1)
    };
    // The level's pieces of the given kinds, found now (pieces are placed once; their place is read live).
    // Finding them scans the whole world: do it once a scene and `Remeasure` after that.
    static std::vector<WatchedPiece> Watched(unsigned kinds);
    // Measures each piece's picture again (one set at start or swapped by an animation changes its size).
    static void Remeasure(std::vector<WatchedPiece>& pieces);
    static constexpr float kLargest = 4.0f;

    // Every drawn picture of the play HUD (the star pill, the pause button, the pad and the A/B buttons, as
    // the game manager names them; without one, every active anchored HUD object), as laid out for the
    // current screen. The pad and buttons count while hidden for the keyboard: on a phone they are there.
    static std::vector<HudPiece> Pieces();
    // A world rectangle as a fraction of a camera's visible world rectangle.
    static engine::Rect OnScreen(const engine::Rect& world, const engine::Rect& view);
    // The piece that hides a fair share of `onScreen` (a brush of an edge is fine), or null.
    static const HudPiece* Covering(const engine::Rect& onScreen, const std::vector<HudPiece>& pieces);
    static float OverlapArea(const engine::Rect& a, const engine::Rect& b);
    // What is drawn of an object and its children, in world units; a small square at its place when nothing.
    static engine::Rect DrawnBounds(engine::SceneObject& o);
    // The stars of the level (either family), in the world's order.
    static std::vector<engine::SceneObject*> StarObjects();

  private:
    static void Measure(WatchedPiece& w, engine::SceneObject& o);

  public:
    // The share of a rectangle a HUD piece may hide before it counts as under the HUD.
    static constexpr float kCoveredShare = 0.15f;
};
