/*
 * Simulates short-lived particles and draws each as a quad of one sprite. Burst appends to
 * `live_`, Update ages and moves what is there through Advance, and Emit interpolates size and
 * colour from each particle's age. The sprite is looked up by name when first needed for drawing,
 * so bursts may come before the collection is loaded.
 */
#include "platform/toolkit/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

namespace engine {

GLOMPER_REGISTER_COMPONENT(ParticleEmitter, [](auto& t) {
    t.template Base<Renderable>()
        .Field("collection", &ParticleEmitter::collection)
        .Field("sprite", &ParticleEmitter::sprite)
        .Field("unscaledTime", &ParticleEmitter::unscaledTime)
        .Field("maxParticles", &ParticleEmitter::maxParticles)
        .Field("seed", &ParticleEmitter::seed);
});

void ParticleEmitter::SetSprite(SpriteCollectionPtr c, const std::string& name) {
    collection_ = std::move(c);
    collection = collection_ ? collection_->name : "";
    sprite = name;
    def_ = collection_ ? collection_->Find(name) : nullptr;
}

bool ParticleEmitter::Resolve() {
    if (def_) return true;
    // Loaded as a sprite of the same collection would be (shared while any holds it).
    if (!collection_ && !collection.empty())
        collection_ = ResourceStore::LoadCollection("Collection/" + collection);
    if (collection_) def_ = collection_->Find(sprite);
    return def_ != nullptr;
}

float ParticleEmitter::Uniform(float lo, float hi) {
    // Seeding waits for the first draw so that a `seed` set from scene data after construction
    // counts. Changing `seed` later has no effect.
    if (!seeded_) {
        rng_.seed(static_cast<std::uint32_t>(seed));
        seeded_ = true;
    }
    // minstd draws are 1 .. 2^31 - 2; spread them over [0, 1).
    const float u = static_cast<float>(rng_() - 1) / 2147483646.0f;
    return lo + (hi - lo) * u;
}

void ParticleEmitter::Burst(const ParticleBurst& b) {
    if (b.count <= 0 || maxParticles <= 0) return;
    const auto limit = static_cast<std::size_t>(maxParticles);
    for (int i = 0; i < b.count; ++i) {
        Particle q;
        // With direction 90 and spread 360 the angle falls between -90 and 270 degrees, then is
        // turned into radians.
        const float angle = (b.direction + Uniform(-0.5f, 0.5f) * b.spread) * 0.01745329f;
        const float speed = Uniform(b.speedMin, b.speedMax);
        q.p = {b.at.x + Uniform(-b.jitter, b.jitter), b.at.y + Uniform(-b.jitter, b.jitter)};
        q.v = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the life above zero, because Emit divides the age by it.
        q.life = std::max(0.01f, Uniform(b.lifeMin, b.lifeMax));
        q.size0 = b.sizeStart * Uniform(0.7f, 1.3f);
        q.size1 = b.sizeEnd;
        q.gravity = b.gravity;
        q.drag = b.drag;
        q.c0 = b.color;
        q.c1 = b.colorEnd;
        // Particles stay in order of birth, so the front is the oldest. A burst of 600 with a
        // limit of 512 keeps only its own last 512.
        if (live_.size() >= limit) live_.erase(live_.begin());
        live_.push_back(q);
    }
}

void ParticleEmitter::Advance(float dt) {
    if (dt <= 0 || live_.empty()) return;
    for (Particle& q : live_) {
        q.age += dt;
        q.v.y += q.gravity * dt;
        // Without the clamp a large step would reverse the motion: drag 5 over 0.25 s gives -0.25,
        // which becomes 0.
        const float keep = std::max(0.0f, 1 - q.drag * dt);
        q.v = q.v * keep;
        q.p = q.p + q.v * dt;
    }
    std::erase_if(live_, [](const Particle& q) { return q.age >= q.life; });
}

void ParticleEmitter::Update() {
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

bool ParticleEmitter::MayShow(const Rect& view) const {
    for (const Particle& q : live_) {
        // The full size serves as the reach although Emit draws only half of it to each side, so
        // the test errs towards showing.
        const float r = std::max(q.size0, q.size1);
        if (q.p.x + r >= view.x && q.p.x - r <= view.x + view.width && q.p.y + r >= view.y &&
            q.p.y - r <= view.y + view.height)
            return true;
    }
    return false;
}

void ParticleEmitter::Emit(DrawList& out) {
    if (live_.empty() || !Resolve()) return;
    const SpriteDefinition& d = *def_;
    const DrawState s = BaseState(collection_->PageTexture(d.page));
    for (const Particle& q : live_) {
        const float t = std::clamp(q.age / q.life, 0.0f, 1.0f);
        const float h = 0.5f * (q.size0 + (q.size1 - q.size0) * t);
        if (h <= 0) continue;
        // The end colour is a factor, not a target: a = 0.8, b = 0.5 at t = 0.5 gives 0.8 * 0.75 =
        // 0.6.
        auto mix = [t](float a, float b) { return a * (1 - t + b * t); };
        const std::uint32_t rgba =
            PackColor({mix(q.c0.r, q.c1.r), mix(q.c0.g, q.c1.g), mix(q.c0.b, q.c1.b), mix(q.c0.a, q.c1.a)});
        // Quads outside the camera's view are dropped by the draw list as they are added.
        out.AddQuad(s, {q.p.x - h, q.p.y - h, d.u0, d.v0, rgba}, {q.p.x - h, q.p.y + h, d.u0, d.v1, rgba},
                    {q.p.x + h, q.p.y - h, d.u1, d.v0, rgba}, {q.p.x + h, q.p.y + h, d.u1, d.v1, rgba});
    }
}

}  // namespace engine
