/*
 * Folds an angle with one subtraction: 270 becomes -90, 180 stays.
 */
#include "game/core/clamp_utility.h"

namespace Tovelk::Glomper::Game::Utils {

float ClampUtility::ClampDegree(float inputValue) {
    return inputValue > 180.0f ? inputValue - 360.0f : inputValue;
}

}  // namespace Tovelk::Glomper::Game::Utils
