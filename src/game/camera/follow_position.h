#pragma once
// World positions for code that reads and moves objects every frame. A root object's world position is
// its local one, bit for bit; reading it directly skips the transform's kept-position bookkeeping (working
// the position out, then forgetting it again on the next move), which would otherwise be paid per read.
#include "platform/scene/transform.h"

namespace Tovelk::Game::Camera {

inline engine::Vec3 WorldPositionOf(const engine::Transform& t) {
    return t.parent() ? t.position() : t.localPosition();
}

inline void MoveTo(engine::Transform& t, engine::Vec3 world) {
    if (t.parent()) t.SetPosition(world);
    else t.SetLocalPosition(world);
}

}  // namespace Tovelk::Game::Camera
