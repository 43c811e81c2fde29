/*
 * Registers the component with no fields, as it holds no data.
 */
#include "game/mechanisms/hammer.h"

namespace Tovelk::Game::Model {

GLOMPER_REGISTER_COMPONENT(Hammer, [](auto&) {});

}  // namespace Tovelk::Game::Model
