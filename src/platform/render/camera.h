#pragma once
// Orthographic cameras. Each enabled camera draws, in depth order (lowest first), the renderables whose
// object layer is in its culling mask, after clearing as its clear flags say.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/registry.h"

namespace engine {

class RenderTexture;

enum class ClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };
template <>
struct EnumNames<ClearFlags> {
    static const std::vector<std::pair<const char*, int>>& Get();
};

class Camera : public Component {
    GLOMPER_COMPONENT(Camera)
  public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;  // half the visible height in world units
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    std::uint32_t cullingMask = 0xffffffffu;  // bit n = object layer n
    float nearClipPlane = -1000, farClipPlane = 1000;
    // Draws into this target instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera" (else the first enabled camera); null when none.
    static Camera* main();
    // Enabled cameras on active objects, sorted by depth.
    static std::vector<Camera*> allCameras();

    // Visible area in world units for the current screen (or target) size.
    float aspect() const;
    Rect WorldRect() const;
    // The world rectangle clear of the screen's safe-area insets (Screen::safeInsets).
    Rect SafeWorldRect() const;
    // Screen pixels (origin top-left, y down, as SDL reports) to world and back.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Column-major 4x4 view-projection.
    void ViewProjection(float out[16]) const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

// The toolkit's pixel-perfect camera: a native height in pixels at some pixels per unit. The default
// 640 px at 64 px per unit shows 10 world units of height at any window size.
class SpriteCamera : public Component {
    GLOMPER_COMPONENT(SpriteCamera)
  public:
    int nativeHeight = 640;
    float pixelsPerUnit = 64;
    // 0: the height stays fixed. Otherwise the narrowest picture shape (width / height) that shows the
    // whole width it was made for: a narrower screen sees that width and more height, not less width
    // (for a camera that does not move, like a duel arena's).
    float keepWidthAspect = 0;
    void Awake() override;
    void LateUpdate() override;
    void Apply();

  private:
    void FindAndApply();
    // The object's first live camera, found once: later ones cannot come before it.
    Ref<Camera> camera_;
};

}  // namespace engine
