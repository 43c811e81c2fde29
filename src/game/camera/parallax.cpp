#include "game/camera/parallax.h"

namespace Tovelk::Glomper::Game::Camera {

void ParallaxLayer::OnEnable() {
    engine::SceneObject* cam = engine::SceneObject::Find("Main Camera");
    camera_ = cam;
    options = cam ? cam->GetComponent<ParallaxOption>() : nullptr;
    if (cam) previousCameraPosition = cam->transform().position();
}


inline engine::Vec3 ParallaxLayer::Step(engine::Vec3 cam) {
    const bool moveParallax = options && options->moveParallax;
    if (moveParallax && !previousMoveParallax) previousCameraPosition = cam;
    previousMoveParallax = moveParallax;
    // The game always runs here, so the layers always move.
    engine::Vec3 delta = cam - previousCameraPosition;
    engine::Vec3 step{delta.x * speedX, delta.y * speedY, 0};
    if (moveInOppositeDirection) step = step * -1.0f;
    previousCameraPosition = cam;
    return step;
}

void ParallaxLayer::MoveBelowParents(const engine::Transform& camera, engine::Transform& layer) {
    const engine::Vec3 step = Step(camera.position());
    layer.SetPosition(layer.position() + step);
}

void ParallaxLayer::LateUpdate() {
    engine::SceneObject* camera = camera_.get();
    if (!camera) return;
    const engine::Transform& ct = camera->transform();
    engine::Transform& t = transform();
    // Root objects (the usual case): world and local positions are the same bits, and this path makes no
    // call but the transform's own, so it needs no stack frame.
    if (ct.parent() || t.parent()) return MoveBelowParents(ct, t);
    const engine::Vec3 step = Step(ct.localPosition());
    t.SetLocalPosition(t.localPosition() + step);
}

GLOMPER_REGISTER_COMPONENT(ParallaxOption, [](auto& t) { t.Field("moveParallax", &ParallaxOption::moveParallax); });
GLOMPER_REGISTER_COMPONENT(ParallaxLayer, [](auto& t) {
    t.Field("speedX", &ParallaxLayer::speedX)
        .Field("speedY", &ParallaxLayer::speedY)
        .Field("moveInOppositeDirection", &ParallaxLayer::moveInOppositeDirection);
});

}  // namespace Tovelk::Glomper::Game::Camera
