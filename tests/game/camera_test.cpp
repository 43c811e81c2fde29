#include "game/camera/camera_controller.h"
#include "game/camera/camera_scrolling.h"
#include "game/camera/parallax.h"
#include "game_fixture.h"

using Tovelk::Game::Camera::CameraScrolling;
using engine::Vec2;
using engine::Vec3;

TEST(CameraMath, VisibleAreaFollowsTheScreenAspect) {
    EXPECT_EQ(CameraScrolling::VisibleSize(640, 64, 1136, 640), (Vec2{17.75f, 10}));
    EXPECT_EQ(CameraScrolling::VisibleSize(640, 64, 2160, 1080), (Vec2{20, 10}));
}

TEST(CameraMath, ViewPointSearchSkipsAPointExactlyAtTheBallAndKeepsValuesPastTheLast) {
    const std::vector<Vec3> pts{{0, 0, 0.5f}, {10, 2, 0.3f}, {20, 2, 0.3f}};
    float focus = 0.9f, levelY = -7;
    EXPECT_EQ(CameraScrolling::SearchViewPoints(pts, -1, focus, levelY), 0u);
    EXPECT_EQ(focus, 0.9f) << "left of the first point nothing is interpolated";
    EXPECT_EQ(CameraScrolling::SearchViewPoints(pts, 5, focus, levelY), 1u);
    EXPECT_FLOAT_EQ(focus, 0.4f);
    EXPECT_FLOAT_EQ(levelY, 1);
    EXPECT_EQ(CameraScrolling::SearchViewPoints(pts, 10, focus, levelY), 2u);
    EXPECT_FLOAT_EQ(focus, 0.3f);
    EXPECT_FLOAT_EQ(levelY, 2);
    focus = 0.35f;
    EXPECT_EQ(CameraScrolling::SearchViewPoints(pts, 25, focus, levelY), 3u);
    EXPECT_EQ(focus, 0.35f);
}

TEST(CameraMath, CentreHoldsTheBallAtTheFocusAndNeverShowsOutsideTheBounds) {
    const CameraScrolling::Frame f{-50, 50, -10, 30, 17.75f, 10};
    EXPECT_EQ(CameraScrolling::Centre(f, 0, 0.5f, 0), (Vec2{0, 5}));
    EXPECT_FLOAT_EQ(CameraScrolling::Centre(f, 0, 0.3f, 0).x, 0.2f * 17.75f);
    for (float x : {-60.0f, -49.0f, 0.0f, 49.0f, 60.0f})
        for (float fx : {0.0f, 0.3f, 0.5f, 1.0f})
            for (float ly : {-30.0f, 0.0f, 25.0f, 40.0f}) {
                Vec2 c = CameraScrolling::Centre(f, x, fx, ly);
                EXPECT_GE(c.x - f.width / 2, f.boundsXMin - 1e-4f);
                EXPECT_LE(c.x + f.width / 2, f.boundsXMax + 1e-4f);
                EXPECT_GE(c.y - f.height / 2, f.boundsYMin - 1e-4f);
                EXPECT_LE(c.y + f.height / 2, f.boundsYMax + 1e-4f);
            }
    EXPECT_FLOAT_EQ(CameraScrolling::Centre(f, -49, 0.5f, -30).x, -50 + 17.75f / 2);
    EXPECT_FLOAT_EQ(CameraScrolling::Centre(f, 0, 0.5f, -30).y, -5);
}

TEST(CameraMath, BackgroundSlidesFromItsLeftEdgeToItsRightEdge) {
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
    EXPECT_EQ(layerObj->transform().position(), (Vec3{3, 1, 5}));
    layer->moveInOppositeDirection = true;
    cam->transform().SetPosition(Vec3{8, 4, 0});
    Frames(1);
    EXPECT_EQ(layerObj->transform().position(), (Vec3{1, 1, 5}));
    Frames(3);
    EXPECT_EQ(layerObj->transform().position(), (Vec3{1, 1, 5}));
}

TEST_F(GameTest, LookAheadCameraTriggersAboveTheThresholdReturnsSlowlyAndStaysInRange) {
    using Tovelk::Glomper::Game::Camera::CameraController;
    auto* cam = engine::SceneObject::Create("Cam")->AddComponent<CameraController>();
    cam->SetRange(-10, 10, -5, 5);
    const float dt = 1.0f / 60.0f;
    cam->Follow({0, 0, 0}, {0, 0, 0}, dt);
    cam->Follow({0, 0, 0}, {0.1f, 0, 0}, dt);
    EXPECT_EQ(cam->lookAhead().x, 0) << "a move of exactly the threshold does not look ahead";
    cam->Follow({0, 0, 0}, {0.25f, 0, 0}, dt);
    EXPECT_EQ(cam->lookAhead().x, 3);
    cam->Follow({0, 0, 0}, {0.25f, 0, 0}, dt);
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
    cam->LateUpdate();
    EXPECT_FLOAT_EQ(cam->shakeDuration, 1 - 0.5f * dt);
}
