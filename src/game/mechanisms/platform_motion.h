#pragma once
// The motion rules the two platform classes share: the speed set-up, the ramped speed near the limits and
// the motion step. `P` has the platform fields (limits, moveType, minSpeed, dDown, k, way, direction,
// _speed).
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "game/mechanisms/direction.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/animator.h"

namespace Tovelk::Game::Model::PlatformMotion {

using Glomper::Game::Type::Direction;
using Glomper::Game::Type::MoveType;

constexpr float DEG_TO_RAD = 0.017453292f;

template <class P>
void SpeedSetUp(P& p, float v) {
    p._speed = v;
    if (p.direction == Direction::HORIZONTAL || p.direction == Direction::VERTICAL ||
        p.direction == Direction::ANGULAR) {
        p.minSpeed = 0.2f * v;
        p.dDown = p.direction == Direction::ANGULAR ? 5.0f : 2.5f;
        p.k = (v - 0.2f * v) / p.dDown;
    }
}

template <class P>
float CalcSpeed(P& p, float newValue, float limit0, float limit1) {
    newValue = std::clamp(newValue, std::min(limit0, limit1), std::max(limit0, limit1));
    float speed = 0;
    if (newValue < limit0 + p.dDown) speed = (newValue - limit0) * p.k + p.minSpeed;
    if (newValue >= limit0 + p.dDown && newValue <= limit1 - p.dDown) speed = p._speed;
    if (newValue >= limit1 - p.dDown) speed = p.minSpeed - (newValue - limit1) * p.k;
    if (p.moveType == MoveType::STATE) return speed;
    if (newValue <= limit0) p.way = 1;
    if (newValue >= limit1) {
        p.way = -1;
        return -speed;
    }
    return speed * p.way;
}

inline void RotateWheels(const std::vector<engine::SceneObject*>& wheels, bool isRotate) {
    for (engine::SceneObject* w : wheels)
        if (w)
            if (auto* a = w->GetComponent<engine::Animator>()) a->SetBool("Stop", !isRotate);
}

// The coordinate the platform moves along: world x, world y, or its z rotation folded to (-180, 180].
float Coordinate(Direction d, const engine::Transform& t);

// One motion step: `hasButton` says whether a switch object is set, `s` is the switch's state.
template <class P>
void Step(P& p, b2Body* body, float c, bool hasButton, bool s) {
    if (!body || p.limits.size() < 2) return;
    const float l0 = p.limits[0], l1 = p.limits[1];
    const bool linear = p.direction == Direction::HORIZONTAL || p.direction == Direction::VERTICAL;
    auto along = [&](float v) { return p.direction == Direction::HORIZONTAL ? b2Vec2(v, 0) : b2Vec2(0, v); };
    if (p.moveType == MoveType::ENGINE) {
        if (!linear) return;
        if (!hasButton) {
            body->SetLinearVelocity(along(CalcSpeed(p, c, l0, l1)));
        } else if (s) {
            body->SetLinearVelocity(along(CalcSpeed(p, c, l0, l1)));
            RotateWheels(p.wheels, true);
        } else {
            body->SetLinearVelocity({0, 0});
            RotateWheels(p.wheels, false);
        }
        return;
    }
    const int e = p.way * (s ? 1 : -1);
    if (linear) {
        if (e == -1) {
            bool go = c > l0;
            body->SetLinearVelocity(go ? along(-CalcSpeed(p, c, l0, l1)) : b2Vec2(0, 0));
            RotateWheels(p.wheels, go);
        } else if (e == 1) {
            bool go = c < l1;
            body->SetLinearVelocity(go ? along(CalcSpeed(p, c, l0, l1)) : b2Vec2(0, 0));
            RotateWheels(p.wheels, go);
        }
        return;
    }
    if (e == -1)
        body->SetAngularVelocity(c > l0 ? -CalcSpeed(p, c, l0, l1) * DEG_TO_RAD : 0);
    else
        body->SetAngularVelocity(c < l1 ? CalcSpeed(p, c, l0, l1) * DEG_TO_RAD : 0);
}

}  // namespace Tovelk::Game::Model::PlatformMotion
