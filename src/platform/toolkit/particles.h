#pragma once
// A small particle emitter for effects (dust, pops, bursts). Particles are quads of one atlas sprite
// emitted with the sprites, so every particle of a layer shares the sprites' batch: no draw call of
// their own. Bursts draw from the emitter's own generator, never from the game's, so effects cannot
// shift the numbers a replay depends on; nothing here touches the physics.
//
//   auto* fx = object->AddComponent<ParticleEmitter>();
//   fx->SetSprite(collection, "white");
//   fx->Burst({.at = {x, y}, .count = 12, .speedMin = 2, .speedMax = 5, .color = {1, 1, 1, 1}});
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/toolkit/collection.h"

namespace engine {

struct ParticleBurst {
    Vec2 at;
    int count = 8;
    float direction = 90;              // degrees, 0 = +x
    float spread = 360;                // degrees across which directions are spread, centred on `direction`
    float speedMin = 1, speedMax = 3;  // world units per second
    float lifeMin = 0.4f, lifeMax = 0.7f;  // seconds
    float sizeStart = 0.2f, sizeEnd = 0;   // world units across
    float gravity = -9.8f;                 // world units per second squared along y
    float drag = 0;                        // share of the speed lost per second
    float jitter = 0;                      // starting points spread this far around `at`
    Color color = Color::White();
    Color colorEnd{1, 1, 1, 0};  // multiplied in over the life, so alpha fades to its `a`
};

class ParticleEmitter : public Renderable {
    GLOMPER_COMPONENT(ParticleEmitter)
  public:
    // Scene data: the sprite every particle shows ("white" of a collection is a plain square).
    std::string collection;
    std::string sprite;
    bool unscaledTime = false;  // keep moving while the game's time scale is 0 (effects over a panel)
    int maxParticles = 512;     // a burst past this drops its oldest particles
    int seed = 0x6a09e667;

    void SetSprite(SpriteCollectionPtr c, const std::string& name);
    void Burst(const ParticleBurst& b);
    void Clear() { live_.clear(); }
    // Moves every particle on by `dt` seconds and drops the expired; Update does this with the frame time.
    void Advance(float dt);
    std::size_t liveCount() const { return live_.size(); }

    void Update() override;
    void Emit(DrawList& out) override;
    bool MayShow(const Rect& view) const override;
    bool visible() const override { return isActiveAndEnabled() && !live_.empty(); }
    int spriteCount() const override { return static_cast<int>(live_.size()); }

  private:
    struct Particle {
        Vec2 p, v;
        float age = 0, life = 1, size0 = 0, size1 = 0, gravity = 0, drag = 0;
        Color c0, c1;
    };
    float Uniform(float lo, float hi);
    bool Resolve();
    std::vector<Particle> live_;
    std::minstd_rand rng_{0x6a09e667u};
    bool seeded_ = false;
    SpriteCollectionPtr collection_;
    const SpriteDefinition* def_ = nullptr;
};

}  // namespace engine
