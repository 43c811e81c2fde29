#include "platform/time/time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    targetFrameRate_ = 60;
    vSyncCount_ = 0;
}

}  // namespace engine
