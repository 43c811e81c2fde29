/*
 * The local rectangle becomes four world edges once, at Awake, and the descendants are gathered as
 * way points. Moving the object later does not update the edges.
 */
#include "game/levels/level_bounds.h"

#include <algorithm>

namespace Tovelk::Glomper::Game::Level {

namespace {
// Depth first, parents before their children: A with child A1, then B, gives A, A1, B. The
// starting object is left out.
void CollectDescendants(engine::SceneObject& o, std::vector<engine::Transform*>& out) {
    for (auto* c : o.children()) {
        out.push_back(&c->transform());
        CollectDescendants(*c, out);
    }
}
}  // namespace

void LevelBounds::Awake() {
    // The box is the world-space bounding box of the local rectangle under the object's transform.
    const engine::Transform& t = transform();
    engine::Vec2 h = boxSize * 0.5f;
    engine::Vec2 corners[4] = {boxCenter + engine::Vec2{-h.x, -h.y}, boxCenter + engine::Vec2{h.x, -h.y},
                               boxCenter + engine::Vec2{h.x, h.y}, boxCenter + engine::Vec2{-h.x, h.y}};
    engine::Vec2 lo = t.TransformPoint(corners[0]), hi = lo;
    // All four corners are needed because a rotation can make any of them the extreme: a 2 by 2
    // box turned 45 degrees spans about -1.41 to 1.41.
    for (auto& c : corners) {
        engine::Vec2 w = t.TransformPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    boundsXMin = lo.x;
    boundsXMax = hi.x;
    boundsYMin = lo.y;
    boundsYMax = hi.y;
    // Clearing first keeps a repeated Awake from listing points twice.
    viewPoints.clear();
    CollectDescendants(gameObject(), viewPoints);
}

void LevelBounds::OnDumpState(nlohmann::ordered_json& root) const {
    root["level"]["bounds"] = {boundsXMin, boundsXMax, boundsYMin, boundsYMax};
}

GLOMPER_REGISTER_COMPONENT(LevelBounds, [](auto& t) {
    t.Field("boxCenter", &LevelBounds::boxCenter).Field("boxSize", &LevelBounds::boxSize);
});

}  // namespace Tovelk::Glomper::Game::Level
