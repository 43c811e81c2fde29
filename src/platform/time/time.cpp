/*
 * Puts the shared static clock, time scale and frame pacing back to defaults.
 */
#include "platform/time/time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    targetFrameRate_ = 60;
    vSyncCount_ = 0;
}

}  // namespace engine
