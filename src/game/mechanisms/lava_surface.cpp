/*
 * Measures the surface line once in Start, in world space, then compares the ball's height with it
 * every frame. A splash fires on the frame the ball goes from above to below within the span, with
 * wasAbove_ carrying the previous side between frames. The material is shared by the surfaces, so
 * a value set through one shows on the others.
 */
#include "game/mechanisms/lava_surface.h"

#include <algorithm>

#include "game/core/level_effects.h"
#include "game/mechanisms/mechanism_sounds.h"
#include "platform/log/log.h"
#include "platform/render/polygon_fill.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace Tovelk::Game::Model {

engine::MaterialPtr LavaSurface::SharedMaterial() {
    // Held by the surfaces while a scene has any, so every pool of a level draws in one batch.
    static std::weak_ptr<engine::Material> shared;
    // The weak pointer does not keep the material alive: once the last holder lets go, lock
    // returns null and the next call builds a new one.
    engine::MaterialPtr m = shared.lock();
    if (!m) {
        m = engine::Material::Create("Level/Lava");
        m->SetMainTexture(engine::Texture::White());
        shared = m;
    }
    return m;
}

void LavaSurface::Start() {
    ball_ = engine::SceneObject::FindWithTag("Player");
    auto* fill = GetComponent<engine::PolygonFill>();
    if (!fill) {
        engine::Log::Warnf("{}: LavaSurface needs a PolygonFill on its object", gameObject().name());
        return;
    }
    material_ = SharedMaterial();
    material_->SetFloat("_GlowHeight", glowHeight);
    time_ = material_->FloatInput("_Time");
    fill->SetMaterial(material_);
    // The resting surface is the fill's local y = 0; the glow above it is part of the same outline.
    const std::vector<engine::Vec2>& outline = fill->outline();
    if (outline.empty()) return;
    float lo = outline.front().x, hi = lo;
    for (engine::Vec2 p : outline) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    engine::Transform& t = transform();
    // For an outline from x -3 to 3 on an unrotated, unscaled object at (10, 2), the span is 7 to
    // 13 and the surface height is 2.
    x0_ = t.TransformPoint({lo, 0}).x;
    x1_ = t.TransformPoint({hi, 0}).x;
    surfaceY_ = t.TransformPoint({0, 0}).y;
    // Taking the side from the ball's real position keeps a ball that starts below the surface
    // from splashing on the first frame.
    if (engine::SceneObject* ball = ball_.get()) wasAbove_ = ball->transform().position().y >= surfaceY_;
}

void LavaSurface::Update() {
    if (material_) material_->SetFloat(time_, static_cast<float>(engine::Time::time()));
    engine::SceneObject* ball = ball_.get();
    if (!ball) return;
    const engine::Vec3 p = ball->transform().position();
    const bool above = p.y >= surfaceY_;
    if (wasAbove_ && !above && p.x >= x0_ && p.x <= x1_) {
        ++splashes_;
        Glomper::Game::Manager::LevelEffects::Get()->LavaSplash({p.x, surfaceY_});
        Glomper::Game::Manager::LevelEffects::Shake(0.15f, 0.3f);
        PlayMechanismOneShot(&Glomper::Game::Manager::SoundPool::splash);
        PlayMechanismOneShot(&Glomper::Game::Manager::SoundPool::fire);
    }
    // Stored outside the span too, so a ball that drops beside the pool and then drifts under it
    // makes no splash.
    wasAbove_ = above;
}

GLOMPER_REGISTER_COMPONENT(LavaSurface, [](auto& t) { t.Field("glowHeight", &LavaSurface::glowHeight); });

}  // namespace Tovelk::Game::Model
