// Each transition drawn by the real renderer (offscreen GL) between the two demo scenes, checked on pixels
// at progress 0, 0.5 and 1. The pictures are also written next to the test binary for a look by eye.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/rendering_checker.h"
#include "game/resources/resource_manager.h"
#include "game/transitions/transition_demo.h"
#include "game/transitions/transitions.h"
#include "platform/app/engine.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

using namespace Tovelk::Game::Transition;

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    const std::uint8_t* At(float fx, float fy) const {  // fractions, from the top-left
        int x = std::clamp(static_cast<int>(fx * static_cast<float>(w)), 0, w - 1);
        int y = std::clamp(static_cast<int>(fy * static_cast<float>(h)), 0, h - 1);
        return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                   4];
    }
};

int Dist(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Which picture a pixel shows: +1 the new, -1 the old, 0 undecided (the two agree there or neither fits).
int Side(const Image& img, const Image& oldPic, const Image& newPic, float fx, float fy) {
    const auto *p = img.At(fx, fy), *o = oldPic.At(fx, fy), *n = newPic.At(fx, fy);
    if (Dist(o, n) < 90) return 0;
    if (Dist(p, n) < 30) return 1;
    if (Dist(p, o) < 30) return -1;
    return 0;
}

// Counts sample points on a grid that show the new (+) or old (-) picture.
std::pair<int, int> Census(const Image& img, const Image& oldPic, const Image& newPic, float x0, float x1,
                           float y0, float y1) {
    int n = 0, o = 0;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            int s = Side(img, oldPic, newPic, x0 + (x1 - x0) * static_cast<float>(i) / 10.0f,
                         y0 + (y1 - y0) * static_cast<float>(j) / 10.0f);
            if (s > 0) ++n;
            if (s < 0) ++o;
        }
    return {n, o};
}

class TransitionPixelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        // A manager that dies unloads its textures; start from a fresh store so none are reused.
        engine::ResourceStore::Clear();
        engine::Paths::SetDataDir(GLOMPER_DATA_DIR);
        // The suites run under the offscreen driver: a missing context is a fault, not a reason to skip.
        ASSERT_TRUE(window && engine::Renderer::Get()) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        engine::Engine::Get().AddSystem(window.get());
        TransitionDemoFlow::paused = true;
        // The manager as the loading scene leaves it: everything both scenes need is loaded.
        auto* panel = engine::SceneObject::Create("Manager");
        engine::SceneObject::DontDestroyOnLoad(panel);
        rm = panel->AddComponent<ResourceManager>();
        for (const char* c : {"MainCollection", "UICollection", "FontCollection", "Background01Collection"})
            rm->gameCollections[c] = engine::ResourceStore::LoadCollection(std::string("Collection/") + c);
        rm->Deactive();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("TransitionDemoA"));
        for (int i = 0; i < 5; ++i) Frame();
        oldPic = Read();
        outDir = std::filesystem::path(GLOMPER_DATA_DIR).parent_path() / "transition_shots";
        std::filesystem::create_directories(outDir);
    }
    void TearDown() override {
        TransitionDemoFlow::paused = false;
        if (window) engine::Engine::Get().RemoveSystem(window.get());
        engine::Engine::Get().Reset();
    }
    // One window (one GL context) for the whole suite: GL objects do not outlive their context.
    static void SetUpTestSuite() {
        engine::WindowConfig cfg;
        cfg.width = 480;
        cfg.height = 320;
        cfg.hidden = true;
        window = engine::CreateGlWindow(cfg);
    }
    static void TearDownTestSuite() { window.reset(); }
    void Frame() { engine::Engine::Get().Frame(1.0f / 60.0f); }
    Image Read() {
        Image img;
        engine::Renderer::Get()->ReadFrame(img.px, img.w, img.h);
        return img;
    }
    engine::Material* QuadMaterial() {
        TransitionKit* kit = TransitionKit::Current();
        if (!kit) return nullptr;
        auto* r = kit->gameObject().GetComponent<engine::MeshRenderer>();
        return r ? r->material.get() : nullptr;
    }
    // Draws the frame with the quad at a given progress, without running the frame's logic.
    Image At(float progress, const std::string& shot) {
        QuadMaterial()->SetFloat("_Progress", progress);
        engine::Renderer::Get()->RenderFrame();
        Image img = Read();
        engine::WritePng((outDir / (shot + ".png")).string(), img.w, img.h, img.px);
        return img;
    }
    // Runs frames until the reveal has its picture of the new scene.
    bool RunToReveal(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (auto* m = QuadMaterial(); m && m->GetTexture("_NextTex")) return true;
        }
        return false;
    }
    Image NewPicture() {
        // The live new scene, without the quad.
        TransitionKit::Current()->gameObject().GetComponent<engine::MeshRenderer>()->SetEnabled(false);
        engine::Renderer::Get()->RenderFrame();
        Image img = Read();
        TransitionKit::Current()->gameObject().GetComponent<engine::MeshRenderer>()->SetEnabled(true);
        return img;
    }

    static inline std::unique_ptr<engine::WindowSystem> window;
    ResourceManager* rm = nullptr;
    Image oldPic;
    std::filesystem::path outDir;
};

TEST_F(TransitionPixelsTest, OldAndNewScenesDiffer) {
    // Guards the other checks: the two scenes must look different nearly everywhere.
    auto circle = std::make_shared<CircleOpeningTransition>();
    circle->duration = 1000;
    circle->nextScene = "TransitionDemoB";
    TransitionKit::instance().transitionWithDelegate(circle);
    ASSERT_TRUE(RunToReveal(120));
    Image newPic = NewPicture();
    int differ = 0;
    for (int i = 0; i < 100; ++i)
        if (Dist(oldPic.At(static_cast<float>(i % 10) / 10 + 0.05f, static_cast<float>(i / 10) / 10 + 0.05f),
                 newPic.At(static_cast<float>(i % 10) / 10 + 0.05f,
                           static_cast<float>(i / 10) / 10 + 0.05f)) >= 90)
            ++differ;
    EXPECT_GT(differ, 70);
}

TEST_F(TransitionPixelsTest, CircleOpensFromTheCentre) {
    auto circle = std::make_shared<CircleOpeningTransition>();
    circle->duration = 1000;  // the test sets the progress itself
    circle->smoothstep = 0.5f;
    circle->opening = true;
    circle->nextScene = "TransitionDemoB";
    TransitionKit::instance().transitionWithDelegate(circle);
    ASSERT_TRUE(RunToReveal(120));
    Image newPic = NewPicture();
    auto [n0, o0] = Census(At(0, "circle_0"), oldPic, newPic, 0.05f, 0.95f, 0.05f, 0.95f);
    EXPECT_EQ(n0, 0);
    EXPECT_GT(o0, 60);
    Image half = At(0.5f, "circle_0.5");
    auto [nc, oc] = Census(half, oldPic, newPic, 0.45f, 0.55f, 0.45f, 0.55f);  // centre
    EXPECT_GT(nc, 50);
    EXPECT_EQ(oc, 0);
    for (auto [x, y] : {std::pair{0.02f, 0.02f}, {0.98f, 0.02f}, {0.02f, 0.98f}, {0.98f, 0.98f}})
        EXPECT_LE(Side(half, oldPic, newPic, x, y), 0) << x << "," << y;
    auto [n1, o1] = Census(At(1, "circle_1"), oldPic, newPic, 0.05f, 0.95f, 0.05f, 0.95f);
    EXPECT_GT(n1, 60);
    EXPECT_EQ(o1, 0);
}

TEST_F(TransitionPixelsTest, WipeSweepsLeftToRight) {
    auto wipe = std::make_shared<DirectionalWipeTransition>();
    wipe->duration = 1000;
    wipe->direction = {1, 0, 0, 0};
    wipe->smoothness = 0.4f;
    wipe->nextScene = "TransitionDemoB";
    TransitionKit::instance().transitionWithDelegate(wipe);
    ASSERT_TRUE(RunToReveal(120));
    Image newPic = NewPicture();
    EXPECT_EQ(Census(At(0, "wipe_0"), oldPic, newPic, 0, 1, 0, 1).first, 0);
    Image half = At(0.5f, "wipe_0.5");
    auto [nl, ol] = Census(half, oldPic, newPic, 0.02f, 0.25f, 0.02f, 0.98f);
    auto [nr, orr] = Census(half, oldPic, newPic, 0.75f, 0.98f, 0.02f, 0.98f);
    EXPECT_GT(nl, 40);
    EXPECT_EQ(ol, 0);
    EXPECT_EQ(nr, 0);
    EXPECT_GT(orr, 40);
    EXPECT_EQ(Census(At(1, "wipe_1"), oldPic, newPic, 0, 1, 0, 1).second, 0);
}

TEST_F(TransitionPixelsTest, WindArrivesInRaggedStreaks) {
    auto wind = std::make_shared<WindTransition>();
    wind->duration = 1000;
    wind->size = 0.2f;
    wind->nextScene = "TransitionDemoB";
    TransitionKit::instance().transitionWithDelegate(wind);
    ASSERT_TRUE(RunToReveal(120));
    Image newPic = NewPicture();
    EXPECT_EQ(Census(At(0, "wind_0"), oldPic, newPic, 0, 1, 0, 1).first, 0);
    Image half = At(0.5f, "wind_0.5");
    // Down a column in the streak zone, rows alternate between the two pictures.
    int flips = 0, last = 0, newRows = 0, oldRows = 0;
    for (int row = 0; row < half.h; row += 2) {
        int s =
            Side(half, oldPic, newPic, 0.52f, (static_cast<float>(row) + 0.5f) / static_cast<float>(half.h));
        if (s == 0) continue;
        (s > 0 ? newRows : oldRows)++;
        if (last != 0 && s != last) ++flips;
        last = s;
    }
    EXPECT_GT(newRows, 10);
    EXPECT_GT(oldRows, 10);
    EXPECT_GE(flips, 6);
    // Well ahead of the streaks the old picture still holds; well behind, the new one.
    EXPECT_EQ(Census(half, oldPic, newPic, 0.7f, 0.98f, 0, 1).first, 0);
    EXPECT_EQ(Census(half, oldPic, newPic, 0.02f, 0.35f, 0, 1).second, 0);
    EXPECT_EQ(Census(At(1, "wind_1"), oldPic, newPic, 0, 1, 0, 1).second, 0);
}

TEST_F(TransitionPixelsTest, FadeGoesThroughBlackToTheNewScene) {
    auto fade = std::make_shared<FadeColorTransition>();
    fade->duration = 1000;
    fade->nextScene = "TransitionDemoB";
    TransitionKit::instance().transitionWithDelegate(fade);
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(QuadMaterial());
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "TransitionDemoB");
    // First half: the frozen old picture fades to black over the live new scene.
    Image zero = At(0, "fade_0");
    EXPECT_LT(Dist(zero.At(0.3f, 0.3f), oldPic.At(0.3f, 0.3f)), 12);
    Image half = At(0.5f, "fade_0.5");
    for (auto [x, y] : {std::pair{0.3f, 0.3f}, {0.7f, 0.6f}, {0.5f, 0.9f}}) {
        const auto *h = half.At(x, y), *o = oldPic.At(x, y);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(h[c], o[c] / 2.0, 6) << x << "," << y << " channel " << c;
    }
    Image black = At(1, "fade_1");
    EXPECT_LT(Dist(black.At(0.5f, 0.5f), std::array<std::uint8_t, 3>{0, 0, 0}.data()), 6);
    // Second half: with the picture made transparent, the colour clears off the live new scene.
    TransitionKit::Current()->makeTextureTransparent();
    Image newPic = NewPicture();
    Image clear = At(0, "fade_new");
    EXPECT_EQ(Census(clear, oldPic, newPic, 0.05f, 0.95f, 0.05f, 0.95f).second, 0);
    EXPECT_GT(Census(clear, oldPic, newPic, 0.05f, 0.95f, 0.05f, 0.95f).first, 60);
}

// An effect whose shader does not exist still runs to its end, and the driver goes away.
class NoShaderTransition : public TransitionKitDelegate {
  public:
    std::string shaderForTransition() override { return "Tovelk/Transitions/DoesNotExist"; }
    engine::Routine onScreenObscured(TransitionKit& kit) override {
        engine::RoutineHandle tick = kit.StartRoutine(kit.tickProgressPropertyInMaterial(0.2f, false));
        co_await tick;
    }
};

TEST_F(TransitionPixelsTest, MissingShaderDoesNotStopTheTransition) {
    TransitionKit::instance().transitionWithDelegate(std::make_shared<NoShaderTransition>());
    int frames = 0;
    while (TransitionKit::Current() && frames < 120) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 120);
}

TEST_F(TransitionPixelsTest, SceneWithAMissingCollectionStaysCoveredAndSaysWhy) {
    rm->RemoveCollection("Background01Collection");
    engine::LogCapture log;
    auto wind = std::make_shared<WindTransition>();
    wind->nextScene = "TransitionDemoB";
    TransitionKit::instance().transitionWithDelegate(wind);
    for (int i = 0; i < 600; ++i) Frame();  // ten seconds
    ASSERT_TRUE(TransitionKit::Current());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TransitionDemoB");
    EXPECT_FALSE(TransitionKit::Current()->readyToNextScene);
    EXPECT_TRUE(log.Contains("Background01Collection not loaded for Sky"));
    EXPECT_TRUE(log.Contains("RenderingChecker: still waiting for Sky"));
    // Still the frozen old picture.
    Image covered = Read();
    EXPECT_LT(Dist(covered.At(0.5f, 0.5f), oldPic.At(0.5f, 0.5f)), 12);
}

}  // namespace
