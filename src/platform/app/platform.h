#pragma once
// What the app needs from its backend (app/sdl/, app/web/) around a run.
#include <string>

#include "platform/app/app.h"

namespace engine {

// Before the window opens: the backend's own start-up (SDL's subsystems on the desktop).
void StartPlatform(const AppOptions& options);
// After the last module has shut down.
void StopPlatform();
// The backend's last error, for messages ("" when it has none).
std::string PlatformError();

}  // namespace engine
