#pragma once
// The feel of a level's moments: dust when the ball lands or jumps, a pop when it dies, bursts for a
// star and the goal, squash and stretch of the ball's drawn look and a short camera shake. Effects only:
// nothing here moves a body or draws from the game's random numbers, so replays play as recorded.
// One per level scene, made on first use.
#include "platform/math/vec.h"
#include "platform/scene/registry.h"

namespace engine {
class Armature;
class ParticleEmitter;
}  // namespace engine

namespace Tovelk::Glomper::Game::Manager {

class LevelEffects : public engine::Component {
    GLOMPER_COMPONENT(LevelEffects)
  public:
    // The level's effects, made with their object on first use.
    static LevelEffects* Get();
    static LevelEffects* Instance() { return _instance; }

    // Dust kicked up under the ball at `feet`; `strength` 0..1 scales it (a soft landing, a hard one).
    void Dust(engine::Vec2 feet, float strength);
    void DeathPop(engine::Vec2 at);
    void StarBurst(engine::Vec2 at);
    void WinBurst(engine::Vec2 at);
    // Molten drops thrown up where the ball broke a lava surface, and sparks rising from it.
    void LavaSplash(engine::Vec2 at);
    // A few embers left behind a moving fire.
    void Embers(engine::Vec2 at);
    // Squashes or stretches a look to `scale` and springs it back to rest over `seconds`.
    static void Squash(engine::Armature* look, engine::Vec2 scale, float seconds);
    // Squashes a look to `scale` and holds it (a splat).
    static void Flatten(engine::Armature* look, engine::Vec2 scale, float seconds);
    // Back to the rest shape at once (a restart).
    static void ResetLook(engine::Armature* look);
    // The main camera's shake, when the player has not switched screen shake off.
    static void Shake(float amount, float seconds);
    static bool ShakeEnabled();

    engine::ParticleEmitter* emitter() const { return emitter_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline LevelEffects* _instance = nullptr;
    engine::ParticleEmitter* emitter_ = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Manager
