/*
 * Opens the SDL window with an OpenGL 3.3 core context, owns the renderer that draws for it and
 * turns SDL events into engine actions. A static initialiser registers the window factory and its
 * flag; the factory goes through CreateGlWindow, which returns a window only when Open has
 * succeeded. OnFrameStart drains the event queue, and OnRender draws, copies to the window, adds
 * the overlay, swaps and then waits for the frame cap. Picture size and offset are shared through
 * Screen. Teardown releases the GL users before the context they depend on.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics_view.h"
#include "platform/render/gl.h"
#include "platform/render/overlay.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sdl/overlay_sdl.h"
#include "platform/render/sdl/sdl_events.h"
#include "platform/scene/scene_watcher.h"
#include "platform/time/time.h"

// GL drivers keep small allocations for the life of the process; once unloaded at exit their frames cannot
// even be named. The drivers are pinned (below) and these libraries' leaks are not reported. Weak, so a
// program with its own list keeps it.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by name and reads one pattern per line; a leak is dropped
    // when a frame of its allocation stack matches by function, source file or library name.
    return "leak:_dri.so\nleak:libgallium\nleak:libEGL\nleak:libGLX\nleak:libglapi\nleak:libLLVM\nleak:"
           "libdrm\n"
           "leak:libOpenGL\nleak:libGL.so\nleak:libX11\nleak:libxcb\nleak:libasound\nleak:libpulse\nleak:"
           "libdbus\n";
}

namespace engine {
namespace {

// Set as the program's libraries load, so the first frame's log line counts the whole start-up.
const auto programStart = std::chrono::steady_clock::now();

// Keeps the loaded GL driver libraries mapped until exit so leak reports can name them.
void PinGlDrivers() {
    // Names are copied out first and opened after the walk, so the loader's list is not changed
    // while it is being iterated.
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* n = info->dlpi_name;
            // The main program is listed with an empty name and is skipped. The match is on any
            // part of the path, so a library with "dri" elsewhere in its path is pinned too.
            if (n && *n &&
                (std::strstr(n, "dri") || std::strstr(n, "gallium") || std::strstr(n, "EGL") ||
                 std::strstr(n, "GLX") || std::strstr(n, "glapi") || std::strstr(n, "LLVM")))
                static_cast<std::vector<std::string>*>(data)->push_back(n);
            return 0;
        },
        &names);
    // RTLD_NOLOAD only finds libraries that are already mapped, and RTLD_NODELETE makes them stay
    // mapped; the handles are deliberately not kept.
    for (auto& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

class GlWindow : public WindowSystem {
  public:
    // Stops at the first failure and leaves what was made so far in the members, where the
    // destructor frees it. The order counts: attributes before the window, a current context
    // before any GL call, the size before the renderer.
    bool Open(const WindowConfig& cfg) {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Errorf("SDL video: {}", SDL_GetError());
            return false;
        }
        videoInited_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Every camera draws into the renderer's own frame buffer, which is only copied to the window:
        // the window needs no depth or stencil buffer of its own (SDL asks for a 16-bit depth one).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (cfg.hidden) flags |= SDL_WINDOW_HIDDEN;
        window_ = SDL_CreateWindow(cfg.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg.width,
                                   cfg.height, flags);
        if (!window_) {
            Log::Errorf("SDL_CreateWindow: {}", SDL_GetError());
            return false;
        }
        ctx_ = SDL_GL_CreateContext(window_);
        if (!ctx_) {
            Log::Errorf("SDL_GL_CreateContext (OpenGL 3.3 core): {}", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window_, ctx_);
        // Must follow context creation, which is what brings the driver libraries into the
        // process.
        PinGlDrivers();
        // Gives Screen its size before the renderer starts; renderer_ is still null here, so no
        // Resize is sent.
        UpdateSize();
        renderer_ = Renderer::Create();
        if (!renderer_) {
            Log::Error("renderer start-up failed");
            return false;
        }
        auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
        auto* device = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
        Log::Infof("OpenGL {} on {} ({} driver), drawable {}x{}", version ? version : "?",
                   device ? device : "?", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?",
                   Screen::width(), Screen::height());
        // The window works without the overlay, so a failure here only warns.
        if (!overlay::Init(window_, ctx_)) Log::Warning("performance overlay unavailable");
        Screen::SetFullScreenSwitch([this](bool on) { SetFullscreen(on); });
        last_ = Clock::now();
        return true;
    }

    ~GlWindow() override {
        // The switch holds a pointer to this window, so it is cleared first. Marking GL not ready
        // makes shaders and textures that outlive the window skip their GL deletes.
        Screen::SetFullScreenSwitch(nullptr);
        overlay::Shutdown();
        renderer_.reset();
        gl::SetReady(false);
        if (ctx_) SDL_GL_DeleteContext(ctx_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Pace(bool enabled) override { pace_ = enabled; }

    bool SaveScreenshot(const std::string& path) override { return Graphics::SaveScreenshot(path); }

    void OnFrameStart() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
    }

    void OnRender() override {
        UpdateSize();
        renderer_->RenderFrame();
        int w = 0, h = 0;
        // The whole drawable is passed on, while the renderer was resized to the area FitPicture
        // chose from it, so the two sizes can differ.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        renderer_->PresentToWindow(w, h);
        // Comes after the copy to the window, which would otherwise paint over it.
        overlay::Draw();
        ApplySwapInterval();
        SDL_GL_SwapWindow(window_);
        if (!shownFirst_) {
            shownFirst_ = true;
            Log::Infof("first frame shown {:.1f} ms after start",
                       std::chrono::duration<double, std::milli>(Clock::now() - programStart).count());
        }
        if (pace_) Wait();
    }

  private:
    using Clock = std::chrono::steady_clock;

    void Handle(const SDL_Event& e) {
        // An event the overlay takes reaches neither the shortcuts nor the game.
        if (overlay::HandleEvent(e)) return;
        switch (e.type) {
            case SDL_QUIT:
                Engine::Get().RequestQuit();
                return;
            case SDL_KEYDOWN:
                // Without the repeat test, holding F11 would flip the mode again and again.
                // Shortcut presses return early and stay hidden from the game, but their key-up
                // events still go through to it.
                if (!e.key.repeat) {
                    SDL_Keycode k = e.key.keysym.sym;
                    bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                        ToggleFullscreen();
                        return;
                    }
                    if (k == SDLK_F3) {
                        PerfOverlay::Toggle();
                        return;
                    }
                    if (k == SDLK_F4) {
                        PhysicsView::SetEnabled(!PhysicsView::enabled());
                        return;
                    }
                    if (k == SDLK_F5) {
                        SceneWatcher::ReloadNow();
                        return;
                    }
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSize();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        sdl::FeedPointer(e);
        sdl::FeedControls(e);
    }

    // Losing focus and being minimised may both arrive for one user action; only a real change of
    // state is passed to the engine.
    void SetPaused(bool p) {
        if (p == paused_) return;
        paused_ = p;
        Engine::Get().NotifyApplicationPause(p);
    }

    void ToggleFullscreen() {
        SetFullscreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
    }

    void SetFullscreen(bool on) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        // SDL is called only when the mode differs. If it refuses, the return keeps Screen's flag
        // in step with the window's real mode.
        if (full != on && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warnf("fullscreen switch failed: {}", SDL_GetError());
            return;
        }
        Screen::SetFullScreenFlag(on);
        UpdateSize();
    }

    void UpdateSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w <= 0 || h <= 0) return;  // minimised
        const PictureArea a = Screen::FitPicture(w, h);
        Screen::SetSize(a.width, a.height);
        Screen::SetPictureOffset(a.x, a.y);
        if (renderer_) renderer_->Resize(a.width, a.height);
    }

    void ApplySwapInterval() {
        // Any positive vSyncCount gives interval 1, so a count of 2 is not passed on as 2. With
        // pacing off, the interval is 0.
        int want = pace_ && Time::vSyncCount() > 0 ? 1 : 0;
        if (want != swapInterval_) {
            if (SDL_GL_SetSwapInterval(want) != 0 && want) Log::Warning("vertical sync unavailable");
            // Stored even when the driver refuses, so the request and its warning come once per
            // change, not every frame. The initial -1 equals neither value, which forces the first
            // call.
            swapInterval_ = want;
        }
    }

    // Frame cap at the target frame rate when vertical sync is off (or the swap did not wait).
    void Wait() {
        // At 60 fps a frame is about 16.7 ms. With last_ at 100 ms and now at 110, it sleeps until
        // 116.7 and stores that planned time, not the wake-up time, so small oversleeps do not add
        // up. With now at 130, last_ becomes 130.
        int fps = Time::targetFrameRate();
        auto now = Clock::now();
        if (fps > 0) {
            auto frame =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            auto next = last_ + frame;
            if (next > now) {
                std::this_thread::sleep_until(next);
                last_ = next;
            } else {
                last_ = now;  // late: start counting again from now rather than rushing to catch up
            }
        } else {
            last_ = now;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext ctx_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool videoInited_ = false;
    bool pace_ = true;
    bool paused_ = false;
    bool shownFirst_ = false;
    int swapInterval_ = -1;
    Clock::time_point last_;
};

// The initialiser runs for its side effects as the program loads; the bool only gives it something
// to initialise.
const bool registered [[maybe_unused]] = [] {
    AppHooks::AddFlag("--window", true,
                      "window size WIDTHxHEIGHT in pixels, e.g. 1024x768 or 720x1280 (default 1136x640)");
    AppHooks::SetWindowFactory([](const AppOptions& opt) -> std::unique_ptr<WindowSystem> {
        WindowConfig cfg;
        if (const std::string size = opt.Value("--window"); !size.empty()) {
            if (auto s = ParseWindowSize(size)) {
                cfg.width = s->width, cfg.height = s->height;
            } else {
                // A malformed size is not fatal: cfg keeps its defaults and the window still
                // opens.
                Log::Warnf("--window {}: not WIDTHxHEIGHT with sides from 160 to 8192; opening {}x{}", size,
                           cfg.width, cfg.height);
            }
        }
        return CreateGlWindow(cfg);
    });
    return true;
}();

}  // namespace

std::unique_ptr<WindowSystem> CreateGlWindow(const WindowConfig& cfg) {
    auto w = std::make_unique<GlWindow>();
    // Dropping w here runs the destructor, which undoes whatever Open had finished.
    if (!w->Open(cfg)) return nullptr;
    return w;
}

}  // namespace engine
