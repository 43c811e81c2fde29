/*
 * Turns moments of play into particle bursts, short scale tweens on a drawn look, and camera
 * shakes. The burst methods feed the one emitter that Awake adds to this component's object, so
 * they need a woken instance; the look and shake methods are static and work without one. Squash,
 * Flatten and ResetLook all write the same lookScale, so each first cancels the tween running on
 * that look and the latest call wins. Shake goes through the player's switch, then the main
 * camera, then its scrolling component, and stops quietly where one of them says no or is absent.
 */
#include "game/core/level_effects.h"

#include "game/camera/camera_scrolling.h"
#include "game/core/player_settings.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/skeleton/armature.h"
#include "platform/toolkit/particles.h"
#include "platform/tween/tween.h"

namespace Tovelk::Glomper::Game::Manager {

using engine::Color;
using engine::ParticleBurst;
using engine::Vec2;

namespace {
// The ball's teal and the stars' gold, as the art draws them.
constexpr Color kTeal{0.16f, 0.71f, 0.69f, 1};
constexpr Color kGold{1.0f, 0.83f, 0.25f, 1};
constexpr Color kDust{0.86f, 0.80f, 0.68f, 0.9f};
constexpr Color kMolten{1.0f, 0.55f, 0.12f, 1};
constexpr Color kSpark{1.0f, 0.88f, 0.45f, 1};
// Alpha 0 makes this an end colour only: molten drops fade out while they darken towards it.
constexpr Color kCinder{0.45f, 0.08f, 0.04f, 0.0f};
}  // namespace

// The new component is not stored here. Awake registers it, and later calls then find it through
// _instance.
LevelEffects* LevelEffects::Get() {
    if (_instance) return _instance;
    engine::SceneObject* o = engine::SceneObject::Create("LevelEffects");
    return o->AddComponent<LevelEffects>();
}

// The first component to wake keeps the instance slot. A second one still gets its own emitter but
// is not reachable through Get.
void LevelEffects::Awake() {
    if (!_instance) _instance = this;
    emitter_ = gameObject().AddComponent<engine::ParticleEmitter>();
    emitter_->collection = "CommonCollection";
    emitter_->sprite = "particle";
    // Bursts over the complete panel keep moving while the game's time is stopped.
    emitter_->unscaledTime = true;
    emitter_->SetSortingLayer("Effect", 0);
}

// The comparison keeps a duplicate's destruction from clearing the pointer to the registered one.
// Once the registered one goes, the next Get builds a fresh object.
void LevelEffects::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// Strength sets both the particle count and the top speed; zero or less emits nothing, and values
// above 1 are not clamped.
void LevelEffects::Dust(Vec2 feet, float strength) {
    if (strength <= 0) return;
    // The cast drops the fraction: strength 0.5 gives 3 + 3 = 6 particles a side, strength 1 gives
    // 10, so 20 in all.
    const int n = 3 + static_cast<int>(strength * 7);
    // Directions are in degrees, so 0 and 180 send two equal fans to opposite sides of the feet.
    for (float side : {0.0f, 180.0f})
        emitter_->Burst({.at = feet,
                         .count = n,
                         .direction = side,
                         .spread = 50,
                         .speedMin = 0.6f,
                         .speedMax = 0.8f + 1.8f * strength,
                         .lifeMin = 0.25f,
                         .lifeMax = 0.5f,
                         .sizeStart = 0.16f,
                         .sizeEnd = 0.04f,
                         .gravity = 1.5f,
                         .drag = 3,
                         .jitter = 0.08f,
                         .color = kDust});
}

// Two layers start from the same point: large teal drops that fall, then a smaller white flash.
void LevelEffects::DeathPop(Vec2 at) {
    emitter_->Burst({.at = at,
                     .count = 26,
                     .speedMin = 2.5f,
                     .speedMax = 6,
                     .lifeMin = 0.5f,
                     .lifeMax = 0.9f,
                     .sizeStart = 0.26f,
                     .sizeEnd = 0.05f,
                     .gravity = -12,
                     .drag = 1.2f,
                     .jitter = 0.2f,
                     .color = kTeal});
    // With no gravity the white flecks spread evenly instead of falling. Their longest life, 0.5,
    // equals the shortest of the teal drops, so the flash is over before the drops thin out.
    emitter_->Burst({.at = at,
                     .count = 10,
                     .speedMin = 1.5f,
                     .speedMax = 3.5f,
                     .lifeMin = 0.3f,
                     .lifeMax = 0.5f,
                     .sizeStart = 0.18f,
                     .sizeEnd = 0,
                     .gravity = 0,
                     .drag = 2,
                     .color = Color::White()});
}

// The size runs down to 0, so the particles shrink away and need no fading end colour.
void LevelEffects::StarBurst(Vec2 at) {
    emitter_->Burst({.at = at,
                     .count = 16,
                     .speedMin = 1.8f,
                     .speedMax = 3.6f,
                     .lifeMin = 0.35f,
                     .lifeMax = 0.6f,
                     .sizeStart = 0.2f,
                     .sizeEnd = 0,
                     .gravity = -2,
                     .drag = 2.5f,
                     .color = kGold});
}

void LevelEffects::WinBurst(Vec2 at) {
    const Color confetti[] = {kGold, kTeal, {0.96f, 0.42f, 0.55f, 1}, Color::White()};
    // A burst takes one starting colour, hence one burst per entry: 4 colours of 12 pieces make
    // 48. Adding a colour to the array adds 12 more.
    for (const Color& c : confetti)
        emitter_->Burst({.at = at,
                         .count = 12,
                         .direction = 90,
                         .spread = 110,
                         .speedMin = 3.5f,
                         .speedMax = 7.5f,
                         .lifeMin = 0.9f,
                         .lifeMax = 1.5f,
                         .sizeStart = 0.22f,
                         .sizeEnd = 0.12f,
                         .gravity = -7,
                         .drag = 1.4f,
                         .jitter = 0.15f,
                         .color = c,
                         .colorEnd = {1, 1, 1, 0.2f}});
}

void LevelEffects::LavaSplash(Vec2 at) {
    emitter_->Burst({.at = at,
                     .count = 28,
                     .direction = 90,
                     .spread = 70,
                     .speedMin = 2.5f,
                     .speedMax = 6.5f,
                     .lifeMin = 0.5f,
                     .lifeMax = 0.9f,
                     .sizeStart = 0.24f,
                     .sizeEnd = 0.08f,
                     .gravity = -14,
                     .drag = 0.8f,
                     .jitter = 0.3f,
                     .color = kMolten,
                     .colorEnd = kCinder});
    // Gravity is positive here and negative for the drops above, so the sparks drift upwards while
    // the drops fall back. They also live longer, up to 1.4 against 0.9, and outlast the splash.
    emitter_->Burst({.at = at,
                     .count = 12,
                     .direction = 90,
                     .spread = 40,
                     .speedMin = 0.6f,
                     .speedMax = 1.6f,
                     .lifeMin = 0.8f,
                     .lifeMax = 1.4f,
                     .sizeStart = 0.12f,
                     .sizeEnd = 0,
                     .gravity = 1.2f,
                     .drag = 1.5f,
                     .jitter = 0.5f,
                     .color = kSpark});
}

// Only two particles come from a call, so a visible trail depends on the moving fire calling this
// repeatedly.
void LevelEffects::Embers(Vec2 at) {
    emitter_->Burst({.at = at,
                     .count = 2,
                     .direction = 90,
                     .spread = 90,
                     .speedMin = 0.2f,
                     .speedMax = 0.7f,
                     .lifeMin = 0.4f,
                     .lifeMax = 0.8f,
                     .sizeStart = 0.16f,
                     .sizeEnd = 0,
                     .gravity = 0.8f,
                     .drag = 2,
                     .jitter = 0.12f,
                     .color = kSpark,
                     .colorEnd = {1.0f, 0.35f, 0.08f, 0}});
}

void LevelEffects::Squash(engine::Armature* look, Vec2 scale, float seconds) {
    if (!look) return;
    // A tween left running would overwrite the new scale on its next update.
    engine::Tweens::Cancel(look);
    // Shows the squashed shape at once, before the first tween update. At t = 0 the wobble is 1,
    // which gives this same scale, so there is no jump.
    look->lookScale = scale;
    engine::Tweens::Value(look, 0, 1, seconds)
        .SetEase(engine::Ease::OutQuad)
        .OnUpdate([look, scale](float t) {
            // A spring's overshoot: past rest once, then settling.
            const float wobble = (1 - t) * std::cos(t * 7.0f);
            // For scale.x = 1.3 the width starts at 1.3, passes rest near t = 0.22, is about 0.83
            // at t = 0.45, and returns through rest near t = 0.67. The factor (1 - t) then brings
            // it to 1.
            look->lookScale = {1 + (scale.x - 1) * wobble, 1 + (scale.y - 1) * wobble};
        })
        .OnComplete([look] {
            // Sets rest exactly, whatever value the last update left.
            look->lookScale = {1, 1};
        });
}

// There is no completion step, so the final scale stays until Squash, ResetLook or another Flatten
// replaces it.
void LevelEffects::Flatten(engine::Armature* look, Vec2 scale, float seconds) {
    if (!look) return;
    engine::Tweens::Cancel(look);
    // Read after the cancel, so a squash interrupted halfway continues from the shape on screen
    // instead of snapping to rest first.
    const Vec2 from = look->lookScale;
    engine::Tweens::Value(look, 0, 1, seconds)
        .SetEase(engine::Ease::OutQuad)
        .OnUpdate([look, from, scale](float t) {
            // Plain interpolation: from 1.2 to 1.6, t = 0.5 gives 1.4.
            look->lookScale = {from.x + (scale.x - from.x) * t, from.y + (scale.y - from.y) * t};
        });
}

// The cancel has to come with the reset, or a running tween would bring the old shape back.
void LevelEffects::ResetLook(engine::Armature* look) {
    if (!look) return;
    engine::Tweens::Cancel(look);
    look->lookScale = {1, 1};
}

bool LevelEffects::ShakeEnabled() {
    return PlayerSettings::ScreenShake();
}

// The setting is read on each call, so switching it off takes effect from the next shake. A main
// camera without CameraScrolling does not shake.
void LevelEffects::Shake(float amount, float seconds) {
    if (!ShakeEnabled()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    if (auto* follow = cam->gameObject().GetComponent<Tovelk::Game::Camera::CameraScrolling>())
        follow->Shake(amount, seconds);
}

GLOMPER_REGISTER_COMPONENT(LevelEffects, [](auto&) {});

}  // namespace Tovelk::Glomper::Game::Manager
