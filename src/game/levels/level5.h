#pragma once
// Level 5: every distance joint of the world is drawn as a rope, a solid line with a dotted line over it.
#include "game/levels/distance_line_level.h"

namespace Tovelk::Glomper::Game::Level {

class Level5 : public DistanceLineLevel {
    GLOMPER_COMPONENT(Level5)
  public:
    Level5() : DistanceLineLevel({0.8039f, 0.4274509f, 0.0039f, 1}, {0.3921f, 0.20392f, 0.0039f, 1}) {}
};

}  // namespace Tovelk::Glomper::Game::Level
