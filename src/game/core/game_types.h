/*
 * Fixes the numbers of four state enums and gives them names in two ways: the ToString overloads
 * go from a value to its text, and the EnumNames specialisations return tables of name and number
 * pairs. The tables repeat the enumerators by hand, so a new or renumbered one has to be entered
 * in the enum, its table and, when new, its ToString switch.
 */
#pragma once
// Small enums shared by the level, the ball, the HUD and the mechanisms.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/registry.h"

namespace Tovelk::Glomper::Game::Type {

// Every state but PLAY stops game time.
enum class GameState : std::int32_t { PAUSE = 0, PLAY = 1, GAMEOVER = 2, GAMECOMPLETE = 3, ADS = 4 };
enum class LevelStatus : int { PLAY = 0, LOSE = 1, WIN = 2 };
enum class PlayerState : int { ALIVE = 0, FALLING = 1, DEAD = 2 };
// What the ball is moving in; decides which forces apply.
enum class PlayerCondition : int { AIR = 0, LAND = 1, WATER = 2 };

const char* ToString(GameState s);
const char* ToString(LevelStatus s);
const char* ToString(PlayerState s);
const char* ToString(PlayerCondition c);

}  // namespace Tovelk::Glomper::Game::Type

namespace engine {
template <>
struct EnumNames<Tovelk::Glomper::Game::Type::GameState> {
    static const std::vector<std::pair<const char*, int>>& Get() {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid. The numbers are plain ints; the compiler does not compare them with the enum.
        static const std::vector<std::pair<const char*, int>> n{
            {"PAUSE", 0}, {"PLAY", 1}, {"GAMEOVER", 2}, {"GAMECOMPLETE", 3}, {"ADS", 4}};
        return n;
    }
};
template <>
struct EnumNames<Tovelk::Glomper::Game::Type::LevelStatus> {
    static const std::vector<std::pair<const char*, int>>& Get() {
        static const std::vector<std::pair<const char*, int>> n{{"PLAY", 0}, {"LOSE", 1}, {"WIN", 2}};
        return n;
    }
};
template <>
struct EnumNames<Tovelk::Glomper::Game::Type::PlayerState> {
    static const std::vector<std::pair<const char*, int>>& Get() {
        static const std::vector<std::pair<const char*, int>> n{{"ALIVE", 0}, {"FALLING", 1}, {"DEAD", 2}};
        return n;
    }
};
template <>
struct EnumNames<Tovelk::Glomper::Game::Type::PlayerCondition> {
    static const std::vector<std::pair<const char*, int>>& Get() {
        static const std::vector<std::pair<const char*, int>> n{{"AIR", 0}, {"LAND", 1}, {"WATER", 2}};
        return n;
    }
};
}  // namespace engine
