/*
 * Keeps a list of every constructed camera, picks the ones to use from it, and converts between
 * screen pixels, world units and clip space. WorldRect is the base of the conversions: it follows
 * from the camera's position, orthographicSize and aspect, so a change to any of them shows in the
 * next call. SpriteCamera sets orthographicSize on a Camera of its own object, in Awake and again
 * in each LateUpdate, which overwrites a size set by hand.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"

namespace engine {
namespace {
// Function-local, so the list exists before the first camera registers, whatever the order of
// static initialisation.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> c;
    return c;
}
}  // namespace

const std::vector<std::pair<const char*, int>>& EnumNames<ClearFlags>::Get() {
    // Several names may share a value: "Skybox" reads as SolidColor and "DepthOnly" as Depth.
    static const std::vector<std::pair<const char*, int>> n = {
        {"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2}, {"Skybox", 0}, {"DepthOnly", 1}};
    return n;
}

GLOMPER_REGISTER_COMPONENT(Camera, [](auto& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
});

GLOMPER_REGISTER_COMPONENT(SpriteCamera, [](auto& t) {
    t.Field("nativeHeight", &SpriteCamera::nativeHeight)
        .Field("pixelsPerUnit", &SpriteCamera::pixelsPerUnit)
        .Field("keepWidthAspect", &SpriteCamera::keepWidthAspect);
});

Camera::Camera() {
    Cameras().push_back(this);
}
Camera::~Camera() {
    std::erase(Cameras(), this);
}

// The order allCameras() gives (by depth, then by creation) without building and sorting it: the game
// asks for the main camera several times a frame.
Camera* Camera::main() {
    Camera *first = nullptr, *tagged = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        // Strictly less, so on equal depth the camera created earlier stays, matching the stable
        // sort in allCameras.
        if (!first || c->depth < first->depth) first = c;
        if ((!tagged || c->depth < tagged->depth) && c->gameObject().tag() == "MainCamera") tagged = c;
    }
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (c->IsAlive() && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::aspect() const {
    if (targetTexture && targetTexture->height() > 0)
        return static_cast<float>(targetTexture->width()) / static_cast<float>(targetTexture->height());
    return Screen::aspect();
}

Rect Camera::WorldRect() const {
    Vec2 c = transform().position().xy();
    float h = orthographicSize, w = orthographicSize * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Rect Camera::SafeWorldRect() const {
    const Rect r = WorldRect();
    const Screen::Insets in = Screen::safeInsets();
    const float kx = r.width / static_cast<float>(Screen::width()),
                ky = r.height / static_cast<float>(Screen::height());
    // Insets are pixels, scaled to world units first. With 10 units over 1000 pixels, a bottom
    // inset of 50 raises y by 0.5 and takes 0.5 off the height.
    return {r.x + static_cast<float>(in.left) * kx, r.y + static_cast<float>(in.bottom) * ky,
            r.width - static_cast<float>(in.left + in.right) * kx,
            r.height - static_cast<float>(in.top + in.bottom) * ky};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 s) const {
    Rect r = WorldRect();
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // Screen y runs down and world y up, hence the flip: s.y = 0 gives the top edge, r.y +
    // r.height.
    return {r.x + s.x / sw * r.width, r.y + (1.0f - s.y / sh) * r.height};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
    Rect r = WorldRect();
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    return {(w.x - r.x) / r.width * sw, (1.0f - (w.y - r.y) / r.height) * sh};
}

void Camera::ViewProjection(float m[16]) const {
    Rect r = WorldRect();
    std::fill(m, m + 16, 0.0f);
    m[0] = 2.0f / r.width;
    m[5] = 2.0f / r.height;
    m[10] = 1.0f;
    // Moves the rectangle's centre to 0, so its edges land on -1 and 1. For x = 2 and width 16,
    // m[0] is 0.125 and m[12] is -1.25: 2 maps to -1 and 18 to 1.
    m[12] = -(2 * r.x + r.width) / r.width;
    m[13] = -(2 * r.y + r.height) / r.height;
    m[15] = 1.0f;
}

namespace {
void Size(Camera& cam, int nativeHeight, float pixelsPerUnit, float keepWidthAspect) {
    if (pixelsPerUnit <= 0 || nativeHeight <= 0) return;
    float size = static_cast<float>(nativeHeight) / pixelsPerUnit * 0.5f;
    // With size 5, keepWidthAspect 1.6 and an aspect of 0.8, the size doubles to 10, and the
    // visible width stays 2 * 10 * 0.8 = 16 units.
    if (const float a = cam.aspect(); keepWidthAspect > 0 && a > 0 && a < keepWidthAspect)
        size *= keepWidthAspect / a;
    cam.orthographicSize = size;
}
}  // namespace

void SpriteCamera::Awake() {
    Apply();
}
void SpriteCamera::LateUpdate() {
    Apply();
}

void SpriteCamera::FindAndApply() {
    camera_ = GetComponent<Camera>();
    if (Camera* cam = camera_.get()) Size(*cam, nativeHeight, pixelsPerUnit, keepWidthAspect);
}

void SpriteCamera::Apply() {
    Camera* cam = camera_.get();
    // Searches again while no live camera is held, so one added later is picked up by the next
    // LateUpdate.
    if (!cam || !cam->IsAlive()) return FindAndApply();
    Size(*cam, nativeHeight, pixelsPerUnit, keepWidthAspect);
}

}  // namespace engine
