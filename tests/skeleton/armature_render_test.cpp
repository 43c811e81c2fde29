// The ball's face drawn offscreen from the baked atlas: the parts land where the art puts them, and the
// eye animations show on screen. GLOMPER_ARMATURE_PNG=<folder> also writes the frames as pictures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/scene/scene_object.h"
#include "platform/skeleton/armature.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

using namespace engine;

namespace {

struct Rgb {
    // Ints, so that failure messages print numbers; byte-sized channels would be printed as
    // characters.
    int r, g, b;
};

class ArmatureRenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // On failure the window stays null, and the assertion in SetUp reports it for each test.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        WindowConfig cfg;
        cfg.resizable = false;
        // One window serves the whole suite; released here, it is deleted in TearDownTestSuite,
        // before the video subsystem shuts down.
        window = CreateGlWindow(cfg).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        Engine::Get().Reset();
        // Loaded skeleton data is dropped here and in TearDown, so each test has to load its own.
        SkeletonFactory::Clear();
        SceneObject* camObj = SceneObject::Create("Camera");
        camObj->SetTag("MainCamera");
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 0.75f;  // the one-unit ball fills most of the picture
        // Pixels that nothing covers add up to 0, which the checks for empty space and for the
        // boss rely on.
        cam->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        Engine::Get().Reset();
        SkeletonFactory::Clear();
        ResourceStore::Clear();
    }
    // Draws the scene as it stands, without moving time on; animations advance through Frames.
    void Render(const char* name) {
        window->OnRender();
        int w = 0, h = 0;
        ASSERT_TRUE(Renderer::Get()->ReadFrame(frame, w, h));
        if (const char* dir = std::getenv("GLOMPER_ARMATURE_PNG"))
            WritePng(std::string(dir) + "/" + name + ".png", w, h, frame);
    }
    // Reads the picture kept by the last Render, so a new pose needs a new Render first. Pixels
    // are stored row by row with four bytes each: in a picture 100 wide, pixel (3, 2) starts at (2
    // * 100 + 3) * 4 = 812.
    Rgb At(Vec2 world) const {
        Vec2 s = cam->WorldToScreenPoint(world);
        auto x = static_cast<std::size_t>(s.x), y = static_cast<std::size_t>(s.y);
        const std::uint8_t* p = &frame[(y * static_cast<std::size_t>(Screen::width()) + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static void Frames(int n) {
        // Fixed steps keep the poses repeatable: 30 frames are half a second, however fast the
        // machine is.
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
    }
    // Colours are tested by range, not exact value; white needs at least 236 in each channel.
    static bool IsWhite(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }
    static bool IsBallTeal(Rgb c) { return c.r < 100 && c.g > 120 && c.b > 100; }

    static inline WindowSystem* window = nullptr;
    Camera* cam = nullptr;
    std::vector<std::uint8_t> frame;
};

TEST_F(ArmatureRenderTest, BallFaceDrawsItsPartsAndBlinks) {
    // The data has to be loaded before BuildArmature can find the armature by name.
    ASSERT_NE(SkeletonFactory::LoadData("BoneData/Glomper/Glomper_Data", 1.0f / 32, 1), nullptr);
    SceneObject* ball = SceneObject::Create("Ball");
    Armature* face = SkeletonFactory::BuildArmature(ball, "Glomper", "Glomper");
    ASSERT_NE(face, nullptr);
    face->SetSortingLayer("Player", 2);

    // Art pixels (64 per unit, y down from the top-left of the 64 px ball) to world points.
    auto art = [](float x, float y) { return Vec2{(x - 32) / 64, (32 - y) / 64}; };
    // Art point (32, 32) is the world origin. This one is (20.9, 26.5), so x = -11.1 / 64 = -0.173
    // and y = 5.5 / 64 = 0.086.
    const Vec2 eyeWhite = art(24.4f - 3.5f, 28.5f - 2);  // left of the left pupil, inside the eye
    const Vec2 pupil = art(24.4f + 2.2f, 28.5f + 1.56f);
    const Vec2 cheek = art(40, 50);  // lit body below the right eye, off the mouth
    // Taken before any animation plays: it proves that the white is there at first, so its loss
    // later is due to the blink.
    Render("setup");
    EXPECT_TRUE(IsBallTeal(At(cheek))) << At(cheek).r << "," << At(cheek).g;
    EXPECT_TRUE(IsWhite(At(eyeWhite)));
    Rgb p = At(pupil);
    EXPECT_LT(p.r + p.g + p.b, 200) << "the dark pupil sits over the eye";
    EXPECT_TRUE(IsBallTeal(At(art(32, 9)))) << "top of the ball inside the outline";
    Rgb outside = At(art(32, -16));
    EXPECT_EQ(outside.r + outside.g + outside.b, 0) << "nothing above the ball and its tuft";

    // Half-way through the blink's closed picture the eye's white is gone.
    face->Play("ChopMat");
    Frames(70);  // 1.17 s
    Render("blink_closed");
    EXPECT_FALSE(IsWhite(At(eyeWhite)));
    // 100 frames, or 1.67 s, after Play the eye must be open again, which rules out a blink that
    // stays shut.
    Frames(30);
    Render("blink_open");
    EXPECT_TRUE(IsWhite(At(eyeWhite)));

    face->Play("Chet-baylen");
    Frames(60);
    Render("death");
    EXPECT_FALSE(IsWhite(At(eyeWhite)));
    face->Play("Freeze");
    Frames(30);
    Render("freeze");
    // Four art pixels below the eye's centre, since y runs down; white there means the pupil has
    // moved up.
    EXPECT_TRUE(IsWhite(At(art(24.4f, 28.5f + 4)))) << "wide eyes, pupils looking up";
}

TEST_F(ArmatureRenderTest, MenuCharactersDraw) {
    ASSERT_NE(SkeletonFactory::LoadData("BoneData/Menu/Menu_Data", 1.0f / 64, 1), nullptr);
    SceneObject* ball = SceneObject::Create("Ball");
    // The two stand half a unit to either side of the centre to share one picture; the sample
    // points below add the same offsets.
    ball->transform().SetPosition(Vec3{-0.5f, 0, 0});
    SceneObject* boss = SceneObject::Create("Boss");
    boss->transform().SetPosition(Vec3{0.5f, 0, 0});
    ASSERT_NE(SkeletonFactory::BuildArmature(ball, "MenuGlomper", "Menu"), nullptr);
    Armature* b = SkeletonFactory::BuildArmature(boss, "MenuBoss", "Menu");
    ASSERT_NE(b, nullptr);
    b->Play("Idle", 0);
    Frames(10);
    Render("menu");
    EXPECT_TRUE(IsBallTeal(At({-0.5f + 0.06f, -0.12f})));
    Rgb bossBody = At({0.5f + 0.1f, -0.12f});
    EXPECT_LT(bossBody.r + bossBody.g + bossBody.b, 200) << "the black boss";
    // The dark boss stands on a black background, so the upper limit alone would also pass with no
    // boss; a sum above 0 shows that something was drawn.
    EXPECT_GT(bossBody.r + bossBody.g + bossBody.b, 0) << "drawn at all";
}

}  // namespace
