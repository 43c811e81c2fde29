/*
 * Runs a crane whose lever switches a magnet and whose second presser lowers it on a rope. Each
 * frame Update draws on the base level, makes sure the lever is damped and then lets Crane work:
 * first the magnet makes or drops its weld to a box, then the rope grows or shrinks by one step.
 * The weld belongs to the physics world, so a token in the joint's user data tells this level
 * whether the pointer may still be used. Ask HoldingBox before touching the weld.
 */
#include "game/levels/level12.h"

#include <algorithm>

#include "game/mechanisms/lever.h"
#include "game/mechanisms/magnet.h"
#include "game/mechanisms/presser.h"
#include "platform/physics/body_data.h"
#include "platform/physics/joint_components.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace Tovelk::Glomper::Game::Level {

namespace {
// Null stands for a missing object, a missing body component or a body that does not exist yet, so
// callers need one test.
b2Body* BodyOf(Tovelk::Game::Model::BaseObject* o) {
    if (!o || !o->fsBody) return nullptr;
    return o->fsBody->ExistingBody();
}

// The name only has to contain "Box", with that capital: "WoodBox2" counts, "box" does not.
bool NamedBox(b2Body* body) {
    engine::PhysicsBodyComponent* c = engine::BodyComponentOf(body);
    return c && c->gameObject().name().find("Box") != std::string::npos;
}
}  // namespace

// With limits 0 and 5 the joint is a rope and the answer is 5; with both limits at 3 it is rigid
// and its length is returned.
float RopeLengthOf(const b2DistanceJoint* j) {
    if (!j) return 0;
    return j->GetMinLength() < j->GetMaxLength() ? j->GetMaxLength() : j->GetLength();
}

void SetRopeLength(b2DistanceJoint* j, float length) {
    if (!j) return;
    // The kind of joint is read before a limit changes, since the calls below alter the very
    // values it is judged by.
    const bool rope = j->GetMinLength() < j->GetMaxLength();
    j->SetLength(length);
    if (rope) {
        j->SetMaxLength(length);
    } else if (length >= j->GetMaxLength()) {
        // Box2D clamps each limit against the other: raise the maximum first, lower the minimum first.
        j->SetMaxLength(length);
        // From 2 to 3, setting the minimum first would clamp it to 2 and leave limits of 2 and 3,
        // which is a rope and no longer a rigid joint.
        j->SetMinLength(length);
    } else {
        j->SetMinLength(length);
        j->SetMaxLength(length);
    }
    // Sleeping bodies are not simulated, so without waking them the new length would have no
    // effect until something else did.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void Level12::Start() {
    DistanceLineLevel::Start();
    leverDamped_ = false;
    DampLever();
    magnetWeldJoint = nullptr;
    weldAlive_.reset();
    if (magnetBody)
        distanceComponent =
            magnetBody->gameObject().GetComponent<engine::TypedJointComponent<b2DistanceJoint>>();
}

void Level12::DampLever() {
    if (leverDamped_) return;
    if (b2Body* b = BodyOf(leverController)) {
        b->SetAngularDamping(2);
        leverDamped_ = true;
    }
}

bool Level12::HoldingBox() const {
    return magnetWeldJoint && !weldAlive_.expired();
}

float Level12::RopeLength() const {
    return distanceComponent ? RopeLengthOf(distanceComponent->joint) : 0;
}

void Level12::Update() {
    DistanceLineLevel::Update();
    // The lever's body may be built after this level starts: damp it as soon as it exists.
    DampLever();
    Crane();
}

void Level12::Crane() {
    if (!leverController || !magnetBody || !presser1Controller || !presser2Controller) return;
    // The rope moves by frames: while game time stands still (paused, panels) it must not pay out.
    if (engine::Time::timeScale() <= 0) return;
    b2Body* magnet = BodyOf(magnetBody);
    if (!magnet || !distanceComponent || !distanceComponent->joint) return;
    auto* world = engine::PhysicsWorld::Current();
    if (!world) return;
    if (!HoldingBox()) magnetWeldJoint = nullptr;  // gone with a rebuilt body
    b2DistanceJoint* rope = distanceComponent->joint;

    b2Body* candidate = nullptr;
    if (leverController->state) {
        for (b2ContactEdge* e = magnet->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            candidate = e->other;
            // One weld at a time: once a box is held, further contacts no longer create a joint.
            if (!NamedBox(candidate) || magnetWeldJoint) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            b2WeldJointDef d;
            d.Initialize(magnet, candidate, wm.points[0]);
            // Box2D drops the contact between joined bodies unless they may collide, and the loop
            // above finds its candidate through that contact on later frames.
            d.collideConnected = true;
            b2Joint* j = world->CreateJoint(d, nullptr);
            if (!j) continue;
            magnetWeldJoint = static_cast<b2WeldJoint*>(j);
            // The joint's user data keeps the token and this level only a weak reference, so the
            // reference expires when the joint lets its data go.
            auto token = std::make_shared<int>(0);
            weldAlive_ = token;
            engine::SetJointUserData(j, token);
        }
        magnetBody->OnAnimation();
    } else {
        // A weld that went away with its body must not be destroyed a second time.
        if (HoldingBox()) world->DestroyJoint(magnetWeldJoint);
        magnetWeldJoint = nullptr;
        weldAlive_.reset();
        magnetBody->OffAnimation();
    }

    // Asked again here because the weld may have been made or destroyed just above.
    const bool held = HoldingBox();
    const float length = RopeLengthOf(rope);
    if (presser2Controller->state) {
        bool free = true;
        if (candidate && held) {
            for (b2ContactEdge* e = candidate->GetContactList(); e; e = e->next) {
                b2Contact* c = e->contact;
                // The magnet is left out, as it touches its own load; contact with something else
                // means the load has come to rest.
                if (c->IsTouching() && c->IsEnabled() && e->other != magnet) {
                    free = false;
                    break;
                }
            }
        }
        // The rope pays out while the magnet touches nothing, or while it holds a box that is
        // free. An empty magnet that has landed stops it.
        if (length < ROPE_MAX && (!Manager::LevelManager::IsTouching(magnet) || (free && held)))
            SetRopeLength(rope, length + ROPE_STEP);
    } else if (length > ROPE_REST) {
        // The last step is cut short: from 1.15 the rope goes to 1.121, not to 1.10.
        SetRopeLength(rope, std::max(ROPE_REST, length - ROPE_STEP));
    }
}

engine::Routine Level12::MoreRestart() {
    // A restart may bring a new lever body without damping, so the flag is cleared to have it set
    // again.
    leverDamped_ = false;
    DampLever();
    co_await engine::WaitFrame{};
}

void Level12::OnDumpState(nlohmann::ordered_json& root) const {
    DistanceLineLevel::OnDumpState(root);
    auto& l = root["level"];
    l["holdingBox"] = HoldingBox();
    l["ropeLength"] = RopeLength();
    l["magnetOn"] = leverController ? leverController->state : false;
}

GLOMPER_REGISTER_COMPONENT(Level12, [](auto& t) {
    t.template Base<DistanceLineLevel>()
        .Field("leverController", &Level12::leverController)
        .Field("presser1Controller", &Level12::presser1Controller)
        .Field("presser2Controller", &Level12::presser2Controller)
        .Field("magnetBody", &Level12::magnetBody);
});

}  // namespace Tovelk::Glomper::Game::Level
