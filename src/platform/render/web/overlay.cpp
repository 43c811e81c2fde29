// The performance overlay (F3) as a text panel of the page over the canvas: the same figures as the
// desktop's, refreshed a few times a second (writing the page's text every frame would cost more than
// some of what it reports).
#include "platform/render/overlay.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/web/web_overlay.h"
#include "platform/time/time.h"

namespace engine::web {
namespace {

EM_JS(void, glomper_show_overlay, (const char* text), {
    var panel = document.getElementById("perf");
    if (!panel) return;
    if (text) {
        panel.textContent = UTF8ToString(text);
        panel.hidden = false;
    } else {
        panel.hidden = true;
    }
});

bool g_shown = false;
int g_frames = 0;
double g_worstMs = 0;

}  // namespace

void DrawOverlay() {
    const float dtMs = Time::unscaledDeltaTime() * 1000.0f;
    g_worstMs = std::max(g_worstMs, static_cast<double>(dtMs));
    if (!PerfOverlay::visible()) {
        if (g_shown) glomper_show_overlay(nullptr);
        g_shown = false;
        return;
    }
    if (g_shown && ++g_frames < 15) return;
    g_frames = 0;
    g_shown = true;
    const Engine::Timings& t = Engine::Get().timings();
    const RenderStats s = Graphics::LastStats();
    const std::string text = fmt::format(
        "frame   {:6.2f} ms ({:5.1f} fps), worst {:5.2f} ms\nupdate  {:6.2f} ms\nphysics {:6.2f} ms\n"
        "late    {:6.2f} ms\nrender  {:6.2f} ms\ndraw calls {}  sprites {}  vertices {}",
        dtMs, dtMs > 0 ? 1000.0f / dtMs : 0.0f, g_worstMs, t.update / 1000.0, t.physics / 1000.0,
        t.late / 1000.0, s.cpuMicros / 1000.0, s.drawCalls, s.sprites, s.vertices);
    g_worstMs = 0;
    glomper_show_overlay(text.c_str());
}

}  // namespace engine::web
