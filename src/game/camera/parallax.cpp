/*
 * Moves a background layer in each late update by a per-axis share of the main camera's motion
 * since the last one. OnEnable looks up the camera and takes its position as the baseline;
 * LateUpdate measures against that baseline and then moves it on.
 */
#include "game/camera/parallax.h"

namespace Tovelk::Glomper::Game::Camera {

void ParallaxLayer::OnEnable() {
    engine::SceneObject* cam = engine::SceneObject::Find("Main Camera");
    camera_ = cam;
    options = cam ? cam->GetComponent<ParallaxOption>() : nullptr;
    if (cam) previousCameraPosition = cam->transform().position();
}

void ParallaxLayer::LateUpdate() {
    engine::SceneObject* camera = camera_.get();
    if (!camera) return;
    const bool moveParallax = options && options->moveParallax;
    engine::Vec3 cam = camera->transform().position();
    // When the flag goes from off to on the baseline restarts at the camera, so this update's
    // delta is zero and the layer does not jump.
    if (moveParallax && !previousMoveParallax) previousCameraPosition = cam;
    previousMoveParallax = moveParallax;
    // The game always runs here, so the layers always move.
    engine::Vec3 delta = cam - previousCameraPosition;
    // A camera move of 2 with speedX 0.25 gives a step of 0.5, or -0.5 in the opposite direction;
    // z stays 0 so the layer keeps its depth.
    engine::Vec3 step{delta.x * speedX, delta.y * speedY, 0};
    if (moveInOppositeDirection) step = step * -1.0f;
    engine::Transform& t = transform();
    t.SetPosition(t.position() + step);
    previousCameraPosition = cam;
}

GLOMPER_REGISTER_COMPONENT(ParallaxOption,
                           [](auto& t) { t.Field("moveParallax", &ParallaxOption::moveParallax); });
GLOMPER_REGISTER_COMPONENT(ParallaxLayer, [](auto& t) {
    t.Field("speedX", &ParallaxLayer::speedX)
        .Field("speedY", &ParallaxLayer::speedY)
        .Field("moveInOppositeDirection", &ParallaxLayer::moveInOppositeDirection);
});

}  // namespace Tovelk::Glomper::Game::Camera
