/*
 * Drives two independent mechanisms from Update: a weld that gives way under load, and water that
 * follows a lever. Start looks up the weld, UpdateDoor compares its reaction force with
 * BREAK_FORCE, and UpdateWater moves the water towards one of two marker heights. The broken state
 * lasts until MoreRestart clears it.
 */
#include "game/levels/level7.h"

#include <cmath>

#include "game/core/sound_pool.h"
#include "game/mechanisms/lever.h"
#include "game/mechanisms/water_component.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/physics/joint_components.h"
#include "platform/time/time.h"

namespace Tovelk::Glomper::Game::Level {

void Level7::Start() {
    LevelBase::Start();
    if (doorJoint) weldComponent = doorJoint->GetComponentInChildren<engine::WeldJointComponent>(true);
}

float Level7::ReactionForce(b2Joint* joint, float frameTime) {
    // Box2D keeps the impulse of the last step; with no time elapsed there is no new force, and dividing
    // by a zero frame time would turn any resting load into an infinite one.
    if (!joint || !(frameTime > 0) || !std::isfinite(frameTime)) return 0;
    // Box2D multiplies the stored impulse by the inverse time. Over 0.02 seconds an impulse of 0.3
    // gives a force of 15 and breaks the weld at 12, while 0.2 gives 10 and holds.
    return joint->GetReactionForce(1.0f / frameTime).Length();
}

void Level7::Update() {
    if (isDrawJoint) DrawJoints();
    UpdateDoor();
    UpdateWater();
}

void Level7::UpdateDoor() {
    // Once broken, the weld is not tested again until the flag is cleared.
    if (!weldComponent || !weldComponent->joint || isRemovedWeldJoint) return;
    if (ReactionForce(weldComponent->joint, engine::Time::deltaTime()) > BREAK_FORCE) {
        engine::Log::Info("Update1 remove joint");
        weldComponent->RemoveJoint();
        isRemovedWeldJoint = true;
    }
}

void Level7::Show(engine::SceneObject* o) {
    if (o && !o->activeSelf()) o->SetActive(true);
}

void Level7::UpdateWater() {
    if (!water || !lever) return;
    engine::Transform& t = water->transform();
    const float dt = engine::Time::deltaTime();
    if (lever->state) {
        // The height is tested before the step, so the water can pass the marker by up to one
        // frame's movement: from 2.99 with a top of 3, a 0.02 second frame ends at 3.01.
        if (topPositionWater && t.position().y < topPositionWater->transform().position().y) {
            engine::Vec3 p = t.position();
            p.y += dt;
            t.SetPosition(p);
            water->UpdateNewPosition();
            // flowOut belongs to the rise and flowIn to the fall. The sound plays only as flowOut
            // is switched on, so it is not restarted every frame.
            if (flowOut && !flowOut->activeSelf()) {
                auto* audio = engine::AudioHelper::Instance();
                auto* pool = Manager::SoundPool::Instance();
                if (audio && pool) audio->PlayOneShot(pool->flow, 1);
                flowOut->SetActive(true);
            }
            return;
        }
    } else if (bottomPositionWater && t.position().y > bottomPositionWater->transform().position().y) {
        engine::Vec3 p = t.position();
        p.y -= dt;
        t.SetPosition(p);
        water->UpdateNewPosition();
        Show(flowIn);
        return;
    }
    // Reached when the water needs no further movement, so both displays stop.
    if (flowOut) flowOut->SetActive(false);
    if (flowIn) flowIn->SetActive(false);
}

engine::Routine Level7::MoreRestart() {
    co_await engine::WaitFrame{};
    // The flag is held through the first wait, so UpdateDoor leaves the weld alone until then.
    isRemovedWeldJoint = false;
    co_await engine::WaitFrame{};
}

void Level7::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    auto& l = root["level"];
    l["isRemovedWeldJoint"] = isRemovedWeldJoint;
    l["leverOn"] = lever && lever->state;
    // The key is absent when the level has no water.
    if (water) l["waterY"] = water->transform().position().y;
}

// weldComponent is not registered, since Start finds it under doorJoint.
GLOMPER_REGISTER_COMPONENT(Level7, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("doorJoint", &Level7::doorJoint)
        .Field("water", &Level7::water)
        .Field("lever", &Level7::lever)
        .Field("topPositionWater", &Level7::topPositionWater)
        .Field("bottomPositionWater", &Level7::bottomPositionWater)
        .Field("flowIn", &Level7::flowIn)
        .Field("flowOut", &Level7::flowOut);
});

}  // namespace Tovelk::Glomper::Game::Level
