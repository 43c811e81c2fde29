/*
 * Registers a marker without behaviour of its own; Bullet recognises it by type.
 */
#include "game/actors/bullet_remover.h"

namespace Tovelk::Game::Model {

GLOMPER_REGISTER_COMPONENT(BulletRemover, [](auto& t) { t.template Base<BaseObject>(); });

}  // namespace Tovelk::Game::Model
