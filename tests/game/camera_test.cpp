/*
 * Checks the arithmetic of the scrolling camera, the parallax layers, the smoothing step and the
 * look-ahead camera with its shake. The plain TEST cases call functions with worked values and
 * build no scene, while the TEST_F cases create scene objects. The parallax tests drive those
 * objects with Frames, and one frame must run before the camera is moved, because a layer follows
 * the camera's motion from one frame to the next. The look-ahead test calls Follow and LateUpdate
 * directly, so each step has a known time.
 */
#include <bit>
#include <cstdint>
#include <limits>

#include "game/camera/camera_controller.h"
#include "game/camera/camera_scrolling.h"
#include "game/camera/parallax.h"
#include "game/camera/smooth_damp.h"
#include "game_fixture.h"

using engine::Vec2;
using engine::Vec3;
using Tovelk::Game::Camera::CameraScrolling;

TEST(CameraMath, VisibleAreaFollowsTheScreenAspect) {
    // The height is 640 / 64 = 10 units, and the width is that height times the screen's aspect:
    // 10 * 1136 / 640 = 17.75. The 2:1 screen below keeps the height of 10 and only gets wider.
    EXPECT_EQ(CameraScrolling::VisibleSize(640, 64, 1136, 640), (Vec2{17.75f, 10}));
    EXPECT_EQ(CameraScrolling::VisibleSize(640, 64, 2160, 1080), (Vec2{20, 10}));
}

TEST(CameraMath, ViewPointSearchSkipsAPointExactlyAtTheBallAndKeepsValuesPastTheLast) {
    // Each point holds its x, then the level height, then the focus fraction. The list is sorted
    // by x, and the search returns the index of the first point strictly to the right of the ball.
    const std::vector<Vec3> pts{{0, 0, 0.5f}, {10, 2, 0.3f}, {20, 2, 0.3f}};
    float focus = 0.9f, levelY = -7;
    EXPECT_EQ(CameraScrolling::SearchViewPoints(pts, -1, focus, levelY), 0u);
    EXPECT_EQ(focus, 0.9f) << "left of the first point nothing is interpolated";
    // The ball at 5 is halfway between the points at 0 and 10, so the focus is midway between 0.5
    // and 0.3, and the level height midway between 0 and 2.
    EXPECT_EQ(CameraScrolling::SearchViewPoints(pts, 5, focus, levelY), 1u);
    EXPECT_FLOAT_EQ(focus, 0.4f);
    EXPECT_FLOAT_EQ(levelY, 1);
    // A ball exactly on the point at 10 has already passed it, so the index is 2 and not 1.
    EXPECT_EQ(CameraScrolling::SearchViewPoints(pts, 10, focus, levelY), 2u);
    EXPECT_FLOAT_EQ(focus, 0.3f);
    EXPECT_FLOAT_EQ(levelY, 2);
    // A value that matches no point shows that the search past the last point leaves the caller's
    // focus untouched and does not reset it to 0.3.
    focus = 0.35f;
    EXPECT_EQ(CameraScrolling::SearchViewPoints(pts, 25, focus, levelY), 3u);
    EXPECT_EQ(focus, 0.35f);
}

TEST(CameraMath, CentreHoldsTheBallAtTheFocusAndNeverShowsOutsideTheBounds) {
    const CameraScrolling::Frame f{-50, 50, -10, 30, 17.75f, 10};
    // The level height is the bottom edge of the view, so the centre sits half a view above it: 0
    // + 10 / 2 = 5.
    EXPECT_EQ(CameraScrolling::Centre(f, 0, 0.5f, 0), (Vec2{0, 5}));
    // The focus is the ball's place across the view, counted from the left edge. At 0.3 the centre
    // lies 0.2 of the width, 3.55 units, to the right of the ball.
    EXPECT_FLOAT_EQ(CameraScrolling::Centre(f, 0, 0.3f, 0).x, 0.2f * 17.75f);
    // The sweep includes balls and level heights beyond the bounds on both sides. The small
    // tolerance only absorbs float rounding when half the view is taken off or added again.
    for (float x : {-60.0f, -49.0f, 0.0f, 49.0f, 60.0f})
        for (float fx : {0.0f, 0.3f, 0.5f, 1.0f})
            for (float ly : {-30.0f, 0.0f, 25.0f, 40.0f}) {
                Vec2 c = CameraScrolling::Centre(f, x, fx, ly);
                EXPECT_GE(c.x - f.width / 2, f.boundsXMin - 1e-4f);
                EXPECT_LE(c.x + f.width / 2, f.boundsXMax + 1e-4f);
                EXPECT_GE(c.y - f.height / 2, f.boundsYMin - 1e-4f);
                EXPECT_LE(c.y + f.height / 2, f.boundsYMax + 1e-4f);
            }
    // Unclamped, the centre would be -49, which shows ground left of -50. The clamp moves it to
    // -50 + 8.875 = -41.125. On the next line, -30 + 5 is raised to -10 + 5 = -5 in the same way.
    EXPECT_FLOAT_EQ(CameraScrolling::Centre(f, -49, 0.5f, -30).x, -50 + 17.75f / 2);
    EXPECT_FLOAT_EQ(CameraScrolling::Centre(f, 0, 0.5f, -30).y, -5);
}

TEST(CameraMath, BackgroundSlidesFromItsLeftEdgeToItsRightEdge) {
    // The background is 20 wide and the view 17.75, which leaves (20 - 17.75) / 2 = 1.125 to spare
    // on each side. With the camera at its left end the background shifts right by that much, so
    // their left edges meet.
    EXPECT_FLOAT_EQ(CameraScrolling::BackgroundOffset(20, 17.75f, -10, -10, 10), 1.125f);
    EXPECT_FLOAT_EQ(CameraScrolling::BackgroundOffset(20, 17.75f, 10, -10, 10), -1.125f);
    EXPECT_FLOAT_EQ(CameraScrolling::BackgroundOffset(20, 17.75f, 0, -10, 10), 0);
    EXPECT_FLOAT_EQ(CameraScrolling::BackgroundOffset(20, 17.75f, 3, 0, 0), 0) << "no range: stays centred";
}

TEST_F(GameTest, ParallaxLayerMovesByItsShareOfTheCameraMotion) {
    using namespace Tovelk::Glomper::Game::Camera;
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
    cam->AddComponent<ParallaxOption>();
    engine::SceneObject* layerObj = engine::SceneObject::Create("Far");
    layerObj->transform().SetPosition(Vec3{1, 1, 5});
    auto* layer = layerObj->AddComponent<ParallaxLayer>();
    layer->speedX = 0.5f;
    Frames(1);
    cam->transform().SetPosition(Vec3{4, 2, -3});
    Frames(1);
    // The camera moved 4 in x, and half of that takes the layer from 1 to 3. Its y stays although
    // the camera rose by 2, since speedY was not set, and its z stays too.
    EXPECT_EQ(layerObj->transform().position(), (Vec3{3, 1, 5}));
    layer->moveInOppositeDirection = true;
    // Another 4 units, now taken the other way: 3 - 4 * 0.5 = 1. Only the new motion counts, so
    // flipping the direction does not replay the earlier move.
    cam->transform().SetPosition(Vec3{8, 4, 0});
    Frames(1);
    EXPECT_EQ(layerObj->transform().position(), (Vec3{1, 1, 5}));
    // With the camera at rest the layer must not drift, however many frames pass.
    Frames(3);
    EXPECT_EQ(layerObj->transform().position(), (Vec3{1, 1, 5}));
}

// Layers and cameras below other objects move in world units: a layer under a scaled parent, a camera
// carried by a moving rig (its own local position never changes).
TEST_F(GameTest, ParallaxLayerAndCameraBelowParentsMoveInWorldUnits) {
    using namespace Tovelk::Glomper::Game::Camera;
    engine::SceneObject* rig = engine::SceneObject::Create("Rig");
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
    cam->SetParent(rig, false);
    cam->transform().SetLocalPosition({1, 0, -10});
    cam->AddComponent<ParallaxOption>();
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    holder->transform().SetLocalScale({2, 2, 1});
    engine::SceneObject* layerObj = engine::SceneObject::Create("Far");
    layerObj->SetParent(holder, false);
    layerObj->transform().SetLocalPosition({1, 1, 5});
    auto* layer = layerObj->AddComponent<ParallaxLayer>();
    layer->speedX = 0.5f;
    layer->speedY = 0.25f;
    Frames(1);
    // The first frame only sets the starting point. The layer is still where its parent puts it:
    // 10 + 2 * 1 = 12 in x and 2 * 1 = 2 in y.
    EXPECT_EQ(layerObj->transform().position(), (Vec3{12, 2, 5}));
    rig->transform().SetLocalPosition({4, 8, 0});
    Frames(1);
    // The rig carries the camera by (4, 8), so the layer moves 4 * 0.5 = 2 and 8 * 0.25 = 2 in
    // world units. Under the parent's scale of 2 that is a local move of only 1 on each axis.
    EXPECT_EQ(layerObj->transform().position(), (Vec3{14, 4, 5}));
    EXPECT_EQ(layerObj->transform().localPosition(), (Vec3{2, 2, 5}));
    Frames(2);
    EXPECT_EQ(layerObj->transform().position(), (Vec3{14, 4, 5}));
}

// An axis at rest on its target ends every step exactly on the target with a zero velocity, whatever the
// sign of its zeros; the replays depend on those bits.
TEST(CameraMath, SmoothingAtRestOnTheTargetEndsOnItsExactBits) {
    using Tovelk::Game::Camera::SmoothDamp;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float current, target, velocity, dt, want, wantVelocity;
    } cases[] = {
        {3, 3, 0, 1 / 60.0f, 3, 0},         {3, 3, -0.0f, 1 / 60.0f, 3, 0},  // the velocity comes back as +0
        {0, -0.0f, 0, 1 / 60.0f, -0.0f, 0},  // the target's zero, not the current one
        {-0.0f, 0, -0.0f, 1 / 60.0f, 0, 0}, {3, 3, 0, inf, 3, 0},
        {3, 3, -0.0f, 0, 3, -0.0f},  // no time passed: nothing changes
    };
    // Float comparison treats -0 and +0 as equal, so the results are compared as raw bits.
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (const Case& c : cases) {
        float v = c.velocity;
        const float out = SmoothDamp(c.current, c.target, v, 0.1f, c.dt);
        EXPECT_EQ(bits(out), bits(c.want))
            << c.current << " -> " << c.target << " v " << c.velocity << " dt " << c.dt;
        EXPECT_EQ(bits(v), bits(c.wantVelocity)) << c.current << " -> " << c.target << " v " << c.velocity;
    }
}

TEST_F(GameTest, LookAheadCameraTriggersAboveTheThresholdReturnsSlowlyAndStaysInRange) {
    using Tovelk::Glomper::Game::Camera::CameraController;
    auto* cam = engine::SceneObject::Create("Cam")->AddComponent<CameraController>();
    cam->SetRange(-10, 10, -5, 5);
    const float dt = 1.0f / 60.0f;
    cam->Follow({0, 0, 0}, {0, 0, 0}, dt);
    // Only the second position changes between these calls, so it is the one whose motion is held
    // against the threshold.
    cam->Follow({0, 0, 0}, {0.1f, 0, 0}, dt);
    EXPECT_EQ(cam->lookAhead().x, 0) << "a move of exactly the threshold does not look ahead";
    cam->Follow({0, 0, 0}, {0.25f, 0, 0}, dt);
    EXPECT_EQ(cam->lookAhead().x, 3);
    cam->Follow({0, 0, 0}, {0.25f, 0, 0}, dt);
    // Without new motion the look-ahead shrinks by 0.5 units a second, about 0.0083 in this step,
    // and does not snap back to 0.
    EXPECT_FLOAT_EQ(cam->lookAhead().x, 3 - dt * 0.5f);
    // A shake far past the range is clamped; the shake runs down by its decay.
    cam->Shake({50, 1, 0.5f});
    Vec3 p = cam->Follow({9.9f, 4.9f, 0}, {9.9f, 4.9f, 0}, dt);
    EXPECT_LE(p.x, 10);
    EXPECT_GE(p.x, -10);
    EXPECT_LE(p.y, 5);
    EXPECT_GE(p.y, -5);
    EXPECT_FLOAT_EQ(cam->shakeDuration, 1 - 0.5f * dt);
    // Not following: the shake does not run down.
    cam->SetCameraFollowsPlayer(false);
    // Called by hand, so no engine frame is involved. The duration must still be the value left by
    // the one Follow call above.
    cam->LateUpdate();
    EXPECT_FLOAT_EQ(cam->shakeDuration, 1 - 0.5f * dt);
}
