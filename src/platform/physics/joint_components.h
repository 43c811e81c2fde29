#pragma once
// Joint components: each builds one Box2D joint between the bodies of ComponentA and ComponentB when the
// scene starts (InitJoint), removes it on RemoveJoint or when destroyed, and builds a fresh one on the
// next InitJoint. An unset ComponentA means the world's ground body (except for the weld joint).
// Anchors and angles in scene fields are in the objects' local space and in degrees.
#include <box2d/box2d.h>

#include "platform/physics/body_component.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/registry.h"

namespace engine {

class JointComponent : public Component {
    GLOMPER_COMPONENT(JointComponent)
  public:
    b2Joint* baseJoint = nullptr;  // the joint currently built; null when removed
    Ref<SceneObject> ComponentA;
    Ref<SceneObject> ComponentB;
    bool CollideConnected = false;

    virtual void InitJoint();    // base: resolve the body components
    virtual void RemoveJoint();  // base: forget baseJoint
    void GetBodyComponent();     // resolves _BodyA / _BodyB where not set (or gone)
    PhysicsBodyComponent* BodyA() const { return _BodyA.get(); }
    PhysicsBodyComponent* BodyB() const { return _BodyB.get(); }

    ~JointComponent() override;
    void Start() override { InitJoint(); }
    void OnDestroy() override;
    std::string Validate() const override;

    // World use: Box2D removed the joint (its body went, or a coupled joint did).
    virtual void ForgetJoint(b2Joint* j);

  protected:
    Ref<PhysicsBodyComponent> _BodyA;
    Ref<PhysicsBodyComponent> _BodyB;
    Ref<PhysicsWorld> world_;
    // The two bodies to join, or false (with an error logged) when they cannot be joined.
    bool Bodies(b2Body*& a, b2Body*& b, bool groundForMissingA = true);
    b2Joint* Create(const b2JointDef& def);
    void Destroy(b2Joint* j);
};

// The common part of the typed joint components: the typed `joint` and its removal.
template <typename J>
class TypedJointComponent : public JointComponent {
  public:
    J* joint = nullptr;
    void RemoveJoint() override {
        JointComponent::RemoveJoint();
        if (joint) {
            J* j = joint;
            joint = nullptr;
            Destroy(j);
        }
    }
    void ForgetJoint(b2Joint* j) override {
        if (joint == j) joint = nullptr;
        JointComponent::ForgetJoint(j);
    }

  protected:
    void Keep(b2Joint* j) {
        joint = static_cast<J*>(j);
        baseJoint = j;
    }
};

class RevoluteJointComponent : public TypedJointComponent<b2RevoluteJoint> {
    GLOMPER_COMPONENT(RevoluteJointComponent)
  public:
    Vec2 anchor;  // in ComponentB's local space
    bool EnableLimit = false;
    float LowerLimit = 0, UpperLimit = 0;  // degrees
    bool EnableMotor = false;
    float MotorSpeed = 0;  // degrees per second
    float MaxMotorTorque = 0;
    void InitJoint() override;
    void SetMaxMotorTorque(float t);
    std::string Validate() const override;
};

class PrismaticJointComponent : public TypedJointComponent<b2PrismaticJoint> {
    GLOMPER_COMPONENT(PrismaticJointComponent)
  public:
    Vec2 anchor;      // in ComponentB's local space
    Vec2 axis{1, 0};  // world direction at creation
    bool EnableLimit = false;
    float LowerLimit = 0, UpperLimit = 0;  // translation along the axis
    bool EnableMotor = false;
    float MotorSpeed = 0;
    float maxMotorForce = 0;
    void InitJoint() override;
    void SetMaxMotorForce(float f);
    std::string Validate() const override;
};

class DistanceJointComponent : public TypedJointComponent<b2DistanceJoint> {
    GLOMPER_COMPONENT(DistanceJointComponent)
  public:
    Vec2 anchorA, anchorB;  // in each object's local space
    float length = 0;       // 0 or less: the distance at creation
    float minLength = 0;    // 0 or less: length
    float maxLength = 0;    // 0 or less: length
    float frequency = 0;    // Hz; 0 keeps the length rigid (between min and max)
    float dampingRatio = 0;
    void InitJoint() override;
};

class PulleyJointComponent : public TypedJointComponent<b2PulleyJoint> {
    GLOMPER_COMPONENT(PulleyJointComponent)
  public:
    Vec2 groundAnchorA, groundAnchorB;  // world points
    Vec2 anchorA, anchorB;              // in each object's local space
    float ratio = 1;
    void InitJoint() override;
    std::string Validate() const override;
};

// Keeps the relative angle of the two bodies (B minus A) at a target; leaves their positions free.
class AngleJointComponent : public TypedJointComponent<b2MotorJoint> {
    GLOMPER_COMPONENT(AngleJointComponent)
  public:
    bool useCurrentAngle = true;
    float targetAngle = 0;  // degrees, when not useCurrentAngle
    float maxTorque = 1000;
    float correctionFactor = 0.3f;
    void InitJoint() override;
    std::string Validate() const override;
};

class WeldJointComponent : public TypedJointComponent<b2WeldJoint> {
    GLOMPER_COMPONENT(WeldJointComponent)
  public:
    Vec2 LocalAnchorB;  // the weld point in ComponentB's local space
    void InitJoint() override;
    void SetLocalAnchorB(Vec2 v);
    void SetCollideConnected(bool c);

  private:
    void Rebuild(b2Vec2 localA, b2Vec2 localB);
};

// Couples two revolute or prismatic joints with a ratio. The joints may be built after this component
// starts: the creation routine tries again every frame until both exist.
class GearJointComponent : public TypedJointComponent<b2GearJoint> {
    GLOMPER_COMPONENT(GearJointComponent)
  public:
    Ref<SceneObject> jointA;
    Ref<SceneObject> jointB;
    float ratio = 1;
    void InitJoint() override;
    std::string Validate() const override;
    bool HasJoint() const { return hasJoint; }

  private:
    Routine Creation();
    JointComponent* joint1 = nullptr;
    JointComponent* joint2 = nullptr;
    bool hasJoint = false;
    RoutineHandle routine_;
};

}  // namespace engine
