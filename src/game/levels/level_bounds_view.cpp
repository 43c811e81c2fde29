// The level's bounds in the physics view: the rectangle the camera never looks past.
#include <box2d/box2d.h>

#include "game/levels/level_bounds.h"
#include "platform/physics/physics_view.h"
#include "platform/scene/world.h"

namespace Tovelk::Glomper::Game::Level {
namespace {
// The constant exists for its initialiser, which registers the drawing function during static
// initialisation, so no other code has to call it.
const bool registered [[maybe_unused]] = [] {
    engine::PhysicsView::SetExtra("level bounds", [](b2Draw& draw) {
        const engine::Color c = engine::PhysicsView::kBounds;
        for (LevelBounds* b : engine::World::Get().FindComponents<LevelBounds>()) {
            if (!b->isActiveAndEnabled()) continue;
            // The corners go round the rectangle from the lower left, because DrawPolygon joins
            // neighbours and closes the shape; another order would draw crossing edges.
            const b2Vec2 v[4] = {{b->boundsXMin, b->boundsYMin},
                                 {b->boundsXMax, b->boundsYMin},
                                 {b->boundsXMax, b->boundsYMax},
                                 {b->boundsXMin, b->boundsYMax}};
            draw.DrawPolygon(v, 4, b2Color(c.r, c.g, c.b, 1));
        }
    });
    return true;
}();
}  // namespace
}  // namespace Tovelk::Glomper::Game::Level
