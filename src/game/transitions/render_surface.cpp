/*
 * Draws a transition as a textured quad on the TransitionKit's own object, seen by a camera on
 * that same object. Prepare has to come first: it builds the quad and obtains the material, and
 * until then the captures and parameter setters do nothing. The old screen goes into the main
 * texture and the next one into "_NextTex", for the shader to combine. Release empties the mesh
 * and textures and turns the camera off, but leaves the components for the next Prepare.
 */
#include <cfloat>

#include "game/transitions/transition_kit.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"
#include "platform/toolkit/resources.h"

namespace Tovelk::Game::Transition {

namespace {
constexpr const char* kLoadingCameraTag = "LoadingCamera";

// Holds the kit by reference and the material by plain pointer and owns neither, so the kit must
// outlive the surface.
class RendererSurface : public TransitionSurface {
  public:
    explicit RendererSurface(TransitionKit& kit) : kit_(kit) {}

    void Prepare(const std::string& shaderName) override {
        engine::SceneObject& o = kit_.gameObject();
        // Components left by an earlier transition are reused; only missing ones are added.
        auto* filter = o.GetComponent<engine::MeshFilter>();
        if (!filter) filter = o.AddComponent<engine::MeshFilter>();
        filter->mesh = BuildMesh();
        auto* renderer = o.GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = o.AddComponent<engine::MeshRenderer>();
        renderer->SetEnabled(true);
        material_ = &renderer->EnsureMaterial();
        // An unknown name leaves the quad without a shader; the transition still runs to its end.
        material_->SetShader(engine::Shader::Find(shaderName));
        material_->SetColor(engine::Color::White());
        material_->blend = engine::BlendMode::Alpha;
    }

    void CaptureOldScreen() override {
        if (!material_) return;
        material_->SetMainTexture(engine::Graphics::CaptureScreen("screen1"));
        // "_MainOpaque" goes with the main texture: 1 for a captured screen, 0 for the transparent
        // pixel in MakeMainTextureTransparent. Change the two together.
        material_->SetInt("_MainOpaque", 1);
    }

    void SetUpCamera() override {
        engine::SceneObject& o = kit_.gameObject();
        auto* cam = o.GetComponent<engine::Camera>();
        if (!cam) cam = o.AddComponent<engine::Camera>();
        o.SetTag(kLoadingCameraTag);
        cam->orthographicSize = 5;
        // The camera shares the quad's object, so its own plane, at distance 0, has to lie in
        // view; a near plane of -1 and a far plane of 1 enclose it.
        cam->nearClipPlane = -1;
        cam->farClipPlane = 1;
        cam->depth = FLT_MAX;  // after every other camera
        // The mask has a single bit set, the kit's layer, so this camera draws nothing of the
        // scene itself.
        cam->cullingMask = 1u << TransitionKit::_transitionKitLayer;
        // Without a clear, what earlier cameras drew stays visible wherever the quad is
        // transparent.
        cam->clearFlags = engine::ClearFlags::Nothing;
        cam->SetEnabled(true);
    }

    void SetCameraClearNothing() override {
        if (auto* cam = kit_.gameObject().GetComponent<engine::Camera>())
            cam->clearFlags = engine::ClearFlags::Nothing;
    }

    // The tag given in SetUpCamera is how the test tells the transition's camera from the scene's,
    // so that step has to come before this one.
    void CaptureNextScreen() override {
        if (!material_) return;
        auto next = engine::Graphics::RenderCamerasToTexture(
            "screen2", [](engine::Camera& c) { return c.gameObject().tag() == kLoadingCameraTag; });
        material_->SetTexture("_NextTex", next);
    }

    void SetFloat(const std::string& name, float value) override {
        if (material_) material_->SetFloat(name, value);
    }
    void SetInt(const std::string& name, int value) override {
        if (material_) material_->SetInt(name, value);
    }
    void SetVector(const std::string& name, engine::Vec4 value) override {
        if (material_) material_->SetVector(name, value);
    }
    void SetColor(engine::Color color) override {
        if (material_) material_->SetColor(color);
    }
    void MakeMainTextureTransparent() override {
        if (!material_) return;
        material_->SetMainTexture(engine::Texture::TransparentPixel());
        material_->SetInt("_MainOpaque", 0);
    }

    // The mesh is dropped but the renderer stays enabled, and the camera is switched off; Prepare
    // and SetUpCamera restore both.
    void Release() override {
        engine::SceneObject& o = kit_.gameObject();
        if (auto* filter = o.GetComponent<engine::MeshFilter>()) filter->mesh.reset();
        if (material_) {
            material_->SetMainTexture(nullptr);
            material_->SetTexture("_NextTex", nullptr);
        }
        if (auto* cam = o.GetComponent<engine::Camera>()) cam->SetEnabled(false);
    }

    // The material lets go of its textures first, since a texture it still refers to would count
    // as used during the unload.
    void UnloadUnused() override {
        if (material_) {
            material_->SetMainTexture(nullptr);
            material_->SetTexture("_NextTex", nullptr);
        }
        engine::ResourceStore::UnloadUnusedAssets();
    }

    int screenWidth() const override { return engine::Screen::width(); }
    int screenHeight() const override { return engine::Screen::height(); }

  private:
    // Positions and texture coordinates are added in pairs because the triangle indices address
    // both lists. The screen size is read once, so a later resize takes effect only at the next
    // Prepare.
    engine::MeshPtr BuildMesh() const {
        const FullScreenQuad q = BuildFullScreenQuad(screenWidth(), screenHeight());
        auto mesh = std::make_shared<engine::Mesh>();
        for (const auto& v : q.vertices) {
            mesh->vertices.push_back(v.position);
            mesh->uv.push_back(v.uv);
        }
        mesh->triangles.assign(q.triangles.begin(), q.triangles.end());
        return mesh;
    }

    TransitionKit& kit_;
    engine::Material* material_ = nullptr;
};
}  // namespace

std::unique_ptr<TransitionSurface> MakeRendererSurface(TransitionKit& kit) {
    return std::make_unique<RendererSurface>(kit);
}

}  // namespace Tovelk::Game::Transition
