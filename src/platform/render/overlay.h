#pragma once
// The performance overlay (F3): frame time, update / physics / render time, draw calls and sprites.
// A scene object carrying a PerformanceOverlay component shows it while active and enabled.
#include "platform/scene/registry.h"

namespace engine {

class PerfOverlay {
  public:
    static bool visible();
    static void SetVisible(bool v);
    static void Toggle() { SetVisible(!visible()); }
};

class PerformanceOverlay : public Component {
    GLOMPER_COMPONENT(PerformanceOverlay)
  public:
    void OnEnable() override { PerfOverlay::SetVisible(true); }
    void OnDisable() override { PerfOverlay::SetVisible(false); }
};

}  // namespace engine
