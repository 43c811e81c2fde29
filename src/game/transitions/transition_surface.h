#pragma once
// The drawing side of a transition: the quad's mesh and material, the driver's camera and the screen
// captures. The renderer provides the real one; tests use a recording one.
#include <string>

#include "platform/math/vec.h"

namespace Tovelk::Game::Transition {

class TransitionSurface {
  public:
    virtual ~TransitionSurface() = default;

    // Mesh holder and renderer with the full-screen quad; the material's shader found by name (an unknown
    // name leaves the quad without a shader) and its colour set to opaque white.
    virtual void Prepare(const std::string& shaderName) = 0;
    // The last drawn picture of the screen becomes the material's main texture ("screen1").
    virtual void CaptureOldScreen() = 0;
    // The driver's camera: orthographic, clip planes -1..1, tagged "LoadingCamera", drawn after every other
    // camera, sees only the transition layer, clears nothing.
    virtual void SetUpCamera() = 0;
    // Clear flags of the driver's camera: true for "nothing".
    virtual void SetCameraClearNothing() = 0;
    // Renders every camera but the driver's into an off-screen target and sets it as "_NextTex" ("screen2").
    virtual void CaptureNextScreen() = 0;

    virtual void SetFloat(const std::string& name, float value) = 0;
    virtual void SetInt(const std::string& name, int value) = 0;
    virtual void SetVector(const std::string& name, engine::Vec4 value) = 0;
    virtual void SetColor(engine::Color color) = 0;
    // The main texture becomes one fully transparent pixel.
    virtual void MakeMainTextureTransparent() = 0;

    // Clean-up when the driver object is kept: drop the quad's mesh and main texture, disable the camera.
    virtual void Release() = 0;
    // Screenshots are freed when no longer used.
    virtual void UnloadUnused() = 0;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

}  // namespace Tovelk::Game::Transition
