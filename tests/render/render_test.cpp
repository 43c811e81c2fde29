// Pixel checks through a real GL context (SDL_VIDEODRIVER=offscreen): positions, tints, sorting, hiding,
// clipping, culling, clear flags, captures and screenshots.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/app/engine.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/line.h"
#include "platform/render/mesh.h"
#include "platform/render/overlay.h"
#include "platform/render/polygon_fill.h"
#include "platform/render/qoi.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"
#include "platform/render/sorting.h"
#include "platform/render/window.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Draws small scenes through a real window and GL context, reads the picture back and compares
// pixels at chosen world points. The RenderTest suite shares one window, while each of its tests
// starts from a reset engine with a new camera and a generated sprite page whose colours tell its
// parts apart. A test places objects and calls Render() to draw and copy the picture into frame;
// At() then turns a world point into a pixel and Near() compares it within a tolerance. Other
// tests queue SDL events and let the window's OnFrameStart handle them, and the last three check
// size parsing, picture fitting and draw order without a window.
struct Rgb {
    int r, g, b;
};

// A page of 64 x 64 texels: a white square "white" (16 x 16 at 2,2) and "quads" (32 x 32 at 24,2) whose
// quarters are red (bottom-left), green (bottom-right), blue (top-left) and yellow (top-right).
SpriteCollectionPtr TestCollection() {
    const int W = 64, H = 64;
    std::vector<std::uint8_t> px(W * H * 4, 0);
    auto put = [&](int x, int y, Rgb c) {
        std::uint8_t* p = &px[(y * W + x) * 4];
        p[0] = static_cast<std::uint8_t>(c.r), p[1] = static_cast<std::uint8_t>(c.g),
        p[2] = static_cast<std::uint8_t>(c.b), p[3] = 255;
    };
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x) put(x, y, {255, 255, 255});
    for (int y = 2; y < 34; ++y)
        for (int x = 24; x < 56; ++x) {
            bool top = y < 18, left = x < 40;  // image rows run top-down
            put(x, y,
                top ? (left ? Rgb{0, 0, 255} : Rgb{255, 255, 0}) : (left ? Rgb{255, 0, 0} : Rgb{0, 255, 0}));
        }
    auto c = std::make_shared<SpriteCollection>();
    c->name = "TestCollection";
    c->textures.push_back(Texture::FromPixels("TestCollection_0", W, H, std::move(px)));
    c->textures.back()->SetFilter(Texture::Filter::Nearest);
    SpriteDefinition quads{"quads", 0, 24, 2, 32, 32, {0.5f, 0.5f}, {0.5f, 0.5f}};
    SpriteDefinition white{"white", 0, 2, 2, 16, 16, {0.5f, 0.5f}, {0.25f, 0.25f}};
    c->sprites = {quads, white};
    c->ComputeUvs({{64, 64}});
    return c;
}

class RenderTest : public ::testing::Test {
  protected:
    // One window serves the whole suite. A failed ASSERT here only leaves this function, so SetUp
    // checks the pointer again before each test uses it.
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        WindowConfig cfg;
        cfg.resizable = false;
        // release() hands the window over to the raw static pointer, and TearDownTestSuite has to
        // delete it.
        window = CreateGlWindow(cfg).release();
        ASSERT_NE(window, nullptr) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
    }
    static void TearDownTestSuite() {
        // The window goes before SDL's video subsystem is shut down, because the window and its
        // context depend on it.
        delete window;
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr);
        // The reset comes before the camera is made; the other way round it would take the new
        // camera away again.
        Engine::Get().Reset();
        collection = TestCollection();
        SceneObject* camObj = SceneObject::Create("Camera");
        camObj->SetTag("MainCamera");
        cam = camObj->AddComponent<Camera>();
        // On black, a pixel of {0, 0, 0} means that nothing was drawn there, which many checks
        // rely on.
        cam->backgroundColor = Color::Black();
    }
    void TearDown() override { Engine::Get().Reset(); }

    Sprite* MakeSprite(const std::string& name, const std::string& sprite, Vec2 pos) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(pos);
        auto* s = o->AddComponent<Sprite>();
        s->SetSprite(collection, sprite);
        return s;
    }
    void Render() {
        window->OnRender();
        int w = 0, h = 0;
        ASSERT_TRUE(Renderer::Get()->ReadFrame(frame, w, h));
        ASSERT_EQ(w, Screen::width());
        ASSERT_EQ(h, Screen::height());
    }
    // Pixel at a world point (the main camera at the origin shows 10 units of height).
    Rgb At(Vec2 world) const {
        Vec2 s = cam->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const std::uint8_t* p =
            &frame[(static_cast<std::size_t>(y) * static_cast<std::size_t>(Screen::width()) +
                    static_cast<std::size_t>(x)) *
                   4];
        return {p[0], p[1], p[2]};
    }
    static void Near(Rgb got, Rgb want, const char* what, int tol = 3) {
        EXPECT_NEAR(got.r, want.r, tol) << what;
        EXPECT_NEAR(got.g, want.g, tol) << what;
        EXPECT_NEAR(got.b, want.b, tol) << what;
    }

    static inline WindowSystem* window = nullptr;
    SpriteCollectionPtr collection;
    Camera* cam = nullptr;
    std::vector<std::uint8_t> frame;
};

TEST_F(RenderTest, SpriteAppearsAtItsWorldPositionInItsTint) {
    Sprite* s = MakeSprite("Red", "white", {2, 1});
    s->color = {1, 0, 0, 1};
    Sprite* half = MakeSprite("Half", "white", {-3, -2});
    half->color = {1, 1, 1, 0.5f};
    Render();
    Near(At({2, 1}), {255, 0, 0}, "centre of the red sprite");
    // The square reaches 0.125 from its centre, so an offset of 0.1 is inside it and one of 0.2 is
    // outside.
    Near(At({2.1f, 1.1f}), {255, 0, 0}, "inside the red sprite");
    Near(At({2.2f, 1}), {0, 0, 0}, "just outside its 0.25-unit square");
    Near(At({0, 0}), {0, 0, 0}, "background");
    // Half of 255 is 127.5, which may round either way, hence the wider tolerance.
    Near(At({-3, -2}), {128, 128, 128}, "half-transparent white over black", 4);
}

TEST_F(RenderTest, HigherSortingDrawsOverLowerRegardlessOfCreationOrder) {
    // Same layer: order decides. Different layers: the layer decides even against a higher order.
    Sprite* top = MakeSprite("Top", "white", {0, 0});
    top->color = {0, 0, 1, 1};
    top->SetSortingLayer("Platform", 1);
    // Bottom is created after Top, so going by creation order alone would wrongly draw it over
    // Top.
    Sprite* bottom = MakeSprite("Bottom", "white", {0, 0});
    bottom->color = {0, 1, 0, 1};
    bottom->SetSortingLayer("Platform", 0);
    Sprite* under = MakeSprite("Under", "white", {3, 0});
    under->color = {1, 0, 0, 1};
    under->SetSortingLayer("Background", 100);
    Sprite* over = MakeSprite("Over", "white", {3, 0});
    over->color = {1, 1, 1, 1};
    over->SetSortingLayer("UI", -5);
    Render();
    Near(At({0, 0}), {0, 0, 255}, "order 1 over order 0");
    Near(At({3, 0}), {255, 255, 255}, "UI layer over Background layer");
    // Top drops from order 1 to -1, below Bottom's 0, within the same layer.
    top->sortingOrder = -1;
    Render();
    Near(At({0, 0}), {0, 255, 0}, "order change takes effect next frame");
}

TEST_F(RenderTest, MainCameraIsTheFirstDrawnTaggedOneElseTheFirstDrawn) {
    auto add = [](const char* tag, float depth) {
        SceneObject* o = SceneObject::Create(tag);
        o->SetTag(tag);
        Camera* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    };
    Camera* later = add("MainCamera", 2);
    Camera* first = add("Untagged", -1);
    add("MainCamera", -5)->SetEnabled(false);
    add("MainCamera", -4)->gameObject().SetActive(false);
    Camera* twin = add("MainCamera", 0);
    EXPECT_EQ(Camera::main(), cam) << "of two tagged at one depth, the one made first";
    cam->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), twin);
    twin->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), later) << "a tagged camera drawn late still beats untagged ones";
    later->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), first) << "none tagged: the first drawn";
}

TEST_F(RenderTest, HiddenDisabledOrCulledObjectsDrawNothing) {
    Sprite* a = MakeSprite("A", "white", {-2, 0});
    Sprite* b = MakeSprite("B", "white", {0, 0});
    Sprite* c = MakeSprite("C", "white", {2, 0});
    SceneObject* parent = SceneObject::Create("Parent");
    Sprite* d = MakeSprite("D", "white", {4, 0});
    // The parent stands at the origin, so D stays at {4, 0} whether its position is read as local
    // or as world.
    d->gameObject().SetParent(parent);
    a->gameObject().SetActive(false);
    b->SetEnabled(false);
    c->gameObject().SetLayer(5);
    // Every bit is set except bit 5, so the camera sees all layers but the one C is on.
    cam->cullingMask = ~(1u << 5);
    parent->SetActive(false);
    Render();
    Near(At({-2, 0}), {0, 0, 0}, "inactive object");
    Near(At({0, 0}), {0, 0, 0}, "disabled sprite");
    Near(At({2, 0}), {0, 0, 0}, "layer outside the culling mask");
    Near(At({4, 0}), {0, 0, 0}, "child of an inactive parent");
    // D's own active flag was never touched, so switching the parent on is enough to bring it
    // back.
    parent->SetActive(true);
    Render();
    Near(At({4, 0}), {255, 255, 255}, "shown again with its parent");
}

// What no camera shows costs nothing: a sprite wholly outside the view adds no vertices, one reaching in
// by a corner still draws, and so do camera-sized pictures and those behind a second camera elsewhere.
TEST_F(RenderTest, SpritesOutsideTheViewAreNotSortedUploadedOrDrawn) {
    const Rect view = cam->WorldRect();
    MakeSprite("In", "white", {0, 0});
    Render();
    const int one = Renderer::Get()->stats().vertices;
    ASSERT_GT(one, 0);
    for (Vec2 far : {Vec2{view.x - 3, 0}, Vec2{view.x + view.width + 3, 0}, Vec2{0, view.y - 3},
                     Vec2{0, view.y + view.height + 3}})
        MakeSprite("Out", "white", far);
    Render();
    EXPECT_EQ(Renderer::Get()->stats().vertices, one) << "off-screen sprites were emitted";
    Sprite* corner =
        MakeSprite("Corner", "white", {view.x + view.width + 0.05f, view.y + view.height + 0.05f});
    Render();
    EXPECT_EQ(Renderer::Get()->stats().vertices, 2 * one) << "a sprite reaching into the view by its corner";
    Near(At({view.x + view.width - 0.03f, view.y + view.height - 0.03f}), {255, 255, 255},
         "the corner's part");
    corner->gameObject().SetActive(false);
    // A second camera looking where the first does not draws what it sees there.
    SceneObject* other = SceneObject::Create("Other");
    other->transform().SetPosition(Vec2{view.x - 3, 0});
    auto* second = other->AddComponent<Camera>();
    second->orthographicSize = cam->orthographicSize;
    second->clearFlags = ClearFlags::Nothing;
    second->depth = cam->depth + 1;
    Render();
    EXPECT_EQ(Renderer::Get()->stats().vertices, 2 * one) << "each camera draws what it sees";
}

TEST_F(RenderTest, ClippedSpriteShowsOnlyItsClip) {
    SceneObject* o = SceneObject::Create("Clip");
    auto* s = o->AddComponent<ClippedSprite>();
    s->SetSprite(collection, "quads");
    s->clipTopRight = {0.5f, 0.5f};  // the bottom-left (red) quarter only
    Render();
    // The sprite is 0.5 units wide around the origin, so the centres of its quarters lie 0.125 to
    // each side. Clipping must leave the kept quarter in its place, neither moved nor stretched.
    Near(At({-0.125f, -0.125f}), {255, 0, 0}, "bottom-left quarter shown");
    Near(At({0.125f, -0.125f}), {0, 0, 0}, "bottom-right quarter clipped");
    Near(At({-0.125f, 0.125f}), {0, 0, 0}, "top-left quarter clipped");
    Near(At({0.125f, 0.125f}), {0, 0, 0}, "top-right quarter clipped");
    // The plain sprite shows all four quarters the right way up.
    Sprite* full = MakeSprite("Full", "quads", {2, 0});
    (void)full;
    Render();
    Near(At({1.875f, 0.125f}), {0, 0, 255}, "top-left is blue");
    Near(At({2.125f, 0.125f}), {255, 255, 0}, "top-right is yellow");
    Near(At({2.125f, -0.125f}), {0, 255, 0}, "bottom-right is green");
}

TEST_F(RenderTest, SlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
    SceneObject* o = SceneObject::Create("Sliced");
    auto* s = o->AddComponent<SlicedSprite>();
    s->SetSprite(collection, "quads");
    // 32 x 32 texel sprite: a 16-texel border on the left keeps the red/blue column unstretched.
    ASSERT_TRUE(s->SetBorderTexels({16, 0, 0, 0}));
    // The border is stored as a share of the sprite: 16 of 32 texels is 0.5.
    EXPECT_FLOAT_EQ(s->borderLeft, 0.5f);
    s->dimensions = {128, 32};  // 2 x 0.5 world units
    // With this anchor the picture runs from the origin to x 2 and y 0.5. The border's 16 texels
    // cover the first 0.25 units, so x 0.1 lies in it, while 0.3 and 1.9 lie in the right half
    // stretched over the rest; y 0.25 divides the lower colours from the upper ones.
    s->anchor = SpriteAnchor::LowerLeft;
    Render();
    Near(At({0.1f, 0.1f}), {255, 0, 0}, "left border");
    Near(At({0.3f, 0.1f}), {0, 255, 0}, "stretched middle");
    Near(At({1.9f, 0.4f}), {255, 255, 0}, "far right");
    Near(At({2.1f, 0.1f}), {0, 0, 0}, "past its 2-unit width");
}

TEST_F(RenderTest, CameraDepthAndClearNothingLayerPictures) {
    MakeSprite("Back", "white", {0, 0})->color = {1, 0, 0, 1};
    Sprite* front = MakeSprite("Front", "white", {1, 0});
    front->color = {0, 1, 0, 1};
    front->gameObject().SetLayer(31);
    // The two masks have no layer in common: this camera sees all but layer 31 and the overlay
    // sees only 31. Each sprite is drawn by just one camera, so a pixel tells which camera made
    // it.
    cam->cullingMask = ~(1u << 31);
    SceneObject* o = SceneObject::Create("Overlay camera");
    auto* overlay = o->AddComponent<Camera>();
    // Cameras draw in rising depth, so this one comes after the main camera.
    overlay->depth = 10;
    overlay->cullingMask = 1u << 31;
    overlay->clearFlags = ClearFlags::Nothing;
    Render();
    Near(At({0, 0}), {255, 0, 0}, "first camera's picture kept");
    Near(At({1, 0}), {0, 255, 0}, "second camera drew on top");
    overlay->clearFlags = ClearFlags::SolidColor;
    overlay->backgroundColor = {0, 0, 1, 1};
    Render();
    Near(At({0, 0}), {0, 0, 255}, "a clearing camera wipes what came before");
}

TEST_F(RenderTest, CapturesAndScreenshotsHoldTheLastFrame) {
    MakeSprite("Mark", "white", {-4, 3})->color = {1, 0, 0, 1};
    Render();
    TexturePtr shot = Graphics::CaptureScreen("screen1");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name(), "screen1");
    EXPECT_EQ(shot->width(), Screen::width());
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(shot->ReadPixels(px));
    EXPECT_EQ(px, frame);

    // Everything but the tagged camera into a texture.
    SceneObject* o = SceneObject::Create("LoadingCamera");
    o->SetTag("LoadingCamera");
    auto* loading = o->AddComponent<Camera>();
    loading->depth = 5;
    loading->backgroundColor = {0, 1, 0, 1};
    TexturePtr next = Graphics::RenderCamerasToTexture(
        "screen2", [](Camera& c) { return c.gameObject().tag() == "LoadingCamera"; });
    ASSERT_TRUE(next->ReadPixels(px));
    EXPECT_EQ(px, frame) << "the green loading camera was skipped";

    auto path = (std::filesystem::temp_directory_path() / "glomper_render_test.png").string();
    ASSERT_TRUE(Graphics::SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(w, Screen::width());
    Vec2 s = cam->WorldToScreenPoint({-4, 3});
    const unsigned char* p = img + (static_cast<int>(s.y) * w + static_cast<int>(s.x)) * 4;
    EXPECT_EQ(p[0], 255);  // the mark near the top-left: rows are not upside down
    EXPECT_EQ(p[1], 0);
    stbi_image_free(img);
    std::remove(path.c_str());
}

// What the window shows is the frame texel for texel, the right way up, where the picture sits.
TEST_F(RenderTest, TheWindowShowsTheFrameTexelForTexel) {
    MakeSprite("Quads", "quads", {-3.3f, 2.1f});
    MakeSprite("Tint", "white", {2.2f, -1.7f})->color = {0.2f, 0.7f, 0.4f, 0.6f};
    Renderer* r = Renderer::Get();
    r->RenderFrame();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    r->PresentToWindow(w, h);
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    int fw = 0, fh = 0;
    ASSERT_TRUE(r->ReadFrame(frame, fw, fh));
    ASSERT_LE(Screen::offsetX() + fw, w);
    ASSERT_LE(Screen::offsetY() + fh, h);
    const std::size_t row = static_cast<std::size_t>(fw) * 4u;
    for (int y = 0; y < fh; ++y) {
        // The frame reads top row first; the window's rows count from its bottom.
        const std::size_t at =
            (static_cast<std::size_t>(h - 1 - Screen::offsetY() - y) * static_cast<std::size_t>(w) +
             static_cast<std::size_t>(Screen::offsetX())) *
            4u;
        for (std::size_t i = 0; i < row; i += 4)
            ASSERT_TRUE(std::equal(&frame[y * row + i], &frame[y * row + i] + 3, &shown[at + i]))
                << "row " << y << ", column " << i / 4;
    }
}

TEST_F(RenderTest, LinesMeshesAndPolygonFillsDraw) {
    SceneObject* lo = SceneObject::Create("Line");
    auto* line = lo->AddComponent<LineRenderer>();
    line->points = {{-4, -3, 0}, {4, -3, 0}};
    // The width is in pixels, not units. In a picture 640 pixels high, 10 units give 64 pixels a
    // unit, so 12 pixels reach about 0.094 units to each side and the probe at 0.15 misses the
    // line.
    line->widthPixels = 12;
    line->color = {1, 0, 1, 1};
    SceneObject* mo = SceneObject::Create("Mesh");
    mo->transform().SetPosition(Vec2{3, 2});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // The two triangles share the diagonal from vertex 1 to vertex 2 and are both wound clockwise,
    // so they face the same way.
    mesh->triangles = {0, 1, 2, 3, 2, 1};
    mo->AddComponent<MeshFilter>()->mesh = mesh;
    auto* mr = mo->AddComponent<MeshRenderer>();
    mr->EnsureMaterial().SetColor(Color{0, 1, 1, 1});
    SceneObject* po = SceneObject::Create("Ground");
    auto* fill = po->AddComponent<PolygonFill>();
    // An L-shaped (concave) outline: the notch must stay empty.
    fill->points = {{-4, 0}, {-2, 0}, {-2, 1}, {-3, 1}, {-3, 2}, {-4, 2}};
    fill->fillColor = {1, 1, 0, 1};
    // Rebuild makes the drawn shape from the outline, so it has to follow the change to points.
    fill->Rebuild();
    Render();
    Near(At({0, -3}), {255, 0, 255}, "line centre");
    Near(At({0, -3 + 0.15f}), {0, 0, 0}, "12 px line is under 0.1 unit thick each side");
    Near(At({3, 2}), {0, 255, 255}, "mesh with a tinted material");
    Near(At({-3.5f, 0.5f}), {255, 255, 0}, "polygon body");
    // The point lies inside the outline's bounding box but outside the outline, so filling the box
    // or the hull would fail here.
    Near(At({-2.5f, 1.5f}), {0, 0, 0}, "concave notch stays empty");
    RenderStats st = Renderer::Get()->stats();
    // The line, the mesh and the fill cost one draw call each.
    EXPECT_EQ(st.drawCalls, 3);
}

// A pit's back wall: white, dark 80% at 2 units down and below, shadowed 60% inside its walls, and its top
// edge a lit rim fading out over half a unit, with no shadow under it. All of it one draw call.
TEST_F(RenderTest, PitWallDarkensWithinItsReachAndShadowsItsSidesNotItsRim) {
    SceneObject* po = SceneObject::Create("Pit");
    auto* fill = po->AddComponent<PolygonFill>();
    fill->points = {{-4, -4}, {-4, 2}, {4, 2}, {4, -4}};
    fill->fillColor = Color::White();
    fill->depthShade = 0.8f;
    fill->depthShadeReach = 2;
    fill->innerShade = 0.6f;
    fill->innerShadeWidth = 1;
    fill->rimColor = {1, 0, 0, 1};
    fill->rimWidth = 0.5f;
    fill->Rebuild();
    Render();
    Near(At({0, 1.9f}), {253, 49, 49}, "the rim, 80% strong 0.1 in", 8);
    Near(At({0, 1.0f}), {153, 153, 153}, "half way to the reach: 40% darker, no shadow under the rim", 4);
    Near(At({0, -1.0f}), {51, 51, 51}, "past the reach: the full 80%", 4);
    Near(At({0, -3.0f}), {51, 51, 51}, "and it stays there", 4);
    const Rgb wall = At({-3.9f, -1.0f});
    EXPECT_NEAR(wall.r, 51 * (1 - 0.54), 5) << "a side wall's shadow starts at 60% (54% 0.1 in)";
    EXPECT_LT(At({-3.5f, -1.0f}).r, At({-2.5f, -1.0f}).r) << "and fades inward";
    EXPECT_EQ(Renderer::Get()->stats().drawCalls, 1) << "fill, rim and shadow share one batch";
}

}  // namespace

namespace {

// The batching benchmark's scene, drawn for real: 2,000 sprites, 3 atlases, 4 layers, shuffled.
TEST_F(RenderTest, SpritesBatchIntoOneDrawCallPerAtlasPerLayer) {
    std::vector<SpriteCollectionPtr> atlases = {TestCollection(), TestCollection(), TestCollection()};
    const char* layers[] = {"Background", "Platform", "Player", "UI"};
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = SceneObject::Create("s");
        o->transform().SetPosition(
            Vec2{static_cast<float>(next() % 1600) / 100 - 8, static_cast<float>(next() % 900) / 100 - 4.5f});
        auto* s = o->AddComponent<Sprite>();
        s->SetSprite(atlases[next() % 3], next() % 2 ? "white" : "quads");
        s->SetSortingLayer(layers[next() % 4], 0);
    }
    Render();
    const RenderStats& st = Renderer::Get()->stats();
    EXPECT_EQ(st.sprites, 2000);
    EXPECT_LE(st.drawCalls, 12);
    EXPECT_GE(st.drawCalls, 4);
}

// Draws one quad over `rect` whose vertices repeat `tile` `repeats` times each way (or sample it plainly
// when `tile` is empty), like a ground fill does.
class TileQuad : public Renderable {
    GLOMPER_COMPONENT(TileQuad)
  public:
    Texture* page = nullptr;
    Rect rect;
    float repeats = 1;
    TileRect tile;
    void Emit(DrawList& out) override {
        const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
        const float r = repeats;
        out.AddQuad(BaseState(page), {x0, y0, 0, 0, 0xffffffffu, tile}, {x0, y1, 0, r, 0xffffffffu, tile},
                    {x1, y0, r, 0, 0xffffffffu, tile}, {x1, y1, r, r, 0xffffffffu, tile});
    }
};
GLOMPER_REGISTER_COMPONENT(TileQuad, [](auto& t) { t.template Base<Renderable>(); });

// The "quads" sprite repeated twice each way over a 4 x 4 square: each 2 x 2 repeat shows its four
// quarters, so the rectangle travels with the vertices. A plain sprite of the same page at the same
// sorting place shares the draw call.
TEST_F(RenderTest, RepeatedPicturesCarryTheirRectangleAndShareTheSpritesDrawCall) {
    const SpriteDefinition* q = collection->Find("quads");
    ASSERT_NE(q, nullptr);
    auto* quad = SceneObject::Create("Ground")->AddComponent<TileQuad>();
    quad->page = collection->textures[0].get();
    quad->rect = {-4, -2, 4, 4};
    quad->repeats = 2;
    quad->tile = PackTileRect({q->u0, q->v0, q->u1 - q->u0, q->v1 - q->v0});
    MakeSprite("Plain", "quads", {3, 0});
    Render();
    struct Probe {
        Vec2 at;
        Rgb want;
        const char* what;
    };
    const Probe probes[] = {{{-3.5f, -1.5f}, {255, 0, 0}, "first repeat, bottom-left"},
                            {{-2.5f, -1.5f}, {0, 255, 0}, "first repeat, bottom-right"},
                            {{-3.5f, -0.5f}, {0, 0, 255}, "first repeat, top-left"},
                            {{-1.5f, -1.5f}, {255, 0, 0}, "second repeat across starts again"},
                            {{-0.5f, 1.5f}, {255, 255, 0}, "last repeat, top-right"},
                            {{2.9f, 0.1f}, {0, 0, 255}, "the plain sprite, top-left"},
                            {{3.1f, -0.1f}, {0, 255, 0}, "the plain sprite, bottom-right"}};
    for (const Probe& p : probes) Near(At(p.at), p.want, p.what);
    EXPECT_EQ(Renderer::Get()->stats().drawCalls, 1);
}

// Ground pieces (fill and edge strip) of one page at one sorting place: one draw call for all of them.
TEST_F(RenderTest, GroundPiecesOfOnePageDrawInOneCall) {
    Paths::SetDataDir(GLOMPER_DATA_DIR);
    for (float x : {-6.0f, 1.0f}) {
        SceneObject* o = SceneObject::Create("Ground");
        o->transform().SetPosition(Vec2{x, -4});
        auto* fill = o->AddComponent<PolygonFill>();
        fill->points = {{0, 0}, {5, 0}, {5, 3}, {0, 3}};
        fill->fillSprite = "Level01Collection/ground_fill";
        fill->edgeSprite = "Level01Collection/ground_edge";
        fill->edgeWidth = 0.5f;
        fill->Rebuild();
    }
    Render();
    const Rgb inside = At({-3.5f, -3}), edge = At({-3.5f, -1.2f}), sky = At({0, 3});
    EXPECT_NE(inside.r + inside.g + inside.b, sky.r + sky.g + sky.b) << "the fill is drawn";
    EXPECT_GT(std::abs(edge.r - inside.r) + std::abs(edge.g - inside.g) + std::abs(edge.b - inside.b), 30)
        << "the edge strip shows its own picture, not the fill's";
    EXPECT_EQ(Renderer::Get()->stats().drawCalls, 1);
}

// Every shader in the data folder (the transitions' ones included) builds, as desktop GLSL 330 and as
// GLSL ES 3.00 for phones.
TEST_F(RenderTest, ShadersInTheDataFolderBuild) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(GLOMPER_DATA_DIR) / "shaders";
    int n = 0;
    if (fs::exists(root))
        for (auto& e : fs::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".frag") continue;
            std::string name = fs::relative(e.path(), root).replace_extension().generic_string();
            ShaderPtr s = Shader::Find(name);
            ASSERT_NE(s, nullptr) << name;
            EXPECT_NE(s->Program(), 0u) << name << " failed to build (see the log)";
            std::string error;
            EXPECT_TRUE(s->CheckBuild(true, error)) << name << " is not valid GLSL ES 3.00: " << error;
            ++n;
        }
    EXPECT_GE(n, 1);
    for (const char* builtin : {"Sprites/Default"}) {
        std::string error;
        EXPECT_TRUE(Shader::Find(builtin)->CheckBuild(true, error)) << builtin << ": " << error;
    }
}

}  // namespace

namespace {

// A scene made only of data with the baked art: sprites, a textured ground with its edge strip, a rope,
// a sliced panel and text. Written to <build>/render_showcase.png for a look; pixels spot-checked.
TEST_F(RenderTest, DataSceneWithBakedArtRenders) {
    Paths::SetDataDir(GLOMPER_DATA_DIR);
    Engine::Get().Reset();
    std::string text;
    ASSERT_TRUE(ReadFile(std::string(GLOMPER_SOURCE_DIR) + "/tests/render/showcase_scene.json", text));
    SceneFileResult r = SceneFile::Parse(nlohmann::json::parse(text), "showcase");
    ASSERT_TRUE(r.ok()) << r.error;
    for (auto& root : r.roots) World::Get().Adopt(std::move(root));
    Engine::Get().Frame(1.0f / 60.0f);
    cam = Camera::main();
    Render();
    EXPECT_TRUE(Graphics::SaveScreenshot("render_showcase.png"));
    Rgb sky = At({-8, 4.5f});
    Near(sky, {0x8f, 0xd3, 0xf5}, "sky is the camera's background");
    Rgb ground = At({0, -4.5f});
    EXPECT_FALSE(std::abs(ground.r - sky.r) < 10 && std::abs(ground.b - sky.b) < 10) << "ground is filled";
    Rgb ball = At({-1, -1});
    EXPECT_LT(ball.r, 100);  // the player's ball is teal
    EXPECT_GT(ball.g, 120);
}

}  // namespace

namespace {

class PauseProbe : public Component {
  public:
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
};

// This only queues the event, and SDL copies it; nothing happens until the window's next
// OnFrameStart.
void Push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}
void PushKey(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// A tall window shows the picture between bars: a click lands where the picture shows, not where the
// window's corner is.
TEST_F(RenderTest, ClicksInATallWindowLandInThePictureBetweenTheBars) {
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdl, nullptr);
    // Pumping first brings waiting system events into the queue, so the flush removes them too and
    // only the events pushed here are handled.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetWindowSize(sdl, 720, 1280);
    // The size event is pushed by hand, so the window handles the new size in the next
    // OnFrameStart whether or not the video driver sends one.
    Push(SDL_WINDOWEVENT_SIZE_CHANGED);
    window->OnFrameStart();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(sdl, &dw, &dh);
    ASSERT_EQ(dw, 720) << "the video driver did not resize the window";
    ASSERT_EQ(Screen::width(), 720);
    // At 4:3 a width of 720 gives a height of 540, and the rest is split evenly: (1280 - 540) / 2
    // = 370 for each bar.
    ASSERT_EQ(Screen::height(), 540);
    ASSERT_EQ(Screen::offsetY(), 370);

    // A button in the picture's top-left corner: 1 x 1 unit, its centre 27 px in and 27 px down.
    const Rect view = cam->WorldRect();
    SceneObject* o = SceneObject::Create("Button");
    // World y grows upwards, so the top edge is y + height. With 540 pixels for 10 units a unit is
    // 54 pixels, and the half unit in from both edges is 27.
    o->transform().SetPosition(Vec2{view.x + 0.5f, view.y + view.height - 0.5f});
    auto* item = o->AddComponent<UIItem>();
    item->size = {1, 1};
    // Sends one left-button event at window coordinates, bars included, and has it handled before
    // returning, so the item's state can be read at once.
    auto click = [&](int x, int y, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(sdl);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        SDL_PushEvent(&e);
        window->OnFrameStart();
    };
    click(27, 27, SDL_MOUSEBUTTONDOWN);  // on the top bar, where the button would be without bars
    EXPECT_FALSE(item->isPressed());
    // The button is released before the second press, so that press starts from a clean state.
    click(27, 27, SDL_MOUSEBUTTONUP);
    click(27, 370 + 27, SDL_MOUSEBUTTONDOWN);
    EXPECT_TRUE(item->isPressed());
    click(27, 370 + 27, SDL_MOUSEBUTTONUP);

    // The window is shared by the suite, so it goes back to a landscape size. 1136 x 640 lies
    // within the allowed shapes and leaves no bars.
    SDL_SetWindowSize(sdl, 1136, 640);
    Push(SDL_WINDOWEVENT_SIZE_CHANGED);
    window->OnFrameStart();
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_EQ(Screen::offsetY(), 0);
}

TEST_F(RenderTest, WindowEventsPauseToggleOverlayAndQuit) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto* probe = SceneObject::Create("Probe")->AddComponent<PauseProbe>();
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);  // already paused: reported once
    window->OnFrameStart();
    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->OnFrameStart();
    // The exact list shows that each pair of events, losing and regaining the window, is reported
    // once.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));

    // The overlay's state is static, so the test compares with what it was before and switches it
    // off at the end.
    bool before = PerfOverlay::visible();
    PushKey(SDLK_F3);
    window->OnFrameStart();
    EXPECT_NE(PerfOverlay::visible(), before);
    window->OnRender();  // the overlay draws on the window, not into the captured frame
    PerfOverlay::SetVisible(false);

    // Checked first, so that a request left over from before cannot make the last check pass.
    EXPECT_FALSE(Engine::Get().quitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    window->OnFrameStart();
    EXPECT_TRUE(Engine::Get().quitRequested());
}

}  // namespace

namespace {

TEST_F(RenderTest, CameraWithATargetDrawsIntoItAndNotOnScreen) {
    MakeSprite("Mark", "white", {0, 0})->color = {0, 1, 0, 1};
    SceneObject* o = SceneObject::Create("Mirror");
    auto* mirror = o->AddComponent<Camera>();
    // At depth 50 this camera draws after the main one, so if its red clear reached the screen it
    // would cover the sprite.
    mirror->depth = 50;
    mirror->backgroundColor = {1, 0, 0, 1};
    mirror->targetTexture = std::make_shared<RenderTexture>(256, 128);
    Render();
    Near(At({0, 0}), {0, 255, 0}, "the screen camera's picture is untouched");
    Near(At({3, 3}), {0, 0, 0}, "the target camera's red clear stays in its texture");
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(mirror->targetTexture->texture()->ReadPixels(px));
    ASSERT_EQ(px.size(), 256u * 128u * 4u);
    EXPECT_EQ(px[0], 255);  // a corner: red background
    EXPECT_EQ(px[1], 0);
    // Row 64 and column 128 are the middle, where the camera looks at the origin. With 10 units
    // over 128 rows the sprite is about 3 pixels wide, so the middle pixel falls within it.
    const std::uint8_t* mid = &px[(64 * 256 + 128) * 4];
    EXPECT_EQ(mid[1], 255);  // the centre: the green sprite, seen by this camera too
}

}  // namespace

namespace {

// Textures and shaders outlive a window: the next window's context draws them again.
// A large atlas page goes to the GPU a band of rows at a time, never decoded whole beforehand: what the GPU
// holds reads back as the file's picture, top row first, across the bands' seams; a page whose body
// breaks halfway is logged and draws transparent.
TEST_F(RenderTest, LargePagesDecodeInBandsStraightIntoTheGpu) {
    const int w = 1024, h = 1024;  // 4 MiB: the smallest page that is banded
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y),
            p[2] = static_cast<std::uint8_t>(y >> 8 << 6);
            p[3] = 255;
        }
    const auto bytes = qoi::Encode(px.data(), w, h);
    const fs::path dir = fs::temp_directory_path() / ("glomper_bands_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&dir](const std::string& name, const std::vector<std::uint8_t>& b) {
        std::ofstream((dir / name).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return (dir / name).string();
    };
    auto page = Texture::FromFile(write("page.qoi", bytes), "page");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->decodesAtUpload());
    EXPECT_FALSE(
        Texture::FromFile(write("small.qoi", qoi::Encode(px.data(), w, h / 2)), "small")->decodesAtUpload());
    Texture::DecodeAhead(page);
    EXPECT_FALSE(page->decoded()) << "no whole copy decoded ahead";
    const int before = Texture::decodeCount();
    ASSERT_NE(page->glId(), 0u);
    EXPECT_EQ(Texture::decodeCount(), before + 1);
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(page->ReadPixels(read));
    ASSERT_EQ(read.size(), px.size());
    for (int y = 0; y < h; ++y)
        ASSERT_TRUE(std::equal(&read[static_cast<std::size_t>(y) * w * 4],
                               &read[static_cast<std::size_t>(y + 1) * w * 4],
                               &px[static_cast<std::size_t>(y) * w * 4]))
            << "row " << y;

    auto cut = bytes;
    cut.resize(cut.size() / 2);
    LogCapture log;
    auto broken = Texture::FromFile(write("broken.qoi", cut), "broken");
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(broken->glId(), 0u);
    EXPECT_TRUE(log.Contains("ends early")) << "the reason is logged";
    ASSERT_TRUE(broken->ReadPixels(read));
    EXPECT_EQ(std::count(read.begin(), read.end(), 0), static_cast<std::ptrdiff_t>(read.size()))
        << "transparent";
    fs::remove_all(dir);
}

// Pages a frame shows for the first time decode side by side and go up whole: each reads back as its file,
// top row first, each is decoded once however often it is named, a broken one is logged and draws
// transparent, and a page a worker decoded ahead goes up with them though the frame does not show it.
TEST_F(RenderTest, PagesUploadedTogetherReadBackAsTheirFiles) {
    const fs::path dir = fs::temp_directory_path() / ("glomper_together_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto picture = [](int w, int h, int seed) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = static_cast<std::uint8_t>((i / 4 % static_cast<std::size_t>(w)) * (seed + 1) +
                                              i / 4 / w * 3 + i % 4 * 50);
        return px;
    };
    auto file = [&dir](const std::string& name, std::vector<std::uint8_t> bytes) {
        std::ofstream((dir / name).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return Texture::FromFile((dir / name).string(), name);
    };
    const auto bigPx = picture(1024, 1024, 1), tallPx = picture(512, 2048, 2), smallPx = picture(64, 32, 3),
               aheadPx = picture(32, 16, 4);
    auto big = file("big.qoi", qoi::Encode(bigPx.data(), 1024, 1024));
    auto tall = file("tall.qoi", qoi::Encode(tallPx.data(), 512, 2048));
    auto small = file("small.qoi", qoi::Encode(smallPx.data(), 64, 32));
    auto cut = qoi::Encode(bigPx.data(), 1024, 1024);
    cut.resize(cut.size() / 3);
    auto broken = file("broken.qoi", cut);
    auto ahead = file("ahead.qoi", qoi::Encode(aheadPx.data(), 32, 16));
    ASSERT_TRUE(big && tall && small && broken && ahead);
    ASSERT_TRUE(big->decodesAtUpload() && tall->decodesAtUpload());
    Texture::DecodeAhead(ahead);
    for (int i = 0; i < 500 && !ahead->decoded(); ++i) SDL_Delay(2);
    ASSERT_TRUE(ahead->decoded());

    const int before = Texture::decodeCount();
    LogCapture log;
    Texture::UploadTogether({small.get(), big.get(), broken.get(), tall.get(), big.get(), nullptr});
    EXPECT_EQ(Texture::decodeCount(), before + 4) << "each page decoded once";
    for (const auto& t : {big, tall, small, broken, ahead}) EXPECT_TRUE(t->uploaded()) << t->name();
    EXPECT_TRUE(log.Contains("broken.qoi")) << "the broken page is logged";
    using Expected = std::pair<TexturePtr, const std::vector<std::uint8_t>*>;
    const Expected expected[] = {{big, &bigPx}, {tall, &tallPx}, {small, &smallPx}, {ahead, &aheadPx}};
    std::vector<std::uint8_t> read;
    for (const auto& [t, px] : expected) {
        ASSERT_TRUE(t->ReadPixels(read));
        EXPECT_TRUE(read == *px) << t->name() << " reads back as its file";
    }
    ASSERT_TRUE(broken->ReadPixels(read));
    EXPECT_EQ(std::count(read.begin(), read.end(), 0), static_cast<std::ptrdiff_t>(read.size()));
    fs::remove_all(dir);
}

TEST(RenderContextTest, AssetsSurviveOneWindowToTheNext) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    Engine::Get().Reset();
    auto coll = TestCollection();
    SceneObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
    auto* s = SceneObject::Create("S")->AddComponent<Sprite>();
    s->SetSprite(coll, "quads");
    for (int round = 0; round < 2; ++round) {
        auto w = CreateGlWindow({});
        ASSERT_NE(w, nullptr);
        w->OnRender();
        std::vector<std::uint8_t> px;
        int fw = 0, fh = 0;
        ASSERT_TRUE(Renderer::Get()->ReadFrame(px, fw, fh));
        Vec2 p = Camera::main()->WorldToScreenPoint({0.125f, 0.125f});
        const std::uint8_t* c = &px[(static_cast<std::size_t>(p.y) * static_cast<std::size_t>(fw) +
                                     static_cast<std::size_t>(p.x)) *
                                    4];
        EXPECT_EQ(c[0], 255) << "round " << round;  // the yellow quarter
        EXPECT_EQ(c[1], 255) << "round " << round;
        EXPECT_EQ(c[2], 0) << "round " << round;
    }
    Engine::Get().Reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

namespace {

TEST_F(RenderTest, TextDrawsInItsColourAroundItsAnchor) {
    Paths::SetDataDir(GLOMPER_DATA_DIR);
    // The font is looked up in the data folder, so SetDataDir has to run first.
    auto font = ResourceStore::LoadFont("Font/HudFont data");
    ASSERT_NE(font, nullptr);
    auto* t = SceneObject::Create("Label")->AddComponent<TextMesh>();
    t->SetFont(font);
    t->text = "IIII";
    t->color = {0, 1, 0, 1};
    t->anchor = TextAnchor::MiddleLeft;
    Render();
    Rect b = t->LocalBounds();
    EXPECT_NEAR(b.x, 0.0f, 1e-4f) << "left-anchored text starts at its position";
    int green = 0, left = 0;
    // Where exactly the strokes fall depends on the font, so the text is scanned on a fine grid
    // and hits are counted instead of probing fixed points.
    for (float x = 0.02f; x < b.width; x += 0.02f)
        for (float y = -0.2f; y <= 0.2f; y += 0.05f) {
            Rgb c = At({x, y});
            if (c.g > 200 && c.r < 60 && c.b < 60) ++green;
        }
    // Here a faint green above 20 already counts, so a soft edge spilling over would be noticed.
    // The scan stops 0.05 short of the anchor.
    for (float x = -1.0f; x < -0.05f; x += 0.05f)
        if (At({x, 0}).g > 20) ++left;
    EXPECT_GT(green, 10) << "strokes of the tinted glyphs";
    EXPECT_EQ(left, 0) << "nothing left of the anchor";
}

}  // namespace

TEST(WindowSizeFlag, ReadsWidthByHeightWithinBoundsAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // The sizes on the limits, 160 and 8192, pass, while 159 and 8193 do not. The eleven-digit
    // width does not fit an int and must be refused, not wrapped into some valid size.
    const Case cases[] = {
        {"1024x768", true, 1024, 768}, {"720x1280", true, 720, 1280}, {"160x8192", true, 160, 8192},
        {"159x600", false, 0, 0},      {"800x8193", false, 0, 0},     {"800", false, 0, 0},
        {"x600", false, 0, 0},         {"800x", false, 0, 0},         {"800x600x2", false, 0, 0},
        {"-800x600", false, 0, 0},     {"800 x600", false, 0, 0},     {"99999999999x600", false, 0, 0},
    };
    for (const Case& c : cases) {
        auto s = engine::ParseWindowSize(c.text);
        // The ASSERT also guards the reads below: s is only dereferenced when a size was expected
        // and is there.
        ASSERT_EQ(s.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s->width, c.w) << c.text;
            EXPECT_EQ(s->height, c.h) << c.text;
        }
    }
}

TEST(PictureShape, WindowsOutsideTheLandscapeRangeShowThePictureCentredBetweenBars) {
    struct Case {
        int w, h;
        engine::PictureArea want;
    };
    const Case cases[] = {
        {1136, 640, {0, 0, 1136, 640}},    // the native picture
        {1024, 768, {0, 0, 1024, 768}},    // exactly 4:3 still fills the window
        {720, 1280, {0, 370, 720, 540}},   // a tall window: bars above and below
        {2560, 720, {440, 0, 1680, 720}},  // wider than 21:9: bars left and right
        {0, 0, {0, 0, 1, 1}},              // minimised
    };
    for (const Case& c : cases) {
        const engine::PictureArea a = engine::Screen::FitPicture(c.w, c.h);
        EXPECT_EQ(a.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(a.height, c.want.height) << c.w << "x" << c.h;
    }
}

// The draw order: sorting layer, then order in layer, then far before near, then creation; a NaN depth
// (a broken scene file) counts as 0 instead of breaking the sort.
// A material that repeats a picture hands its rectangle to every vertex drawn with it; others leave the
// vertices as they came. Rectangles are clamped to the page.
TEST(DrawList, AMaterialsTileRectangleReachesItsVertices) {
    Material tiled, plain;
    tiled.SetTileRect({0.25f, 0.5f, 0.125f, 2.0f});
    DrawList list;
    DrawState s;
    s.material = &tiled;
    list.AddQuad(s, {}, {}, {}, {});
    const Vertex tri[3] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    const std::uint32_t idx[3] = {0, 1, 2};
    list.AddTriangles(s, tri, 3, idx, 3);
    s.material = &plain;
    list.AddQuad(s, {}, {}, {}, {});
    list.Build();
    ASSERT_EQ(list.vertices().size(), 11u);
    const TileRect t = list.vertices().front().tile;  // the tiled material's quad sorts first (older)
    EXPECT_EQ(t.u, 16384);
    EXPECT_EQ(t.v, 32768);
    EXPECT_EQ(t.w, 8192);
    EXPECT_EQ(t.h, 65535) << "clamped to the page";
    const auto stamped = std::count_if(list.vertices().begin(), list.vertices().end(),
                                       [](const Vertex& v) { return v.tile.w != 0; });
    EXPECT_EQ(stamped, 7) << "the plain material's quad keeps no rectangle";
}

// A kept handle sets its input without a name, keeps working as inputs are added, and never sets
// another material (a copy included).
TEST(Material, FloatHandleSetsOnlyItsOwnMaterial) {
    Material m;
    Material::FloatHandle time = m.FloatInput("_Time");
    ASSERT_TRUE(time);
    EXPECT_TRUE(m.HasProperty("_Time")) << "looking it up adds it";
    m.SetFloat(time, 2);
    for (int i = 0; i < 50; ++i) m.SetFloat("_In" + std::to_string(i), static_cast<float>(i));
    m.SetFloat(time, 3);
    EXPECT_EQ(m.GetFloat("_Time"), 3);
    auto copy = m.Clone();
    copy->SetFloat(time, 9);
    EXPECT_EQ(copy->GetFloat("_Time"), 3);
    EXPECT_EQ(m.GetFloat("_Time"), 3);
    m.SetFloat(Material::FloatHandle{}, 1);  // an empty handle sets nothing
    EXPECT_EQ(m.GetFloat("_Time"), 3);
}

TEST(DrawOrder, LayerThenOrderThenFarFirstThenCreationForEveryValue) {
    struct In {
        int layer, order;
        float depth;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const In items[] = {
        {1, 0, 0.0f},       // 0
        {0, 100001, 0.0f},  // 1
        {0, 100000, 0.0f},  // 2: before 1
        {0, 5, -3.0f},      // 3
        {0, 5, 2.0f},       // 4: farther than 3, drawn before it
        {0, 5, -0.0f},      // 5: -0 is 0: after 4, with 6 in creation order
        {0, 5, 0.0f},       // 6
        {0, 5, nan},        // 7: a NaN depth counts as 0
        {0, -40000, 1.0f},  // 8: first
        {300, 0, 0.0f},     // 9: last
        {299, 0, 0.0f},     // 10
    };
    const int want[] = {8, 4, 5, 6, 7, 3, 2, 1, 0, 10, 9};
    std::vector<std::shared_ptr<Texture>> textures;
    DrawList list;
    for (std::size_t i = 0; i < std::size(items); ++i) {
        textures.push_back(
            Texture::FromPixels("order" + std::to_string(i), 1, 1, std::vector<std::uint8_t>(4, 255)));
        DrawState s;
        s.layer = items[i].layer, s.order = items[i].order, s.depth = items[i].depth;
        s.texture = textures.back().get();  // one texture each: no two items share a batch
        list.AddQuad(s, {}, {}, {}, {});
    }
    list.Build();
    ASSERT_EQ(list.batches().size(), std::size(items));
    for (std::size_t k = 0; k < std::size(want); ++k)
        EXPECT_EQ(list.batches()[k].state.texture, textures[static_cast<std::size_t>(want[k])].get())
            << "place " << k;
}
