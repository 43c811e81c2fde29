#pragma once
// Lava's look: the fill on the same object is drawn with the lava shader (one material for all the lava of
// a level, so it stays one batch), its time follows the game's, and a ball dropping through the surface
// throws a splash and hisses. Presentation only: what kills the ball is the hole sensor under the surface.
#include "platform/render/material.h"
#include "platform/scene/registry.h"

namespace engine {
class PolygonFill;
class SceneObject;
}  // namespace engine

namespace Tovelk::Game::Model {

class LavaSurface : public engine::Component {
    GLOMPER_COMPONENT(LavaSurface)
  public:
    float glowHeight = 1.2f;  // units of heat glow drawn above the surface

    void Start() override;
    void Update() override;

    // The world height and span of the surface (the fill outline's top), known after Start.
    float surfaceY() const { return surfaceY_; }
    float left() const { return x0_; }
    float right() const { return x1_; }
    // How many splashes this surface has thrown.
    int splashes() const { return splashes_; }

    // The lava material every surface of the running scene shares.
    static engine::MaterialPtr SharedMaterial();

  private:
    engine::MaterialPtr material_;
    engine::Material::FloatHandle time_;  // set every frame
    engine::Ref<engine::SceneObject> ball_;
    float surfaceY_ = 0, x0_ = 0, x1_ = 0;
    bool wasAbove_ = true;
    int splashes_ = 0;
};

}  // namespace Tovelk::Game::Model
