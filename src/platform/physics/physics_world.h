#pragma once
// The physics world of a scene: a component that owns the Box2D world and steps it from the frame loop in
// fixed 1/60 s steps (after the components' FixedUpdate), unless its stop switch is on. Bodies, fixtures and
// joints are made through it so that our per-object data, gear dependencies and the locked-world rules are
// looked after in one place.
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/app/engine.h"
#include "platform/physics/body_data.h"
#include "platform/scene/registry.h"

namespace engine {

class BuoyancyController;
class PhysicsBodyComponent;
class JointComponent;

struct RayCastHit {
    b2Fixture* fixture = nullptr;
    Vec2 point, normal;
    float fraction = 1;
    explicit operator bool() const { return fixture != nullptr; }
};

class PhysicsWorld : public Component {
    GLOMPER_COMPONENT(PhysicsWorld)
  public:
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool stopped = false;  // the stop switch: a stopped world is not stepped at all

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the active scene (the last one woken that is still alive); null when there is none.
    static PhysicsWorld* Current();
    // Current(), or a new "PhysicsWorld" object with default settings when the scene has none.
    static PhysicsWorld& Ensure();

    b2World* world();  // created on first use
    bool IsLocked() const { return world_ && world_->IsLocked(); }
    bool IsStopped() const { return stopped; }
    void SetStopped(bool s) { stopped = s; }

    // One step of `dt` seconds: buoyancy, the Box2D step, work queued during it, objects follow bodies.
    // The frame loop calls this; tests and tools may too. Does nothing while stopped.
    void Step(float dt);
    // Runs `fn` now, or after the current step when the world is locked (inside contact callbacks).
    void Defer(std::function<void()> fn);

    // The closest fixture on the segment from `from` to `to` (sensors included unless skipSensors).
    RayCastHit RayCastClosest(Vec2 from, Vec2 to, bool skipSensors = false);
    // Box2D's ray cast with a lambda: return -1 to ignore the fixture, 0 to stop, fraction to clip, 1 to go
    // on.
    void RayCast(Vec2 from, Vec2 to,
                 std::function<float(b2Fixture*, b2Vec2 point, b2Vec2 normal, float fraction)> fn);
    b2Contact* GetContactList() { return world()->GetContactList(); }
    int GetContactCount() { return world()->GetContactCount(); }
    b2Joint* GetJointList() { return world()->GetJointList(); }
    // A static body without fixtures at the origin: the other end of joints with no ComponentA.
    b2Body* GroundBody();

    void AddController(BuoyancyController* c);
    void RemoveController(BuoyancyController* c);

    // Our layer's creation and removal (game code normally goes through the components).
    // CreateBody returns null while the world is locked; DestroyBody is then queued until after the step.
    b2Body* CreateBody(const b2BodyDef& def, PhysicsBodyComponent* owner);
    void DestroyBody(b2Body* body);
    b2Fixture* CreateFixture(b2Body* body, const b2FixtureDef& def, ShapeComponent* owner, std::string tag);
    b2Joint* CreateJoint(const b2JointDef& def, JointComponent* owner);
    // Removes a joint and, first, every gear joint that couples it.
    void DestroyJoint(b2Joint* joint);

    void Awake() override;
    void OnDestroy() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

    // Engine use: body components register so that their objects follow their bodies after each step.
    void RegisterBody(PhysicsBodyComponent* b);
    void UnregisterBody(PhysicsBodyComponent* b);
    void RegisterJoint(JointComponent* j);
    void UnregisterJoint(JointComponent* j);
    int stepCount() const { return stepCount_; }
    // Microseconds spent inside Box2D's own step (contact callbacks included) in every world of the
    // process, counted only while the engine times its frames: the benchmarks' baseline within a real
    // frame. One total, so a frame that changes scene (and world) still reads its step.
    static double BoxStepMicros() { return boxStepMicros_; }

  private:
    class Listener;
    class Stepper;
    void Teardown();
    void FollowAll();
    void DestroyGearsUsing(b2Joint* joint, b2Body* body);
    void FreeBodyData(b2Body* b);
    void ForgetJoint(b2Joint* j);  // Box2D removed it (with a body): tell its component, free its data

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Stepper> stepper_;
    b2Body* ground_ = nullptr;
    std::vector<PhysicsBodyComponent*> bodies_;
    std::vector<JointComponent*> joints_;
    std::vector<BuoyancyController*> controllers_;
    std::vector<std::function<void()>> deferred_;
    std::vector<b2Body*> doomed_;             // removals queued during the step
    std::unordered_set<b2Contact*> refused_;  // contacts a collision handler disabled
    int stepCount_ = 0;
    static inline double boxStepMicros_ = 0;
    // Engine::frameSerial() of the frame of the last step (0: none yet; frames count from 1).
    unsigned long long stepFrame_ = 0;
};

}  // namespace engine
