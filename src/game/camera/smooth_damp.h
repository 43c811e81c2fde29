#pragma once
// Critically damped smoothing towards a target (the classic spring-damper approximation): the value
// approaches the target in about `smoothTime` seconds without overshoot; `velocity` is the caller's state.
#include <algorithm>
#include <cmath>

#include "platform/math/vec.h"

namespace Tovelk::Game::Camera {

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    // At rest on the target (a camera's depth, its height along a flat stretch): the steps below would end
    // exactly on the target with the velocity back at zero, so they are skipped.
    if (current == target && velocity == 0 && dt > 0 && std::isfinite(target)) {
        velocity = 0;
        return target;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never pass the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

inline engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                               float smoothTime, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

}  // namespace Tovelk::Game::Camera
