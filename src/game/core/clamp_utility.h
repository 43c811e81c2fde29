#pragma once
// Angle folding for rotations read from scene objects (0 to 360 degrees).

namespace Tovelk::Glomper::Game::Utils {

class ClampUtility {
  public:
    // inputValue - 360 when above 180, else unchanged: 0..360 becomes (-180, 180].
    static float ClampDegree(float inputValue);
};

}  // namespace Tovelk::Glomper::Game::Utils
