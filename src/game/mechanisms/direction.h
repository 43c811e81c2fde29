#pragma once
// How a platform moves: along world x, along world y or about its pivot; and whether it shuttles between
// its limits on its own (ENGINE) or goes to the limit its switch selects (STATE).
#include <utility>
#include <vector>

#include "platform/scene/registry.h"

namespace Tovelk::Glomper::Game::Type {

enum class Direction : int { HORIZONTAL = 0, VERTICAL = 1, ANGULAR = 2 };
enum class MoveType : int { ENGINE = 0, STATE = 1 };

}  // namespace Tovelk::Glomper::Game::Type

namespace engine {
template <>
struct EnumNames<Tovelk::Glomper::Game::Type::Direction> {
    static const std::vector<std::pair<const char*, int>>& Get() {
        static const std::vector<std::pair<const char*, int>> n{
            {"HORIZONTAL", 0}, {"VERTICAL", 1}, {"ANGULAR", 2}};
        return n;
    }
};
template <>
struct EnumNames<Tovelk::Glomper::Game::Type::MoveType> {
    static const std::vector<std::pair<const char*, int>>& Get() {
        static const std::vector<std::pair<const char*, int>> n{{"ENGINE", 0}, {"STATE", 1}};
        return n;
    }
};
}  // namespace engine
