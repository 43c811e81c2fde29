/*
 * Gives the game's state enums printable names, with the overload picked by the enum's type. A
 * value outside the listed ones, such as a cast integer, falls past its switch to "UNKNOWN". The
 * results are string literals, so they stay valid for the whole run and must not be freed.
 */
#include "game/core/game_types.h"

namespace Tovelk::Glomper::Game::Type {

const char* ToString(GameState s) {
    switch (s) {
        case GameState::PAUSE:
            return "PAUSE";
        case GameState::PLAY:
            return "PLAY";
        case GameState::GAMEOVER:
            return "GAMEOVER";
        case GameState::GAMECOMPLETE:
            return "GAMECOMPLETE";
        case GameState::ADS:
            return "ADS";
    }
    // Placed after the switch instead of in a default case, so compilers that warn of unhandled
    // enum values can still point out a missing name.
    return "UNKNOWN";
}
const char* ToString(LevelStatus s) {
    switch (s) {
        case LevelStatus::PLAY:
            return "PLAY";
        case LevelStatus::LOSE:
            return "LOSE";
        case LevelStatus::WIN:
            return "WIN";
    }
    return "UNKNOWN";
}
const char* ToString(PlayerState s) {
    switch (s) {
        case PlayerState::ALIVE:
            return "ALIVE";
        case PlayerState::FALLING:
            return "FALLING";
        case PlayerState::DEAD:
            return "DEAD";
    }
    return "UNKNOWN";
}
const char* ToString(PlayerCondition c) {
    switch (c) {
        case PlayerCondition::AIR:
            return "AIR";
        case PlayerCondition::LAND:
            return "LAND";
        case PlayerCondition::WATER:
            return "WATER";
    }
    return "UNKNOWN";
}

}  // namespace Tovelk::Glomper::Game::Type
