/*
 * Builds a rope as a Box2D distance joint: it picks an anchor on each body, measures the distance
 * between them, and creates a joint that resists only stretching past a maximum.
 */
#include "game/mechanisms/rope_component.h"

#include <memory>

#include "game/mechanisms/joint_object.h"

namespace {
bool IsZero(engine::Vec3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}
}  // namespace

void RopeComponent::InitJoint() {
    JointComponent::InitJoint();
    if (joint) RemoveJoint();  // never two ropes from one component
    b2Body *a, *b;
    if (!Bodies(a, b)) return;
    b2Vec2 anchorA(0, 0), anchorB(0, 0);
    // An all-zero vector means no point was given and leaves the anchor at the body's origin, so
    // an anchor at the world origin needs a marker object.
    if (!IsZero(localVectorAInWorld))
        anchorA = a->GetLocalPoint({localVectorAInWorld.x, localVectorAInWorld.y});
    if (!IsZero(localVectorBInWorld))
        anchorB = b->GetLocalPoint({localVectorBInWorld.x, localVectorBInWorld.y});
    // Runs after the vectors so that a marker overrides them.
    if (localPointA) {
        engine::Vec3 p = localPointA->transform().position();
        anchorA = a->GetLocalPoint({p.x, p.y});
    }
    if (localPointB) {
        engine::Vec3 p = localPointB->transform().position();
        anchorB = b->GetLocalPoint({p.x, p.y});
    }
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = anchorA;
    d.localAnchorB = anchorB;
    float length = b2Distance(a->GetWorldPoint(anchorA), b->GetWorldPoint(anchorB));
    // A rope: slack below its length (Box2D raises 0 to its linear slop), taut at it.
    d.length = length;
    d.minLength = 0;
    // Anchors 3 apart with maxLength 0 give a limit of 3; with maxLength 5 the rope starts with 2
    // of slack.
    d.maxLength = maxLength > 0 ? maxLength : length;
    // Zero stiffness means no spring pulls towards d.length, so only the limits act.
    d.stiffness = 0;
    d.damping = 0;
    d.collideConnected = CollideConnected;
    Keep(Create(d));
    if (joint) engine::SetJointUserData(joint, std::make_shared<Tovelk::Game::Model::JointObject>(needDraw));
}

GLOMPER_REGISTER_COMPONENT(RopeComponent, [](auto& t) {
    t.template Base<engine::JointComponent>()
        .Field("localPointA", &RopeComponent::localPointA)
        .Field("localPointB", &RopeComponent::localPointB)
        .Field("localVectorAInWorld", &RopeComponent::localVectorAInWorld)
        .Field("localVectorBInWorld", &RopeComponent::localVectorBInWorld)
        .Field("maxLength", &RopeComponent::maxLength)
        .Field("needDraw", &RopeComponent::needDraw);
});
