// The levels' backdrop at every shape: each parallax layer repeats far enough to cover the widest view
// (21:9) at both ends of the level, and the clouds stay in the sky of a view that rises.
#include <string>

#include "game/camera/camera_scrolling.h"
#include "game/camera/parallax.h"
#include "game/levels/level_bounds.h"
#include "platform/render/camera.h"
#include "platform/toolkit/sprite.h"
#include "screens_fixture.h"

using Tovelk::Game::Camera::CameraScrolling;
using Tovelk::Glomper::Game::Camera::ParallaxLayer;
using Tovelk::Glomper::Game::Level::LevelBounds;

namespace {
constexpr float kWidest = 10.0f * 2560 / 1080;  // units across a 21:9 view 10 units high
}  // namespace

TEST_F(ScreensTest, EveryBackdropLayerCoversTheWidestViewAtBothEndsOfItsLevel) {
    int layers = 0;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        ASSERT_TRUE(OpenScene("Level" + std::to_string(level)));
        Frames(1);
        auto* bounds = Find<LevelBounds>();
        engine::Camera* cam = engine::Camera::main();
        if (!bounds || !cam || !cam->gameObject().GetComponent<CameraScrolling>()) continue;
        const float camX = cam->transform().position().x;
        for (ParallaxLayer* layer : engine::World::Get().FindComponents<ParallaxLayer>()) {
            ++layers;
            SCOPED_TRACE(layer->gameObject().name());
            // The layer's copies as they stand; a layer moves by its share of the camera's travel.
            float lo = 1e9f, hi = -1e9f;
            for (engine::SceneObject* copy : layer->gameObject().children())
                if (auto* art = copy->GetComponent<engine::BaseSprite>()) {
                    const engine::Rect r = art->WorldBounds();
                    lo = std::min(lo, r.x), hi = std::max(hi, r.x + r.width);
                }
            ASSERT_LT(lo, hi);
            for (float c : {bounds->boundsXMin + kWidest / 2, bounds->boundsXMax - kWidest / 2}) {
                const float shift = layer->speedX * (c - camX);
                EXPECT_LE(lo + shift, c - kWidest / 2)
                    << "the left of the view at x " << c << " shows no layer";
                EXPECT_GE(hi + shift, c + kWidest / 2)
                    << "the right of the view at x " << c << " shows no layer";
            }
        }
    }
    EXPECT_GE(layers, 60);
}

TEST_F(ScreensTest, CloudsStayInTheSkyOfAViewThatRises) {
    ASSERT_TRUE(OpenScene("Level14"));
    Frames(1);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::SceneObject* clouds = engine::SceneObject::Find("Clouds");
    ASSERT_NE(clouds, nullptr);
    auto cloudsBottom = [&] {
        float bottom = 1e9f;
        for (engine::SceneObject* copy : clouds->children())
            bottom = std::min(bottom, copy->GetComponent<engine::BaseSprite>()->WorldBounds().y);
        return bottom;
    };
    // Hold the follow camera and lift the view by hand, as high as the level lets it look.
    cam->gameObject().GetComponent<CameraScrolling>()->SetEnabled(false);
    const engine::Vec3 start = cam->transform().position();
    ASSERT_GT(cloudsBottom(), start.y) << "the clouds start in the upper half of the view";
    cam->transform().SetPosition({start.x, start.y + 6, start.z});
    Frames(1);
    EXPECT_GT(cloudsBottom(), start.y + 6) << "six units up, the clouds are still in the upper half";
}
