/*
 * Keeps one overlay flag for the whole program and switches the engine's timing on and off with
 * it.
 */
#include "platform/render/overlay.h"

#include "platform/app/engine.h"

namespace engine {
namespace {
bool shown = false;
}  // namespace

GLOMPER_REGISTER_COMPONENT(PerformanceOverlay, [](auto&) {});

bool PerfOverlay::visible() {
    return shown;
}
void PerfOverlay::SetVisible(bool v) {
    shown = v;
    Engine::Get().SetTimed(v);
}

}  // namespace engine
