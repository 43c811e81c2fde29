// The browser's window: the page's canvas with a WebGL 2 context. The canvas fills the page; it is sized
// in device pixels (capped at twice the CSS size) and resized with the page. Keys, mouse and touches are
// queued by the page's handlers and handled at the start of the next frame; a hidden tab pauses the game.
#include "platform/render/window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

#include "platform/input/browser_keys.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/log/log.h"
#include "platform/render/gl.h"
#include "platform/render/overlay.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/web/web_events.h"
#include "platform/render/web/web_overlay.h"
#include "platform/toolkit/ui.h"

namespace engine {
namespace web {
namespace {
constexpr const char* kCanvas = "#canvas";
// Beyond twice the CSS size a phone's screen shows no more detail, and each step costs fill rate.
constexpr double kMaxPixelRatio = 2.0;
bool g_drawing = true;
std::vector<WebEvent> g_events;
}  // namespace

std::vector<WebEvent>& PendingEvents() {
    return g_events;
}
void SetDrawing(bool drawing) {
    g_drawing = drawing;
}

void CanvasCssSize(double& width, double& height) {
    if (emscripten_get_element_css_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        width = height = 0;
}

}  // namespace web

namespace {
using web::WebEvent;

// The page's safe area (a notch, rounded corners, system bars), in CSS pixels from each edge: the
// #safe element's padding is env(safe-area-inset-*).
EM_JS(void, glomper_safe_area, (double* out), {
    var e = document.getElementById("safe");
    var s = e ? getComputedStyle(e) : null;
    var v =
        s ? [ s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom ].map(parseFloat) : [ 0, 0, 0, 0 ];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = isFinite(v[i]) ? v[i] : 0;
});

EM_JS(void, glomper_toggle_fullscreen, (), {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(
            function(e) { console.warn("fullscreen refused: " + e); });
    }
});

class WebWindow : public WindowSystem {
  public:
    bool Open() {
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 2;
        attrs.minorVersion = 0;
        // The picture is composed in the renderer's own frame buffer and copied here: the canvas needs no
        // depth, stencil or multisampling (a multisampled target cannot take the bar picture's blit).
        attrs.alpha = false;
        attrs.depth = false;
        attrs.stencil = false;
        attrs.antialias = false;
        attrs.premultipliedAlpha = false;
        ctx_ = emscripten_webgl_create_context(web::kCanvas, &attrs);
        if (ctx_ <= 0) {
            Log::Errorf("WebGL 2 is not available in this browser (error {})", static_cast<int>(ctx_));
            return false;
        }
        emscripten_webgl_make_context_current(ctx_);
        UpdateSize();
        renderer_ = Renderer::Create();
        if (!renderer_) {
            Log::Error("renderer start-up failed");
            return false;
        }
        auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
        auto* device = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
        Log::Infof("{} on {}, canvas {}x{}", version ? version : "?", device ? device : "?", Screen::width(),
                   Screen::height());
        Listen(true);
        return true;
    }

    ~WebWindow() override {
        Listen(false);
        renderer_.reset();
        gl::SetReady(false);
        if (ctx_ > 0) emscripten_webgl_destroy_context(ctx_);
    }

    // The browser paces frames (animation frames); there is nothing to wait for here.
    void Pace(bool) override {}
    bool SaveScreenshot(const std::string& path) override { return Graphics::SaveScreenshot(path); }

    void OnFrameStart() override {
        // Handlers may queue more while one is handled (none run mid-frame, but keep the loop safe).
        std::vector<WebEvent> events;
        events.swap(web::PendingEvents());
        for (const WebEvent& e : events) Handle(e);
    }

    void OnRender() override {
        if (!web::g_drawing) return;
        UpdateSize();
        renderer_->RenderFrame();
        renderer_->PresentToWindow(canvasW_, canvasH_);
        web::DrawOverlay();
    }

  private:
    void Handle(const WebEvent& e) {
        switch (e.type) {
            case WebEvent::kKeyDown: {
                // A settings screen waiting for a new key takes the press instead of the controls.
                const std::int32_t key = KeyOfBrowserCode(e.code);
                Input::KeyChanged(KeyBindings::OfferCapture(key) ? 0 : KeyBindings::BitFor(key), true);
                break;
            }
            case WebEvent::kKeyUp:
                Input::KeyChanged(web::KeyBit(e.code), false);
                break;
            case WebEvent::kPointerDown:
                Input::PointerUsed();
                UIInput::PointerDown(ToPicture(e), e.pointer);
                break;
            case WebEvent::kPointerMove:
                UIInput::PointerMove(ToPicture(e), e.pointer);
                break;
            case WebEvent::kPointerUp:
                UIInput::PointerUp(ToPicture(e), e.pointer);
                break;
        }
    }

    // CSS pixels on the canvas to the picture's pixels: device scale, then the bars' offset.
    Vec2 ToPicture(const WebEvent& e) const {
        double cw = 0, ch = 0;
        web::CanvasCssSize(cw, ch);
        if (cw <= 0 || ch <= 0) return {e.x, e.y};
        return {static_cast<float>(e.x * canvasW_ / cw) - static_cast<float>(Screen::offsetX()),
                static_cast<float>(e.y * canvasH_ / ch) - static_cast<float>(Screen::offsetY())};
    }

    void UpdateSize() {
        double cw = 0, ch = 0;
        web::CanvasCssSize(cw, ch);
        if (cw <= 0 || ch <= 0) return;  // not laid out (hidden)
        const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, web::kMaxPixelRatio);
        const int w = std::max(1, static_cast<int>(std::lround(cw * ratio)));
        const int h = std::max(1, static_cast<int>(std::lround(ch * ratio)));
        if (w == canvasW_ && h == canvasH_) return;
        canvasW_ = w, canvasH_ = h;
        emscripten_set_canvas_element_size(web::kCanvas, w, h);
        const PictureArea a = Screen::FitPicture(w, h);
        Screen::SetSize(a.width, a.height);
        Screen::SetPictureOffset(a.x, a.y);
        // The screen's insets less the black bars that already keep the picture clear of them.
        double inset[4];
        glomper_safe_area(inset);
        auto px = [ratio](double css, int bar) { return static_cast<int>(std::lround(css * ratio)) - bar; };
        Screen::SetSafeInsets({px(inset[0], a.x), px(inset[1], a.y), px(inset[2], w - a.width - a.x),
                               px(inset[3], h - a.height - a.y)});
        if (renderer_) renderer_->Resize(a.width, a.height);
    }

    void SetPaused(bool p) {
        if (p == paused_) return;
        paused_ = p;
        Engine::Get().NotifyApplicationPause(p);
    }

    // ---- the page's handlers: queue, and say whether the browser's own action is prevented ----

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* k, void*) {
        const std::string code = k->code;
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && !k->repeat) {
            // Fullscreen must be asked for inside the key's own handler: browsers allow it only there.
            if (code == "F11" || (k->altKey && (code == "Enter" || code == "NumpadEnter"))) {
                glomper_toggle_fullscreen();
                return EM_TRUE;
            }
            if (code == "F3") {
                PerfOverlay::Toggle();
                return EM_TRUE;
            }
        }
        // A key being captured for a binding is the game's too (Tab must not move the page's focus).
        const bool mine = web::KeyBit(code) != 0 || KeyBindings::capturing();
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && k->repeat) return mine;
        web::PendingEvents().push_back(
            {type == EMSCRIPTEN_EVENT_KEYDOWN ? WebEvent::kKeyDown : WebEvent::kKeyUp, code});
        // The game's keys must not scroll the page or go back in history.
        return mine;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* m, void*) {
        WebEvent::Type t;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (m->button != 0) return EM_FALSE;
            t = WebEvent::kPointerDown;
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            if (m->button != 0) return EM_FALSE;
            t = WebEvent::kPointerUp;
        } else {
            if (!(m->buttons & 1)) return EM_FALSE;
            t = WebEvent::kPointerMove;
        }
        web::PendingEvents().push_back(
            {t, {}, static_cast<float>(m->targetX), static_cast<float>(m->targetY), UIInput::kMouse});
        return EM_TRUE;
    }

    // Every finger is its own pointer, so a thumb on the pad and another on "A" both count.
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* t, void*) {
        WebEvent::Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebEvent::kPointerDown
                              : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebEvent::kPointerMove
                                                                   : WebEvent::kPointerUp;
        for (int i = 0; i < t->numTouches; ++i) {
            const EmscriptenTouchPoint& p = t->touches[i];
            if (!p.isChanged) continue;
            // Touch identifiers are small numbers; keep them apart from the mouse's -1.
            web::PendingEvents().push_back({kind,
                                            {},
                                            static_cast<float>(p.targetX),
                                            static_cast<float>(p.targetY),
                                            static_cast<long long>(p.identifier) + 1});
        }
        return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* v, void* self) {
        static_cast<WebWindow*>(self)->SetPaused(v->hidden);
        return EM_FALSE;
    }

    static EM_BOOL OnFullscreen(int, const EmscriptenFullscreenChangeEvent* f, void*) {
        Screen::SetFullScreenFlag(f->isFullscreen);
        return EM_FALSE;
    }

    static EM_BOOL OnContextLost(int, const void*, void*) {
        Log::Error("the WebGL context was lost; reload the page to draw again");
        return EM_FALSE;
    }

    // Sets the page's handlers, or (on = false) takes them away again.
    void Listen(bool on) {
        void* self = on ? this : nullptr;
        auto pick = [on](auto handler) { return on ? handler : nullptr; };
        const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
        emscripten_set_keydown_callback(win, self, EM_TRUE, pick(OnKey));
        emscripten_set_keyup_callback(win, self, EM_TRUE, pick(OnKey));
        emscripten_set_mousedown_callback(web::kCanvas, self, EM_TRUE, pick(OnMouse));
        // Releases and drags outside the canvas still end or move the press.
        emscripten_set_mouseup_callback(win, self, EM_TRUE, pick(OnMouse));
        emscripten_set_mousemove_callback(win, self, EM_TRUE, pick(OnMouse));
        emscripten_set_touchstart_callback(web::kCanvas, self, EM_TRUE, pick(OnTouch));
        emscripten_set_touchmove_callback(web::kCanvas, self, EM_TRUE, pick(OnTouch));
        emscripten_set_touchend_callback(web::kCanvas, self, EM_TRUE, pick(OnTouch));
        emscripten_set_touchcancel_callback(web::kCanvas, self, EM_TRUE, pick(OnTouch));
        emscripten_set_visibilitychange_callback(self, EM_TRUE, pick(OnVisibility));
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE,
                                                 pick(OnFullscreen));
        emscripten_set_webglcontextlost_callback(web::kCanvas, self, EM_TRUE, pick(OnContextLost));
        if (!on) web::PendingEvents().clear();
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx_ = 0;
    std::unique_ptr<Renderer> renderer_;
    int canvasW_ = 0, canvasH_ = 0;
    bool paused_ = false;
};

const bool registered [[maybe_unused]] = [] {
    AppHooks::SetWindowFactory(
        [](const AppOptions&) -> std::unique_ptr<WindowSystem> { return CreateGlWindow(WindowConfig{}); });
    return true;
}();

}  // namespace

// The page decides the canvas's size; the configuration's size and flags are the desktop's.
std::unique_ptr<WindowSystem> CreateGlWindow(const WindowConfig&) {
    auto w = std::make_unique<WebWindow>();
    if (!w->Open()) return nullptr;
    return w;
}

}  // namespace engine
