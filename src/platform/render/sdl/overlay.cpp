/*
 * Draws the Dear ImGui overlay on the SDL window: a performance panel while PerfOverlay is
 * visible, and a banner while SceneWatcher holds a reload error. Init must succeed before anything
 * is drawn or any event is taken; the shared ready flag gates Draw, HandleEvent and Shutdown. Draw
 * also records each frame time in a ring buffer, which the panel plots.
 */
#include "platform/render/overlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <array>

#include "platform/app/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl/overlay_sdl.h"
#include "platform/scene/scene_watcher.h"
#include "platform/time/time.h"

namespace engine {
namespace {
bool ready = false;
std::array<float, 120> history{};
// Counts every sample written and is never wrapped itself; its users take it modulo the history
// size.
std::size_t historyAt = 0;
}  // namespace

namespace overlay {

bool Init(SDL_Window* window, void* ctx) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, ctx)) return false;
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        ImGui_ImplSDL2_Shutdown();
        return false;
    }
    ready = true;
    return true;
}

// Returns true when the overlay claims a mouse event. Key events still reach ImGui but always give
// false, and with the panel hidden ImGui gets no events, even while the error banner shows.
bool HandleEvent(const SDL_Event& e) {
    if (!ready || !PerfOverlay::visible()) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    ImGuiIO& io = ImGui::GetIO();
    bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
    return mouse && io.WantCaptureMouse;
}

// A scene file that failed to reload: the old scene keeps running under this banner until a good save.
static void DrawSceneError(const std::string& error) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    // The pivot (0, 1) pins the window's bottom-left corner, so a longer message grows upward.
    ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + 8, vp->WorkPos.y + vp->WorkSize.y - 8), ImGuiCond_Always,
                            ImVec2(0, 1));
    ImGui::SetNextWindowSize(ImVec2(vp->WorkSize.x - 16, 0), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin("Scene reload failed", nullptr,
                 ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.45f, 0.4f, 1));
    // The "%s" keeps percent signs in the error text from being read as format codes.
    ImGui::TextWrapped("%s", error.c_str());
    ImGui::PopStyleColor();
    ImGui::TextUnformatted("The old scene keeps running; save the file again to retry.");
    ImGui::End();
}

void Draw() {
    const Engine::Timings& t = Engine::Get().timings();
    // Recorded before the early return, so the graph already has its past when the panel is
    // opened.
    history[historyAt++ % history.size()] = Time::unscaledDeltaTime() * 1000.0f;
    const bool shown = PerfOverlay::visible();
    const std::string& sceneError = SceneWatcher::lastError();
    if (!ready || (!shown && sceneError.empty())) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (!sceneError.empty()) DrawSceneError(sceneError);
    if (!shown) {
        // ImGui::NewFrame has already run, so this path must also end the frame with Render.
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin(
        "Performance", nullptr,
        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    float dt = Time::unscaledDeltaTime();
    ImGui::Text("frame   %6.2f ms  (%5.1f fps)", dt * 1000.0f, dt > 0 ? 1.0f / dt : 0.0f);
    ImGui::Text("update  %6.2f ms", t.update / 1000.0);
    ImGui::Text("physics %6.2f ms", t.physics / 1000.0);
    ImGui::Text("late    %6.2f ms", t.late / 1000.0);
    RenderStats s = Graphics::LastStats();
    // The engine's render pass also holds the buffer swap and the frame cap's wait.
    ImGui::Text("render  %6.2f ms  (swap and wait %5.2f ms)", s.cpuMicros / 1000.0,
                std::max(0.0, t.render - s.cpuMicros) / 1000.0);
    ImGui::Text("draw calls %d   sprites %d   vertices %d", s.drawCalls, s.sprites, s.vertices);
    // The offset is the next slot to overwrite, hence the oldest sample: after 125 frames it is 5,
    // and the plot runs from slot 5 round to slot 4, the newest.
    ImGui::PlotLines("##frames", history.data(), static_cast<int>(history.size()),
                     static_cast<int>(historyAt % history.size()), "frame ms", 0.0f, 50.0f, ImVec2(260, 48));
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// The backends go before the context they live in. Does nothing unless Init succeeded, nor on a
// second call.
void Shutdown() {
    if (!ready) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready = false;
}

}  // namespace overlay
}  // namespace engine
