#pragma once
// A physics body for a scene object. The body is created at the component's start or at the first read of
// PhysicsBody(), whichever comes first, from the component's settings and every active shape component on
// the object and its descendants. The object follows its body after every step.
#include <box2d/box2d.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/physics/body_data.h"
#include "platform/scene/registry.h"

namespace engine {

enum class BodyType { Static = 0, Kinematic = 1, Dynamic = 2 };
template <>
struct EnumNames<BodyType> {
    static const std::vector<std::pair<const char*, int>>& Get() {
        static const std::vector<std::pair<const char*, int>> v = {
            {"static", 0}, {"kinematic", 1}, {"dynamic", 2}, {"Static", 0}, {"Kinematic", 1}, {"Dynamic", 2}};
        return v;
    }
};

class PhysicsWorld;

class PhysicsBodyComponent : public Component {
    GLOMPER_COMPONENT(PhysicsBodyComponent)
  public:
    BodyType Type = BodyType::Dynamic;
    bool isSensor = false;  // every fixture of the body only detects contacts
    bool isBullet = false;  // continuous collision against moving bodies
    float linearDamping = 0;
    float angularDamping = 0;
    float gravityScale = 1;
    bool fixedRotation = false;

    ~PhysicsBodyComponent() override;

    // The body, created now if it does not exist yet. Null only while the world is locked (inside a contact
    // callback); the body is then made right after the step.
    b2Body* PhysicsBody();
    // The body if it exists, without creating it.
    b2Body* ExistingBody() const { return body; }
    bool Initialized() const { return initialized; }

    // Moves the object to its body's pose (the frame loop does this after each step). Most bodies in a
    // level have not moved, so the test for that is inline.
    void FollowBody() {
        if (body && !InSync()) Sync();
    }

    void Start() override { PhysicsBody(); }
    void OnDestroy() override;

    // World use: the world went away with its bodies.
    void DetachFromWorld();

  protected:
    b2Body* body = nullptr;
    bool initialized = false;

  private:
    // Neither the body nor the object's local pose changed since the last Sync (float ==, so a NaN never
    // matches). Runs for every body after every step, so the seven compares are done as three vector ones.
    bool InSync() const {
        const b2Transform& xf = body->GetTransform();
        const Transform::LocalPose& local = transform().localPose();
#if defined(__SSE2__)
        static_assert(sizeof(Transform::LocalPose) == 4 * sizeof(float) &&
                      sizeof(b2Vec2) == 2 * sizeof(float));
        __m128 differs =
            _mm_cmpneq_ps(_mm_loadu_ps(&local.position.x), _mm_loadu_ps(&syncedLocal_.position.x));
        const __m128 zero = _mm_setzero_ps();
        differs = _mm_or_ps(differs,
                            _mm_cmpneq_ps(_mm_loadl_pi(zero, reinterpret_cast<const __m64*>(&xf.p)),
                                          _mm_loadl_pi(zero, reinterpret_cast<const __m64*>(&syncedPos_))));
        differs = _mm_or_ps(differs, _mm_cmpneq_ss(_mm_set_ss(body->GetAngle()), _mm_set_ss(syncedAngle_)));
        return _mm_movemask_ps(differs) == 0;
#else
        return xf.p.x == syncedPos_.x && xf.p.y == syncedPos_.y && body->GetAngle() == syncedAngle_ &&
               local.position == syncedLocal_.position && local.rotation == syncedLocal_.rotation;
#endif
    }
    void Sync();
    void CreateBody();
    Ref<PhysicsWorld> world_;
    b2Vec2 syncedPos_{1e30f, 1e30f};
    float syncedAngle_ = 1e30f;
    Transform::LocalPose syncedLocal_{};
};

// Body helpers the game uses: all fixtures become sensors (or not).
void SetBodySensor(b2Body* body, bool sensor);
// Folds an angle in degrees from 0..360 into (-180, 180]: values above 180 lose 360.
inline float FoldDegrees(float d) {
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace engine
