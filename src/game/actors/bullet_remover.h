#pragma once
// Marks a body that stops shots and stones (arena walls and floors).
#include "game/mechanisms/base_object.h"

namespace Tovelk::Game::Model {

class BulletRemover : public BaseObject {
    GLOMPER_COMPONENT(BulletRemover)
};

}  // namespace Tovelk::Game::Model
