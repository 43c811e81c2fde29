// The sprite camera keeps the camera it sizes between frames: a camera that comes later, or replaces a
// destroyed one, must be sized all the same.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"

using namespace engine;

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
}

TEST(FrameCachesSpriteCamera, SizesACameraAddedLaterAndOneThatReplacesTheKeptCamera) {
    Engine::Get().Reset();
    SceneObject* o = SceneObject::Create("Camera");
    auto* sprite = o->AddComponent<SpriteCamera>();
    sprite->nativeHeight = 800;
    sprite->pixelsPerUnit = 40;
    Frames(1);
    auto* first = o->AddComponent<Camera>();
    Frames(1);
    EXPECT_EQ(first->orthographicSize, 10) << "a camera added after the sprite camera";
    SceneObject::Destroy(first);
    auto* second = o->AddComponent<Camera>();
    Frames(2);
    EXPECT_EQ(second->orthographicSize, 10) << "the camera that replaced a destroyed one";
    sprite->pixelsPerUnit = 80;
    Frames(1);
    EXPECT_EQ(second->orthographicSize, 5) << "a changed setting applies on the next frame";
    Engine::Get().Reset();
}

}  // namespace
