#pragma once
// Marks a hammer in a level; what hurts is the killer on it.
#include "platform/scene/registry.h"

namespace Tovelk::Game::Model {

class Hammer : public engine::Component {
    GLOMPER_COMPONENT(Hammer)
};

}  // namespace Tovelk::Game::Model
