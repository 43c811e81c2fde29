// Joint components: building, removing and rebuilding, the rope, gears built late, and joints whose
// bodies or coupled joints go away.
#include <memory>

#include "game/mechanisms/joint_object.h"
#include "game/mechanisms/rope_component.h"
#include "physics_fixture.h"
#include "platform/physics/joint_components.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {
// Uses the world anchors, so it tells what the solver has achieved. The length set on the joint
// can differ from it slightly while bodies move.
float AnchorDistance(b2Joint* j) {
    return b2Distance(j->GetAnchorA(), j->GetAnchorB());
}
}  // namespace

// The weight starts sqrt(2) = 1.41 from the hook, well inside the length of 3, so the rope has to
// stay slack at first and hold only once it is fully stretched.
TEST_F(PhysicsTest, RopeHoldsAHangingBodyAtItsLength) {
    PhysicsBodyComponent* hook = Box("Hook", {0, 5}, {0.2f, 0.2f}, BodyType::Static);
    PhysicsBodyComponent* weight = Ball("Weight", {1, 4}, 0.25f, BodyType::Dynamic);
    auto* rope = hook->gameObject().AddComponent<RopeComponent>();
    rope->ComponentA = &hook->gameObject();
    rope->ComponentB = &weight->gameObject();
    rope->maxLength = 3;
    rope->needDraw = true;
    Frames(240);  // falls slack, snaps taut, swings and settles
    ASSERT_NE(rope->joint, nullptr);
    // The same joint is kept twice, under its own type and as a plain b2Joint, and both pointers
    // have to agree.
    EXPECT_EQ(rope->baseJoint, rope->joint);
    EXPECT_NEAR(AnchorDistance(rope->joint), 3.0f, 0.05f);
    EXPECT_LT(weight->ExistingBody()->GetPosition().y, 5 - 2.0f) << "hangs below the hook";
    // The joint's user data holds a shared_ptr to the record, so the lookup yields a pointer to
    // that shared_ptr and the flag is reached by dereferencing twice.
    auto* record = JointUserData<std::shared_ptr<Tovelk::Game::Model::JointObject>>(rope->joint);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE((*record)->needDraw);
}

TEST_F(PhysicsTest, RopeAnchorsPreferMarkersToWorldPointsAndZeroLengthKeepsTheDistance) {
    PhysicsBodyComponent* a = Box("A", {0, 0}, {1, 1}, BodyType::Static);
    PhysicsBodyComponent* b = Box("B", {4, 0}, {1, 1}, BodyType::Static);
    // The marker is a child of A, so its local position (0, 0.5) is directly the anchor in A's
    // space.
    SceneObject* marker = SceneObject::Create("Marker", &a->gameObject());
    marker->transform().SetLocalPosition({0, 0.5f, 0});
    auto* rope = a->gameObject().AddComponent<RopeComponent>();
    rope->ComponentA = &a->gameObject();
    rope->ComponentB = &b->gameObject();
    rope->localVectorAInWorld = {-0.5f, 0, 0};  // overridden by the marker
    rope->localVectorBInWorld = {4, -0.5f, 0};
    rope->localPointA = marker;
    // Called by hand with no frame run, so the bodies must be built on demand for the joint to
    // exist on the next line.
    rope->InitJoint();
    ASSERT_NE(rope->joint, nullptr);
    EXPECT_NEAR(rope->joint->GetLocalAnchorA().x, 0, 1e-5f);
    EXPECT_NEAR(rope->joint->GetLocalAnchorA().y, 0.5f, 1e-5f);
    // B has no marker, so the world point (4, -0.5) is used: less B's position (4, 0) it gives (0,
    // -0.5) in B's space.
    EXPECT_NEAR(rope->joint->GetLocalAnchorB().y, -0.5f, 1e-5f);
    // maxLength 0: the distance between the anchors at creation.
    EXPECT_NEAR(rope->joint->GetMaxLength(), std::sqrt(16.0f + 1.0f), 1e-4f);
    // A minimum length of practically zero is what makes this a rope: the ends may come together
    // freely, and only the maximum holds.
    EXPECT_LE(rope->joint->GetMinLength(), b2_linearSlop);
    // A second InitJoint replaces the rope rather than adding one.
    rope->InitJoint();
    EXPECT_EQ(world->world()->GetJointCount(), 1);
}

// Removing must clear both pointers and the world's joint at once. Afterwards InitJoint and the
// two setters must leave exactly one joint in the world.
TEST_F(PhysicsTest, WeldAndGearHoldNoJointAfterRemoveAndBuildFreshOnes) {
    PhysicsBodyComponent* a = Box("A", {0, 0}, {1, 1}, BodyType::Dynamic);
    PhysicsBodyComponent* b = Box("B", {1, 0}, {1, 1}, BodyType::Dynamic);
    auto* weld = a->gameObject().AddComponent<WeldJointComponent>();
    weld->ComponentA = &a->gameObject();
    weld->ComponentB = &b->gameObject();
    // B stands at (1, 0), so this anchor is the world point (0.5, 0), where the two boxes meet.
    weld->LocalAnchorB = {-0.5f, 0};
    Frames(1);
    b2Joint* first = weld->baseJoint;
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(weld->joint->GetAnchorA().x, 0.5f, 1e-4f) << "the weld point is LocalAnchorB in B's space";
    weld->RemoveJoint();
    EXPECT_EQ(weld->baseJoint, nullptr);
    EXPECT_EQ(weld->joint, nullptr);
    EXPECT_EQ(world->world()->GetJointCount(), 0);
    weld->InitJoint();
    ASSERT_NE(weld->joint, nullptr);
    // Box2D offers no setter for a weld's anchors or its collide flag, so a new value can take
    // effect only through a new joint. Read weld->joint again after either setter; a pointer taken
    // earlier may be stale.
    weld->SetLocalAnchorB({0.25f, 0.1f});
    EXPECT_NEAR(weld->joint->GetLocalAnchorB().x, 0.25f, 1e-5f);
    weld->SetCollideConnected(true);
    EXPECT_TRUE(weld->joint->GetCollideConnected());
    // Shows that the joints replaced on the way were destroyed and not left in the world.
    EXPECT_EQ(world->world()->GetJointCount(), 1);
}

// A gear couples two existing joints, so it cannot be built until both are there. Here one comes
// some frames late, and later one is removed and built again.
TEST_F(PhysicsTest, GearJointWaitsForJointsBuiltInALaterFrame) {
    PhysicsBodyComponent* w1 = Ball("Wheel1", {0, 0}, 0.5f, BodyType::Dynamic);
    PhysicsBodyComponent* w2 = Ball("Wheel2", {2, 0}, 0.5f, BodyType::Dynamic);
    auto* r1 = w1->gameObject().AddComponent<RevoluteJointComponent>();
    r1->ComponentB = &w1->gameObject();  // pinned to the ground
    auto* r2 = w2->gameObject().AddComponent<RevoluteJointComponent>();
    r2->ComponentB = &w2->gameObject();
    // Disabled before the first frame, so its start step has not run when the gear first looks for
    // its joint.
    r2->SetEnabled(false);  // its start (and joint) comes later
    SceneObject* g = Make("Gear", {1, 0});
    auto* gear = g->AddComponent<GearJointComponent>();
    gear->jointA = &w1->gameObject();
    gear->jointB = &w2->gameObject();
    gear->ratio = 2;
    // Several frames pass with one joint missing: the gear has to keep waiting without an error
    // and without half a joint.
    Frames(3);
    EXPECT_EQ(gear->joint, nullptr);
    EXPECT_FALSE(gear->HasJoint());
    r2->SetEnabled(true);
    Frames(1);  // r2 starts and builds; the gear routine sees it in this frame
    ASSERT_NE(gear->joint, nullptr);
    EXPECT_EQ(gear->baseJoint, gear->joint);
    w1->ExistingBody()->SetAngularVelocity(4);
    Frames(2);
    // The gear keeps angle1 + ratio * angle2 constant, so the speeds satisfy w1 + 2 * w2 = 0. For
    // two equal wheels pinned at their centres, a start of 4 and 0 settles at 3.2 and -1.6.
    EXPECT_NEAR(w1->ExistingBody()->GetAngularVelocity() + 2 * w2->ExistingBody()->GetAngularVelocity(), 0,
                0.05f);

    // Removing a coupled joint takes the gear with it (Box2D would keep a dangling gear).
    r1->RemoveJoint();
    EXPECT_EQ(gear->joint, nullptr);
    EXPECT_EQ(gear->baseJoint, nullptr);
    // Steps the world without the gear, which would go wrong if Box2D still held one that refers
    // to the removed joint.
    Frames(2);
    // The level restart: every joint removed, then built again; the gear follows.
    r1->InitJoint();
    // The gear has no joint at this point; removing must accept that. InitJoint then starts the
    // wait again, and the next frame finds both revolutes.
    gear->RemoveJoint();
    gear->InitJoint();
    Frames(1);
    EXPECT_NE(gear->joint, nullptr);
    // Two revolutes and one gear: the rebuild added no duplicate.
    EXPECT_EQ(world->world()->GetJointCount(), 3);
}

// Box2D destroys a body's joints together with the body, so the components must drop their
// pointers at that moment. They can be built again once the object has a new body.
TEST_F(PhysicsTest, JointsLetGoWhenTheirBodiesAreRemovedAndRebuildOnNewOnes) {
    PhysicsBodyComponent* base = Box("Base", {0, 0}, {1, 1}, BodyType::Static);
    PhysicsBodyComponent* arm = Box("Arm", {1, 0}, {1, 0.2f}, BodyType::Dynamic);
    auto* pin = arm->gameObject().AddComponent<RevoluteJointComponent>();
    pin->ComponentA = &base->gameObject();
    pin->ComponentB = &arm->gameObject();
    pin->EnableMotor = true;
    pin->MaxMotorTorque = 5;
    auto* slide = arm->gameObject().AddComponent<PrismaticJointComponent>();
    slide->ComponentA = &base->gameObject();
    slide->ComponentB = &arm->gameObject();
    auto* gear = arm->gameObject().AddComponent<GearJointComponent>();
    gear->jointA = &arm->gameObject();  // the first joint component there: the revolute
    Frames(2);
    ASSERT_NE(pin->joint, nullptr);
    // The setters reach the live joint as well as the field, so no rebuild is needed for motor
    // limits.
    pin->SetMaxMotorTorque(9);
    EXPECT_FLOAT_EQ(pin->joint->GetMaxMotorTorque(), 9);
    slide->SetMaxMotorForce(3);
    EXPECT_FLOAT_EQ(slide->joint->GetMaxMotorForce(), 3);

    // Taken first because arm is gone after the frame below. Only the component is destroyed; the
    // object and its joint components stay.
    SceneObject* armObject = &arm->gameObject();
    SceneObject::Destroy(arm);  // the body component goes at the end of the frame
    Frames(1);
    EXPECT_EQ(pin->joint, nullptr);
    // The pin and the slider both hung on the arm's body, so both go with it.
    EXPECT_EQ(world->world()->GetJointCount(), 0);

    auto* body = armObject->AddComponent<PhysicsBodyComponent>();
    (void)body;
    pin->InitJoint();
    ASSERT_NE(pin->joint, nullptr);
    // The joint looks its body up again through ComponentB, so it attaches to the new component's
    // body.
    EXPECT_EQ(pin->joint->GetBodyB(), body->ExistingBody());
    Frames(5);
}

// Three joints share the same two balls, and each takes its lengths from the fields and the
// starting positions.
TEST_F(PhysicsTest, DistanceAngleAndPulleyJointsBuildFromTheirFields) {
    PhysicsBodyComponent* a = Ball("A", {0, 0}, 0.3f, BodyType::Dynamic);
    PhysicsBodyComponent* b = Ball("B", {3, 0}, 0.3f, BodyType::Dynamic);
    auto* dist = a->gameObject().AddComponent<DistanceJointComponent>();
    dist->ComponentA = &a->gameObject();
    dist->ComponentB = &b->gameObject();
    auto* angle = a->gameObject().AddComponent<AngleJointComponent>();
    angle->ComponentA = &a->gameObject();
    angle->ComponentB = &b->gameObject();
    auto* pulley = a->gameObject().AddComponent<PulleyJointComponent>();
    pulley->ComponentA = &a->gameObject();
    pulley->ComponentB = &b->gameObject();
    pulley->groundAnchorA = {0, 3};
    pulley->groundAnchorB = {3, 3};
    Frames(30);
    ASSERT_NE(dist->joint, nullptr);
    EXPECT_NEAR(dist->joint->GetLength(), 3, 1e-4f);
    // The length on the line above is the value set on the joint, hence the tight tolerance. This
    // one is what the solver holds after 30 steps, so it may be off by a little more.
    EXPECT_NEAR(AnchorDistance(dist->joint), 3, 0.02f);
    ASSERT_NE(angle->joint, nullptr);
    ASSERT_NE(pulley->joint, nullptr);
    // Each ground anchor is 3 above its ball, so the lengths start as 3 + 3 = 6. The pulley keeps
    // this sum while either side may grow or shrink.
    EXPECT_NEAR(pulley->joint->GetCurrentLengthA() + pulley->joint->GetCurrentLengthB(), 6, 0.05f);
}
