#pragma once
// Game controller mappings beyond the ones SDL knows by itself: gamecontrollerdb.txt beside the baked
// data, then the file SDL_GAMECONTROLLERCONFIG_FILE names. Both are read at start-up, before the first
// controller is opened; pads that neither knows still steer through the raw-joystick fallback.
#include <string>

namespace engine {

// Adds the mappings of one file (SDL's text format, one controller a line); returns how many were added
// or updated, or -1 when the file cannot be read (logged).
int LoadControllerMappings(const std::string& path);
// The two files above, in that order; a missing data file is fine. Returns the mappings added.
int LoadControllerDatabases();

}  // namespace engine
