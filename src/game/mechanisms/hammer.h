#pragma once
// Marks a swinging mallet: a blunt hazard that knocks the ball away and carries no killer (a steel axe
// with a killer on its blade is the one that kills).
#include "platform/scene/registry.h"

namespace Tovelk::Game::Model {

class Hammer : public engine::Component {
    GLOMPER_COMPONENT(Hammer)
};

}  // namespace Tovelk::Game::Model
