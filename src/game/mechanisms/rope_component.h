#pragma once
// A rope between two bodies: a distance joint that only limits the maximum length (minimum 0).
// Anchors come from marker objects, else from world points, else the bodies' origins.
#include "platform/physics/joint_components.h"

class RopeComponent : public engine::TypedJointComponent<b2DistanceJoint> {
    GLOMPER_COMPONENT(RopeComponent)
  public:
    engine::SceneObject* localPointA = nullptr;
    engine::SceneObject* localPointB = nullptr;
    engine::Vec3 localVectorAInWorld{};
    engine::Vec3 localVectorBInWorld{};
    float maxLength = 0;  // 0 or less: the distance between the anchors when built
    bool needDraw = false;

    void InitJoint() override;
};
