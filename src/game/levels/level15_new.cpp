/*
 * Keeps a platform above a moving truck and stretches a spring picture between them. Each frame
 * the lever is looked at first, as it frees the truck by removing a joint; then the platform's
 * body is given the truck's sideways speed, the spring is placed and scaled, and the platform's
 * scene object is told to follow its body. Without a truck or platform body, only the lever part
 * runs.
 */
#include "game/levels/level15_new.h"

#include <cmath>

#include "game/mechanisms/lever.h"
#include "game/mechanisms/platform.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Glomper::Game::Level {

void Level15New::Update() {
    LevelBase::Update();
    // Removing an absent joint does nothing, so this may run every frame the lever stays on.
    if (lever && lever->state && revoluteJoint) revoluteJoint->RemoveJoint();

    if (!truck || !platform || !truck->fsBody || !platform->fsBody) return;
    b2Body* truckBody = truck->fsBody->ExistingBody();
    b2Body* platformBody = platform->fsBody->ExistingBody();
    if (!truckBody || !platformBody) return;

    // The platform moves up and down by itself; sideways it goes with the truck.
    platformBody->SetLinearVelocity({truckBody->GetLinearVelocity().x, platformBody->GetLinearVelocity().y});
    // Equal speeds still let a gap build up. A gap of 0.05 is left alone, while one of 0.1 puts
    // the platform back on the truck's x with its height and angle kept.
    if (std::fabs(platformBody->GetPosition().x - truckBody->GetPosition().x) > MAX_OFFSET)
        platformBody->SetTransform({truckBody->GetPosition().x, platformBody->GetPosition().y},
                                   platformBody->GetAngle());

    const float truckY = truck->transform().position().y;
    if (spring) {
        engine::Transform& st = spring->transform();
        const engine::Vec3 at = st.position();
        st.SetPosition(engine::Vec3{truckBody->GetPosition().x, at.y, at.z});
        // Height 1 with the platform at its upper limit; no stretch when the limits are unusable.
        if (platform->limits.size() >= 2) {
            // With the truck at 1, the upper limit at 5 and the platform at 3, the span is 4 and
            // the spring gets half its height.
            const float span = platform->limits[1] - truckY;
            const float platformY = platform->fsBody->gameObject().transform().position().y;
            // Guards the division when the limit lies level with the truck.
            if (std::fabs(span) > 1e-6f) st.SetLocalScale({1, (platformY - truckY) / span, 1});
        }
    }
    // Comes last, after the body has its new speed and position.
    platform->fsBody->FollowBody();
}

engine::Routine Level15New::MoreRestart() {
    // A lever left on would make the next Update remove the joint again.
    if (lever) lever->state = false;
    co_await engine::WaitFrame{};
}

void Level15New::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    auto& t = root["truck"];
    t["leverOn"] = lever && lever->state;
    t["held"] = revoluteJoint && revoluteJoint->joint != nullptr;
    if (truck) t["x"] = truck->transform().position().x;
    if (platform) t["platformX"] = platform->transform().position().x;
    if (spring) t["springScale"] = spring->transform().localScale().y;
}

GLOMPER_REGISTER_COMPONENT(Level15New, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("lever", &Level15New::lever)
        .Field("revoluteJoint", &Level15New::revoluteJoint)
        .Field("truck", &Level15New::truck)
        .Field("spring", &Level15New::spring)
        .Field("platform", &Level15New::platform);
});

}  // namespace Tovelk::Glomper::Game::Level
