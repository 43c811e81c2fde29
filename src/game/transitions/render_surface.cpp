#include "game/transitions/transition_kit.h"

namespace Tovelk::Game::Transition {

namespace {
// Used until a renderer is present: the transition runs its steps and draws nothing.
class NullSurface : public TransitionSurface {
public:
    void Prepare(const std::string&) override {}
    void CaptureOldScreen() override {}
    void SetUpCamera() override {}
    void SetCameraClearNothing() override {}
    void CaptureNextScreen() override {}
    void SetFloat(const std::string&, float) override {}
    void SetInt(const std::string&, int) override {}
    void SetVector(const std::string&, engine::Vec4) override {}
    void SetColor(engine::Color) override {}
    void MakeMainTextureTransparent() override {}
    void Release() override {}
    void UnloadUnused() override {}
    int screenWidth() const override { return 960; }
    int screenHeight() const override { return 640; }
};
}  // namespace

std::unique_ptr<TransitionSurface> MakeRendererSurface(TransitionKit&) { return std::make_unique<NullSurface>(); }

}  // namespace Tovelk::Game::Transition
