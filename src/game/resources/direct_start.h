#pragma once
// A scene started straight from the command line (--scene Level3, a replay of one) skips the loading
// scene. Prepare() gives it what the road through the loading scene would have left behind, without that
// road's waits: the surviving services (the ad, analytics and remote configuration managers, the sound
// registry, the dialog and the collection manager with its loading panel, made from the loading scene's
// own file), the shared collections with the scene's own, analytics started and the first ads asked for.
#include <string>

namespace DirectStart {

// Does nothing (false) for the loading scene itself and once a collection manager exists, as it always
// does on the game's own road.
bool Prepare(const std::string& scene);

}  // namespace DirectStart
