// The desktop host's visible part: the banner strip, the full-screen ad cards and the small pages, drawn
// by a camera of their own over everything the game draws. Window only.
//
// The pieces live on a persistent object far from any level (game cameras see them too, but out of view)
// and on the last object layer, which only the overlay camera draws.
#include "platform/host/host_overlay.h"

#include <cmath>

#include "platform/app/app.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/text_mesh.h"

namespace engine {
namespace {

constexpr int kOverlayLayer = 31;
constexpr float kFarAway = 100000.0f;

Color Rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

// Turns the desktop host's view into text and quads. LateUpdate moves, fills and hides the text
// objects; Emit draws the panels behind them. Both read the view afresh and keep no ad state here.
// CreateHostOverlay must set the camera and the text pointers, since LateUpdate uses them
// unchecked.
class HostOverlayView final : public Renderable {
    GLOMPER_COMPONENT(HostOverlayView)
  public:
    Camera* camera = nullptr;
    TextMesh *banner = nullptr, *cardTitle = nullptr, *cardLine = nullptr, *close = nullptr;
    TextMesh *pageTitle = nullptr, *pageText = nullptr, *pageHint = nullptr;

    // Null when another kind of host is installed. Looked up at each use, so no pointer to a
    // replaced host is kept.
    static DesktopHost* Host() { return dynamic_cast<DesktopHost*>(&HostHub::Get().host()); }

    // A point given in fractions of the window (origin top left) in the camera's world.
    Vec2 At(float fx, float fy) const {
        // Window fractions run downwards but world y runs upwards, so fy is subtracted from the
        // top edge. With r.y = 10 and a height of 10, fy = 0.2 gives y = 18.
        Rect r = camera->WorldRect();
        return {r.x + fx * r.width, r.y + r.height - fy * r.height};
    }
    void Place(TextMesh* t, bool on, float fx, float fy, const std::string& text = {}) {
        // A hidden text keeps its old position and string; both are set again when it is next
        // shown.
        t->gameObject().SetActive(on);
        if (!on) return;
        Vec2 p = At(fx, fy);
        t->gameObject().transform().SetPosition(Vec3{p.x, p.y, 0});
        t->SetText(text);
    }

    void LateUpdate() override {
        DesktopHost* host = Host();
        // An empty view stands in when there is no desktop host, so every text below is switched
        // off.
        DesktopHostView none;
        const DesktopHostView& v = host ? host->view() : none;
        // Centred in the strip: 1 - 0.1 / 2 = 0.95 of the way down. A card hides the banner.
        Place(banner, v.bannerVisible && !v.card, 0.5f, 1 - DesktopHostLayout::kBannerHeight / 2,
              "Your ad here - banner (desktop simulation)");
        if (v.card) {
            const auto& c = *v.card;
            // Rounded up, so 2.1 seconds left reads as 3 and 0 appears only once the countdown is
            // over.
            int seconds = static_cast<int>(std::ceil(c.Remaining()));
            // A rewarded card is closable from the start, so its line depends on rewardGiven; an
            // interstitial's depends on Closable().
            std::string line = c.adType == 1 ? (c.rewardGiven ? "Reward earned! Close the ad to go on."
                                                              : "Reward in " + std::to_string(seconds) + " s")
                                             : (c.Closable() ? "You may close the ad now."
                                                             : "Close in " + std::to_string(seconds) + " s");
            Place(cardTitle, true, 0.5f, 0.42f, c.adType == 1 ? "Rewarded video" : "Interstitial ad");
            Place(cardLine, true, 0.5f, 0.56f, line);
            const auto b = DesktopHostLayout::CloseButton(camera->aspect());
            // Layout boxes start at their top left corner, while the text is anchored at its
            // middle. At aspect 0.5 the box is 0.22 wide and starts at 0.75, which puts the X at
            // 0.86, 0.085.
            Place(close, true, b.x + b.w / 2, b.y + b.h / 2, "X");
            close->SetColor(c.Closable() ? Color::White() : Rgb(0.5f, 0.5f, 0.55f));
        } else {
            Place(cardTitle, false, 0, 0);
            Place(cardLine, false, 0, 0);
            Place(close, false, 0, 0);
        }
        // A card takes precedence; a page that is still open shows again once the card is gone.
        bool page = v.overlay && !v.card;
        if (page && pageText->font()) {
            // Wrap inside the page's panel, whatever the window's shape.
            float panelWidth = 0.6f * camera->WorldRect().width * 0.9f;
            // The panel is 0.6 of the window wide and the text may use 0.9 of that. The wrap width
            // is in font pixels: 10 world units at 100 pixels per unit give 540.
            pageText->wordWrapWidth = static_cast<int>(panelWidth * pageText->font()->pixelsPerUnit);
        }
        // The overlay may be read only when page is true, hence the empty string otherwise.
        Place(pageTitle, page, 0.5f, 0.40f, page ? v.overlay->title : "");
        Place(pageText, page, 0.5f, 0.50f, page ? v.overlay->text : "");
        Place(pageHint, page, 0.5f, 0.60f, "click to close");
    }

    void Quad(DrawList& out, int order, float fx, float fy, float fw, float fh, Color c) const {
        DrawState s = BaseState(nullptr);
        s.order = order;
        // The second corner lies lower in the window, so br.y is the smaller world y. The vertices
        // go bottom left, top left, bottom right, top right.
        Vec2 tl = At(fx, fy), br = At(fx + fw, fy + fh);
        std::uint32_t rgba = PackColor(c);
        out.AddQuad(s, Vertex{tl.x, br.y, 0, 0, rgba}, Vertex{tl.x, tl.y, 0, 1, rgba},
                    Vertex{br.x, br.y, 1, 0, rgba}, Vertex{br.x, tl.y, 1, 1, rgba});
    }

    void Emit(DrawList& out) override {
        DesktopHost* host = Host();
        if (!host || !camera) return;
        const DesktopHostView& v = host->view();
        if (v.card) {
            const auto& c = *v.card;
            // The backdrop has order 0, the panel and close button 1 and the countdown bar 2, so
            // each lies over the one before.
            Quad(out, 0, 0, 0, 1, 1, Rgb(0.06f, 0.07f, 0.12f, 0.97f));
            Quad(out, 1, 0.15f, 0.28f, 0.7f, 0.4f,
                 c.adType == 1 ? Rgb(0.16f, 0.38f, 0.25f) : Rgb(0.22f, 0.27f, 0.45f));
            // Countdown bar along the panel's lower edge.
            float done = c.duration > 0 ? static_cast<float>(std::min(1.0, c.elapsed / c.duration)) : 1.0f;
            // The bar's bottom, 0.66 + 0.02, meets the panel's at 0.28 + 0.4. After 2 of 5 seconds
            // done is 0.4 and the bar is 0.28 wide; a duration of 0 counts as full.
            Quad(out, 2, 0.15f, 0.66f, 0.7f * done, 0.02f, Rgb(0.95f, 0.8f, 0.25f));
            const auto b = DesktopHostLayout::CloseButton(camera->aspect());
            Quad(out, 1, b.x, b.y, b.w, b.h, c.Closable() ? Rgb(0.75f, 0.2f, 0.2f) : Rgb(0.25f, 0.25f, 0.3f));
        } else if (v.overlay) {
            // Mostly transparent, so the game stays visible behind a page, unlike the nearly
            // opaque card backdrop.
            Quad(out, 0, 0, 0, 1, 1, Rgb(0, 0, 0, 0.45f));
            // The width of 0.6 must match the one LateUpdate uses to wrap the page text.
            Quad(out, 1, 0.2f, 0.32f, 0.6f, 0.34f, Rgb(0.96f, 0.95f, 0.9f));
        }
        if (v.bannerVisible && !v.card) {
            float h = DesktopHostLayout::kBannerHeight;
            // The strip starts at 0.9 of the window's height, with a thin darker line along its
            // top edge.
            Quad(out, 0, 0, 1 - h, 1, h, Rgb(0.93f, 0.93f, 0.95f));
            Quad(out, 1, 0, 1 - h, 1, 0.006f, Rgb(0.6f, 0.6f, 0.65f));
        }
    }
    int spriteCount() const override { return 0; }
};

TextMesh* MakeText(SceneObject* root, const char* name, const char* font, Color color, int order) {
    SceneObject* o = SceneObject::Create(name, root);
    // The overlay camera draws this layer alone, so a text left on another layer would not show.
    o->SetLayer(kOverlayLayer);
    auto* t = o->AddComponent<TextMesh>();
    t->fontName = font;
    t->SetFont(ResourceStore::LoadFont(std::string("Font/") + font + " data"));
    t->anchor = TextAnchor::MiddleCenter;
    t->maxChars = 200;
    t->color = color;
    t->sortingOrder = order;
    // Starts hidden; Place switches it on when the view calls for it.
    o->SetActive(false);
    return t;
}

// The initializer runs during static initialization and registers the start-up step, so no other
// code has to call it.
const bool registered [[maybe_unused]] = [] {
    // After the host is installed (order 10); only a window has anything to draw on.
    AppHooks::AddStartup(11, [](const AppOptions& opt) {
        if (!opt.headless && Renderer::Get() && dynamic_cast<DesktopHost*>(&HostHub::Get().host()))
            CreateHostOverlay();
        // Having no overlay is not an error, so start-up goes on either way.
        return true;
    });
    return true;
}();

}  // namespace

void CreateHostOverlay() {
    SceneObject* root = SceneObject::Create("NativeHostOverlay");
    root->SetLayer(kOverlayLayer);
    root->transform().SetPosition(Vec3{kFarAway, kFarAway, 0});
    // Keeps the overlay alive when a new level is loaded.
    SceneObject::DontDestroyOnLoad(root);
    auto* cam = root->AddComponent<Camera>();
    cam->depth = 1e6f;  // after every game camera
    // Nothing is cleared, so the picture the game cameras drew stays under the banner and pages.
    cam->clearFlags = ClearFlags::Nothing;
    // The unsigned 1 matters: layer 31 is the top bit of a 32-bit mask.
    cam->cullingMask = 1u << kOverlayLayer;
    cam->orthographicSize = 5;
    auto* view = root->AddComponent<HostOverlayView>();
    view->camera = cam;
    view->sortingOrder = 0;
    // Text gets order 10, above the quads' 0 to 2, so panels do not cover it.
    view->banner = MakeText(root, "Banner", "TextFont", Rgb(0.25f, 0.25f, 0.3f), 10);
    view->cardTitle = MakeText(root, "CardTitle", "TitleFont", Color::White(), 10);
    view->cardLine = MakeText(root, "CardLine", "ButtonFont", Color::White(), 10);
    view->close = MakeText(root, "Close", "ButtonFont", Color::White(), 10);
    view->pageTitle = MakeText(root, "PageTitle", "ButtonFont", Rgb(0.15f, 0.15f, 0.2f), 10);
    view->pageText = MakeText(root, "PageText", "TextFont", Rgb(0.2f, 0.2f, 0.25f), 10);
    view->pageHint = MakeText(root, "PageHint", "TextFont", Rgb(0.45f, 0.45f, 0.5f), 10);
}

}  // namespace engine
