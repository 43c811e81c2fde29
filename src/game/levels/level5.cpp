/*
 * Registers Level5 under DistanceLineLevel, adding no fields of its own.
 */
#include "game/levels/level5.h"

namespace Tovelk::Glomper::Game::Level {

GLOMPER_REGISTER_COMPONENT(Level5, [](auto& t) { t.template Base<DistanceLineLevel>(); });

}  // namespace Tovelk::Glomper::Game::Level
