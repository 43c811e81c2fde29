/*
 * Turns joint settings on scene objects into Box2D joints. For most types InitJoint looks up the
 * two body components, Bodies turns them into Box2D bodies, and the filled definition goes through
 * Create to Keep. The base class holds what they share: the cached body components, the current
 * joint pointer and the world, which Create sets and Destroy needs. Gears take another path, a
 * routine that waits until two other components have built their joints.
 */
#include "platform/physics/joint_components.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/math/vec.h"

namespace engine {
namespace {
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// Has an effect only when OnDestroy did not run, since that clears world_.
JointComponent::~JointComponent() {
    if (PhysicsWorld* w = world_.get()) w->UnregisterJoint(this);
}

// Builds no joint: it only refreshes the body components, which Bodies relies on, so derived
// versions call it first.
void JointComponent::InitJoint() {
    GetBodyComponent();
}

void JointComponent::RemoveJoint() {
    baseJoint = nullptr;
}

void JointComponent::GetBodyComponent() {
    // A body component replaced by a restart is gone (or going): look again.
    if (_BodyA && !_BodyA->IsAlive()) _BodyA = nullptr;
    if (_BodyB && !_BodyB->IsAlive()) _BodyB = nullptr;
    // A living cached component is kept; a missing one is looked up on each call, so a body
    // component added later is found by the next InitJoint.
    if (!_BodyA && ComponentA) _BodyA = ComponentA->GetComponent<PhysicsBodyComponent>();
    if (!_BodyB && ComponentB) _BodyB = ComponentB->GetComponent<PhysicsBodyComponent>();
}

void JointComponent::OnDestroy() {
    // Must come before world_ is cleared, because Destroy does nothing without a world.
    RemoveJoint();
    if (PhysicsWorld* w = world_.get()) w->UnregisterJoint(this);
    world_ = nullptr;
}

// An empty string means the settings are valid. Two unset components pass here; Bodies reports the
// missing ComponentB when the joint is built.
std::string JointComponent::Validate() const {
    if (ComponentA && ComponentA.get() == ComponentB.get())
        return "ComponentA and ComponentB are the same object";
    return {};
}

void JointComponent::ForgetJoint(b2Joint* j) {
    // The comparison keeps a notice about an old joint from clearing the pointer to its
    // replacement.
    if (baseJoint == j) baseJoint = nullptr;
}

// Needs GetBodyComponent to have run. Callers must go by the return value, since a and b may
// already be set when it returns false.
bool JointComponent::Bodies(b2Body*& a, b2Body*& b, bool groundForMissingA) {
    a = b = nullptr;
    const std::string& who = gameObject().Path();
    if (!_BodyB) {
        Log::Errorf("Physics: joint on '{}': ComponentB has no physics body", who);
        return false;
    }
    // The ground stands in only for an unset ComponentA; one that is set but has no body is an
    // error.
    if (ComponentA) {
        if (!_BodyA) {
            Log::Errorf("Physics: joint on '{}': ComponentA has no physics body", who);
            return false;
        }
        a = _BodyA->PhysicsBody();
    } else if (groundForMissingA) {
        a = PhysicsWorld::Ensure().GroundBody();
    } else {
        Log::Errorf("Physics: joint on '{}': ComponentA is not set", who);
        return false;
    }
    // Reading PhysicsBody() creates the body if needed, so joints do not depend on the bodies
    // having started first.
    b = _BodyB->PhysicsBody();
    // A body can be null while the world is locked; this case returns without a message.
    if (!a || !b) return false;
    if (a == b) {
        Log::Errorf("Physics: joint on '{}' would join a body to itself", who);
        return false;
    }
    return true;
}

b2Joint* JointComponent::Create(const b2JointDef& def) {
    PhysicsWorld& w = PhysicsWorld::Ensure();
    // Set before creation so that OnDestroy can unregister the component even if no joint was
    // made.
    world_ = &w;
    w.RegisterJoint(this);
    b2Joint* j = w.CreateJoint(def, this);
    if (!j) Log::Errorf("Physics: joint on '{}' not built: the world is stepping", gameObject().Path());
    return j;
}

void JointComponent::Destroy(b2Joint* j) {
    if (PhysicsWorld* w = world_.get()) w->DestroyJoint(j);
}

// ---- revolute

void RevoluteJointComponent::InitJoint() {
    JointComponent::InitJoint();
    if (joint) RemoveJoint();  // never two joints from one component
    b2Body *a, *b;
    if (!Bodies(a, b)) return;
    // The anchor is local to ComponentB, but Initialize wants a world point. It also stores the
    // current relative angle as the joint's zero, so the limits count from the pose at creation.
    Vec2 p = ComponentB->transform().TransformPoint(anchor);
    b2RevoluteJointDef d;
    d.Initialize(a, b, ToB2(p));
    d.collideConnected = CollideConnected;
    d.enableLimit = EnableLimit;
    // Box2D works in radians: a limit of 90 becomes about 1.571, and the motor speed goes from
    // degrees to radians per second.
    d.lowerAngle = LowerLimit * kDeg2Rad;
    d.upperAngle = UpperLimit * kDeg2Rad;
    d.enableMotor = EnableMotor;
    d.motorSpeed = MotorSpeed * kDeg2Rad;
    d.maxMotorTorque = MaxMotorTorque;
    Keep(Create(d));
}

void RevoluteJointComponent::SetMaxMotorTorque(float t) {
    // Stored even without a joint, so the next InitJoint uses it; a live joint is changed in
    // place.
    MaxMotorTorque = t;
    if (joint) joint->SetMaxMotorTorque(t);
}

std::string RevoluteJointComponent::Validate() const {
    // Checked even when EnableLimit is off.
    if (LowerLimit > UpperLimit) return "LowerLimit is above UpperLimit";
    if (MaxMotorTorque < 0) return "MaxMotorTorque must be 0 or more";
    return JointComponent::Validate();
}

// ---- prismatic

void PrismaticJointComponent::InitJoint() {
    JointComponent::InitJoint();
    if (joint) RemoveJoint();
    b2Body *a, *b;
    if (!Bodies(a, b)) return;
    Vec2 dir = axis.Normalized();
    // InitJoint tests the axis itself and does not rely on Validate. The previous joint is already
    // removed, so a zero axis leaves the component without one.
    if (dir.SqrLength() == 0) {
        Log::Errorf("Physics: joint on '{}': the axis is zero", gameObject().Path());
        return;
    }
    Vec2 p = ComponentB->transform().TransformPoint(anchor);
    b2PrismaticJointDef d;
    // The axis is passed on as a world direction; unlike the anchor, it is not turned with
    // ComponentB.
    d.Initialize(a, b, ToB2(p), ToB2(dir));
    d.collideConnected = CollideConnected;
    d.enableLimit = EnableLimit;
    // Limits are distances along the axis, measured from the position at creation, so they need no
    // conversion.
    d.lowerTranslation = LowerLimit;
    d.upperTranslation = UpperLimit;
    d.enableMotor = EnableMotor;
    d.motorSpeed = MotorSpeed;
    d.maxMotorForce = maxMotorForce;
    Keep(Create(d));
}

void PrismaticJointComponent::SetMaxMotorForce(float f) {
    maxMotorForce = f;
    if (joint) joint->SetMaxMotorForce(f);
}

std::string PrismaticJointComponent::Validate() const {
    if (LowerLimit > UpperLimit) return "LowerLimit is above UpperLimit";
    // A NaN axis would pass the length test, as NaN never equals 0, hence the separate check for
    // finite values.
    if (!Finite(axis) || axis.SqrLength() == 0) return "the axis must not be zero";
    if (maxMotorForce < 0) return "maxMotorForce must be 0 or more";
    return JointComponent::Validate();
}

// ---- distance

void DistanceJointComponent::InitJoint() {
    JointComponent::InitJoint();
    if (joint) RemoveJoint();
    b2Body *a, *b;
    if (!Bodies(a, b)) return;
    // Without ComponentA the joint hangs from the ground body, and anchorA is read as a world
    // point.
    Vec2 pa = ComponentA ? ComponentA->transform().TransformPoint(anchorA) : anchorA;
    Vec2 pb = ComponentB->transform().TransformPoint(anchorB);
    b2DistanceJointDef d;
    d.Initialize(a, b, ToB2(pa), ToB2(pb));
    // Initialize has set the length to the current distance between the anchors; a positive
    // setting replaces it.
    if (length > 0) d.length = length;
    // Limits left at 0 fall back to the length, and equal limits make a rigid rod. With anchors 3
    // apart and only maxLength set, to 5, the distance may range from 3 to 5.
    d.minLength = minLength > 0 ? minLength : d.length;
    d.maxLength = maxLength > 0 ? maxLength : d.length;
    d.collideConnected = CollideConnected;
    // Converts a frequency in hertz and a damping ratio into Box2D's stiffness and damping, using
    // the masses of both bodies. At 0 no spring is set.
    if (frequency > 0) b2LinearStiffness(d.stiffness, d.damping, frequency, dampingRatio, a, b);
    Keep(Create(d));
}

// ---- pulley

void PulleyJointComponent::InitJoint() {
    JointComponent::InitJoint();
    if (joint) RemoveJoint();
    b2Body *a, *b;
    if (!Bodies(a, b)) return;
    // Written as a negation so that NaN fails too. Box2D asserts the same bound in Initialize.
    if (!(ratio > b2_epsilon)) {
        Log::Errorf("Physics: joint on '{}': the pulley ratio must be more than 0", gameObject().Path());
        return;
    }
    Vec2 pa = ComponentA ? ComponentA->transform().TransformPoint(anchorA) : anchorA;
    Vec2 pb = ComponentB->transform().TransformPoint(anchorB);
    b2PulleyJointDef d;
    // The ground anchors are world points. The pulley keeps length A + ratio * length B at its
    // starting value: with ratio 2 and lengths 4 and 3 the sum is 10, so shortening B to 2 lets A
    // reach 6.
    d.Initialize(a, b, ToB2(groundAnchorA), ToB2(groundAnchorB), ToB2(pa), ToB2(pb), ratio);
    d.collideConnected = CollideConnected;
    Keep(Create(d));
}

std::string PulleyJointComponent::Validate() const {
    if (!(ratio > b2_epsilon)) return "the pulley ratio must be more than 0";
    return JointComponent::Validate();
}

// ---- angle

void AngleJointComponent::InitJoint() {
    JointComponent::InitJoint();
    if (joint) RemoveJoint();
    b2Body *a, *b;
    if (!Bodies(a, b)) return;
    b2MotorJointDef d;
    d.Initialize(a, b);
    // Initialize has stored the current angle between the bodies as the offset, which is what
    // useCurrentAngle keeps; otherwise the target in degrees replaces it.
    if (!useCurrentAngle) d.angularOffset = targetAngle * kDeg2Rad;
    d.maxForce = 0;  // positions stay free
    d.maxTorque = std::max(0.0f, maxTorque);
    // Box2D expects a factor from 0 to 1, so a setting of 1.5 acts as 1.
    d.correctionFactor = std::clamp(correctionFactor, 0.0f, 1.0f);
    d.collideConnected = CollideConnected;
    Keep(Create(d));
}

std::string AngleJointComponent::Validate() const {
    if (maxTorque < 0) return "maxTorque must be 0 or more";
    return JointComponent::Validate();
}

// ---- weld

void WeldJointComponent::InitJoint() {
    JointComponent::InitJoint();
    // A weld needs two real bodies and has no ground fallback. Here a missing body component ends
    // the call without a message.
    if (!_BodyA || !_BodyB) return;
    b2Body *a, *b;
    if (!Bodies(a, b, false)) return;
    Vec2 p = ComponentB->transform().TransformPoint(LocalAnchorB);
    // Removed only after both bodies are found, so a failed call leaves an existing weld in place,
    // unlike the other joint types.
    if (joint) RemoveJoint();
    b2WeldJointDef d;
    d.Initialize(a, b, ToB2(p));
    d.collideConnected = CollideConnected;
    Keep(Create(d));
}

// Needs an existing joint, which both callers check.
void WeldJointComponent::Rebuild(b2Vec2 localA, b2Vec2 localB) {
    // Box2D fixes anchors and the collide flag at creation: a changed weld is a new weld.
    b2WeldJointDef d;
    d.bodyA = joint->GetBodyA();
    d.bodyB = joint->GetBodyB();
    d.localAnchorA = localA;
    d.localAnchorB = localB;
    // Copied, not measured again, so the weld keeps its original relative angle even if the bodies
    // have drifted slightly.
    d.referenceAngle = joint->GetReferenceAngle();
    d.stiffness = joint->GetStiffness();
    d.damping = joint->GetDamping();
    d.collideConnected = CollideConnected;
    b2WeldJoint* old = joint;
    // Everything needed has been copied from the old joint by now. Both pointers are cleared
    // before it is destroyed so that neither is left pointing at freed memory.
    joint = nullptr;
    baseJoint = nullptr;
    Destroy(old);
    Keep(Create(d));
}

void WeldJointComponent::SetLocalAnchorB(Vec2 v) {
    LocalAnchorB = v;
    // Anchor A stays where it is on its body, so moving anchor B shifts how the two bodies sit
    // together.
    if (joint) Rebuild(joint->GetLocalAnchorA(), ToB2(v));
}

void WeldJointComponent::SetCollideConnected(bool c) {
    CollideConnected = c;
    // The anchors come from the live joint, so only the collide flag changes.
    if (joint) Rebuild(joint->GetLocalAnchorA(), joint->GetLocalAnchorB());
}

// ---- gear

void GearJointComponent::InitJoint() {
    // The base InitJoint is not called, because the bodies come from the coupled joints. Stopping
    // the earlier routine keeps a second call from leaving two of them running.
    hasJoint = false;
    StopRoutine(routine_);
    if (joint) RemoveJoint();
    if (jointA && jointB) routine_ = StartRoutine(Creation());
}

Routine GearJointComponent::Creation() {
    // The coupled joints may be built in any order, so each pass looks both components up again
    // and waits a frame until both have a joint. There is no time limit.
    while (true) {
        if (hasJoint) co_return;
        joint1 = jointA ? jointA->GetComponent<JointComponent>() : nullptr;
        joint2 = jointB ? jointB->GetComponent<JointComponent>() : nullptr;
        if (!joint1 || !joint2 || !joint1->baseJoint || !joint2->baseJoint) {
            co_await WaitFrame{};
            continue;
        }
        b2Joint* j1 = joint1->baseJoint;
        b2Joint* j2 = joint2->baseJoint;
        auto coupling = [](b2Joint* j) {
            return j->GetType() == e_revoluteJoint || j->GetType() == e_prismaticJoint;
        };
        // Box2D gears accept only these two joint types. A wrong pair ends the routine, and only
        // another InitJoint tries again.
        if (!coupling(j1) || !coupling(j2) || j1 == j2) {
            Log::Errorf("Physics: gear joint on '{}' needs two different revolute or prismatic joints",
                        gameObject().Path());
            co_return;
        }
        // Set before Create, so it records that the attempt was made, not that it succeeded.
        hasJoint = true;
        b2GearJointDef d;
        d.joint1 = j1;
        d.joint2 = j2;
        // Box2D takes the gear's two bodies from the coupled joints' second bodies.
        d.bodyA = j1->GetBodyB();
        d.bodyB = j2->GetBodyB();
        // Box2D holds coordinate 1 + ratio * coordinate 2 constant: with ratio 2, turning the
        // second joint by 0.5 rad turns the first by -1 rad. The gear refers to both joints, so it
        // must be destroyed before either of them.
        d.ratio = ratio;
        d.collideConnected = CollideConnected;
        Keep(Create(d));
        co_return;
    }
}

std::string GearJointComponent::Validate() const {
    // Catches one object named twice; Creation still compares the joints themselves.
    if (jointA && jointA.get() == jointB.get()) return "jointA and jointB are the same object";
    if (!std::isfinite(ratio)) return "the ratio is not a finite number";
    return JointComponent::Validate();
}

// The shared fields are listed once here, and the types below name this one as their base.
GLOMPER_REGISTER_COMPONENT(JointComponent, [](auto& t) {
    t.Field("ComponentA", &JointComponent::ComponentA)
        .Field("ComponentB", &JointComponent::ComponentB)
        .Field("CollideConnected", &JointComponent::CollideConnected);
});
GLOMPER_REGISTER_COMPONENT(RevoluteJointComponent, [](auto& t) {
    t.template Base<JointComponent>()
        .Field("anchor", &RevoluteJointComponent::anchor)
        .Field("EnableLimit", &RevoluteJointComponent::EnableLimit)
        .Field("LowerLimit", &RevoluteJointComponent::LowerLimit)
        .Field("UpperLimit", &RevoluteJointComponent::UpperLimit)
        .Field("EnableMotor", &RevoluteJointComponent::EnableMotor)
        .Field("MotorSpeed", &RevoluteJointComponent::MotorSpeed)
        .Field("MaxMotorTorque", &RevoluteJointComponent::MaxMotorTorque);
});
GLOMPER_REGISTER_COMPONENT(PrismaticJointComponent, [](auto& t) {
    t.template Base<JointComponent>()
        .Field("anchor", &PrismaticJointComponent::anchor)
        .Field("axis", &PrismaticJointComponent::axis)
        .Field("EnableLimit", &PrismaticJointComponent::EnableLimit)
        .Field("LowerLimit", &PrismaticJointComponent::LowerLimit)
        .Field("UpperLimit", &PrismaticJointComponent::UpperLimit)
        .Field("EnableMotor", &PrismaticJointComponent::EnableMotor)
        .Field("MotorSpeed", &PrismaticJointComponent::MotorSpeed)
        .Field("maxMotorForce", &PrismaticJointComponent::maxMotorForce);
});
// A value of 0 for length, minLength or maxLength means that InitJoint derives it.
GLOMPER_REGISTER_COMPONENT(DistanceJointComponent, [](auto& t) {
    t.template Base<JointComponent>()
        .Field("anchorA", &DistanceJointComponent::anchorA)
        .Field("anchorB", &DistanceJointComponent::anchorB)
        .Field("length", &DistanceJointComponent::length)
        .Field("minLength", &DistanceJointComponent::minLength)
        .Field("maxLength", &DistanceJointComponent::maxLength)
        .Field("frequency", &DistanceJointComponent::frequency)
        .Field("dampingRatio", &DistanceJointComponent::dampingRatio);
});
GLOMPER_REGISTER_COMPONENT(PulleyJointComponent, [](auto& t) {
    t.template Base<JointComponent>()
        .Field("groundAnchorA", &PulleyJointComponent::groundAnchorA)
        .Field("groundAnchorB", &PulleyJointComponent::groundAnchorB)
        .Field("anchorA", &PulleyJointComponent::anchorA)
        .Field("anchorB", &PulleyJointComponent::anchorB)
        .Field("ratio", &PulleyJointComponent::ratio);
});
// targetAngle has no effect while useCurrentAngle is on.
GLOMPER_REGISTER_COMPONENT(AngleJointComponent, [](auto& t) {
    t.template Base<JointComponent>()
        .Field("useCurrentAngle", &AngleJointComponent::useCurrentAngle)
        .Field("targetAngle", &AngleJointComponent::targetAngle)
        .Field("maxTorque", &AngleJointComponent::maxTorque)
        .Field("correctionFactor", &AngleJointComponent::correctionFactor);
});
GLOMPER_REGISTER_COMPONENT(WeldJointComponent, [](auto& t) {
    t.template Base<JointComponent>().Field("LocalAnchorB", &WeldJointComponent::LocalAnchorB);
});
GLOMPER_REGISTER_COMPONENT(GearJointComponent, [](auto& t) {
    t.template Base<JointComponent>()
        .Field("jointA", &GearJointComponent::jointA)
        .Field("jointB", &GearJointComponent::jointB)
        .Field("ratio", &GearJointComponent::ratio);
});

}  // namespace engine
