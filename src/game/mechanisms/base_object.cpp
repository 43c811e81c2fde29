#include "game/mechanisms/base_object.h"

#include <cmath>

#include "game/core/scene_object_extensions.h"
#include "platform/log/log.h"

namespace Tovelk::Game::Model {

void MoveFirstFixtureTo(b2Body* body, engine::Vec2 center, bool circlesToo) {
    if (!body) return;
    b2Fixture* f = body->GetFixtureList();
    if (!f) return;
    b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        if (!circlesToo) return;
        static_cast<b2CircleShape*>(shape)->m_p = {center.x, center.y};
    } else if (shape->GetType() == b2Shape::e_polygon) {
        auto* poly = static_cast<b2PolygonShape*>(shape);
        float hx = std::fabs(poly->m_vertices[0].x), hy = std::fabs(poly->m_vertices[0].y);
        // A box with no width would make Box2D fail its mass computation.
        if (hx <= b2_linearSlop || hy <= b2_linearSlop) {
            engine::Log::Errorf(
                "Physics: local centre of '{}' skipped: the shape's first point makes an empty box",
                engine::BodyComponentOf(body) ? engine::BodyComponentOf(body)->gameObject().Path() : "?");
            return;
        }
        poly->SetAsBox(hx, hy, {center.x, center.y}, 0);
    } else {
        return;
    }
    body->ResetMassData();
    // Re-places the fixture in the broad phase, static bodies included.
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void BaseObject::Awake() {
    // A body component the scene put on this object may start first and build its body before Init runs:
    // give it this object's settings now, so that the first body is the one a restart builds again.
    if (auto* c = GetComponent<engine::PhysicsBodyComponent>(); c && !c->Initialized()) {
        c->Type = initBodyType;
        c->isSensor = isSensor;
        c->isBullet = isBullet;
    }
}

void BaseObject::Start() {
    if (existedBody) Init();
}

void BaseObject::Init() {
    engine::Transform& t = transform();
    initPosition = t.position();
    initRotation = t.eulerZ();
    fsBody = Glomper::Game::Utils::SceneObjectExtensions::getOrAddComponent<engine::PhysicsBodyComponent>(
        &gameObject());
    if (!fsBody) return;
    if (!sceneBody_) {
        sceneBody_ = BodySettings{fsBody->linearDamping, fsBody->angularDamping, fsBody->gravityScale,
                                  fsBody->fixedRotation};
    } else if (!fsBody->Initialized()) {
        fsBody->linearDamping = sceneBody_->linearDamping;
        fsBody->angularDamping = sceneBody_->angularDamping;
        fsBody->gravityScale = sceneBody_->gravityScale;
        fsBody->fixedRotation = sceneBody_->fixedRotation;
    }
    fsBody->Type = initBodyType;
    fsBody->isSensor = isSensor;
    fsBody->isBullet = isBullet;
    b2Body* body = fsBody->PhysicsBody();
    if (!body) return;
    engine::SetUserData(body, this);
    if (localCenter) MoveFirstFixtureTo(body, localCenter->transform().localPosition().xy());
}

void BaseObject::Restart() {
    engine::Transform& t = transform();
    t.SetPosition(initPosition);
    t.SetRotation(initRotation);
    // A body that was not removed first would pull the object back after the next step: move it too.
    if (fsBody && fsBody->IsAlive())
        if (b2Body* b = fsBody->ExistingBody()) {
            b->SetTransform({initPosition.x, initPosition.y},
                            engine::FoldDegrees(initRotation) * engine::kDeg2Rad);
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
        }
    Init();
}

void BaseObject::RemoveFsBody() {
    if (!fsBody) return;
    engine::SceneObject::Destroy(fsBody);
    fsBody = nullptr;
}

GLOMPER_REGISTER_COMPONENT(BaseObject, [](auto& t) {
    t.Field("localCenter", &BaseObject::localCenter)
        .Field("fsBody", &BaseObject::fsBody)
        .Field("initBodyType", &BaseObject::initBodyType)
        .Field("isSensor", &BaseObject::isSensor)
        .Field("isBullet", &BaseObject::isBullet)
        .Field("existedBody", &BaseObject::existedBody);
});

}  // namespace Tovelk::Game::Model
