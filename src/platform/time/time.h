#pragma once
// Game time: scaled and unscaled frame deltas, the time scale, the fixed physics step and frame pacing.

namespace engine {

class Time {
  public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static constexpr float fixedDeltaTime() { return 1.0f / 60.0f; }

    // Frame pacing requested by scenes; the window mode honours them, the headless mode ignores them.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int n) { vSyncCount_ = n; }

    // Engine use: starts a frame that lasted `unscaledSeconds` of real time.
    static void BeginFrame(float unscaledSeconds) {
        ++frameCount_;
        unscaledDeltaTime_ = unscaledSeconds;
        deltaTime_ = unscaledSeconds * timeScale_;
        unscaledTime_ += unscaledSeconds;
        time_ += deltaTime_;
    }
    static void Reset();

  private:
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline int frameCount_ = 0, targetFrameRate_ = 60, vSyncCount_ = 0;
};

}  // namespace engine
