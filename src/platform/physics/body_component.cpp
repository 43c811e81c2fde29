/*
 * Builds a Box2D body from the component's settings and the shapes beneath its object, then keeps
 * the object at the body's pose. CreateBody joins the world, makes the body and its fixtures, and
 * ends with a first FollowBody, which leads to Sync. The `initialized` flag lets this happen once:
 * it stays set after OnDestroy or DetachFromWorld, so PhysicsBody() then returns null and builds
 * nothing.
 */
#include "platform/physics/body_component.h"

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_components.h"

namespace engine {

PhysicsBodyComponent::~PhysicsBodyComponent() {
    if (PhysicsWorld* w = world_.get()) {
        w->UnregisterBody(this);
        if (body) w->DestroyBody(body);
    }
}

b2Body* PhysicsBodyComponent::PhysicsBody() {
    if (!initialized) CreateBody();
    return body;
}

void PhysicsBodyComponent::CreateBody() {
    PhysicsWorld& w = PhysicsWorld::Ensure();
    if (w.IsLocked()) {
        // Box2D cannot add bodies inside a step: make it right after.
        w.Defer([ref = Ref<PhysicsBodyComponent>(this)] {
            // The component may be gone by then, so the reference is checked. Going through
            // PhysicsBody() lets several deferred requests end in one body.
            if (auto* c = ref.get()) c->PhysicsBody();
        });
        return;
    }
    initialized = true;
    world_ = &w;
    w.RegisterBody(this);

    Transform& t = transform();
    Vec3 p = t.position();
    // FoldDegrees turns 270 into -90, about -1.571 rad, while 180 stays as it is.
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(Type);
    def.position = {p.x, p.y};
    // Rotations read 0..360 from the object; bodies start in (-pi, pi].
    def.angle = FoldDegrees(t.eulerZ()) * 0.017453292f;
    def.bullet = isBullet;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    body = w.CreateBody(def, this);
    // `initialized` is already true here, so a failed creation is not tried again.
    if (!body) return;

    ShapeFrame frame;
    frame.bodyPos = def.position;
    frame.bodyAngle = def.angle;
    // Box2D puts each new fixture at the head of the list: make them last to first so that the first
    // shape's fixture comes first.
    std::vector<ShapeComponent*> shapes = gameObject().GetComponentsInChildren<ShapeComponent>();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        ShapeComponent* s = *it;
        if (!s->enabled()) continue;
        // A shape under a nested body belongs to that body.
        const SceneObject* o = &s->gameObject();
        while (o && !o->GetComponent<PhysicsBodyComponent>()) o = o->parent();
        // The climb starts at the shape's own object and stops at the nearest body component. For
        // a shape on C under B under this object, where B has a body too, it stops at B and the
        // shape is skipped.
        if (o != &gameObject()) continue;
        frame.shapeObject = &s->gameObject();
        BuiltShape built;
        std::string err = s->CheckData();
        if (err.empty()) err = s->Build(frame, built);
        if (!err.empty() || !built.shape) {
            Log::Errorf("Physics: object '{}': {}: {}; the shape is left out", s->gameObject().Path(),
                        s->TypeName(), err);
            continue;
        }
        b2FixtureDef fd;
        fd.shape = built.shape;
        fd.density = s->density;
        fd.friction = s->friction;
        fd.restitution = s->restitution;
        fd.isSensor = s->isSensor || isSensor;
        fd.filter = s->Filter();
        s->fixture = w.CreateFixture(body, fd, s, s->gameObject().tag());
    }
    SetUserTag(body, gameObject().tag());
    // The synced position starts at 1e30, so InSync fails here and Sync records its first real
    // values.
    FollowBody();
}

void PhysicsBodyComponent::Sync() {
    // Something moved since the last write (the body or the object): place the object again.
    const b2Transform& xf = body->GetTransform();
    float angle = body->GetAngle();
    Transform& t = transform();
    syncedPos_ = xf.p;
    syncedAngle_ = angle;
    t.SetPosition(Vec3{xf.p.x, xf.p.y, t.position().z});
    t.SetRotation(angle * 57.29578f);
    // Read back after both writes: a pose taken earlier would differ from the object's and make
    // InSync fail on the next call.
    syncedLocal_ = t.localPose();
}

// Clearing world_ turns the destructor's own cleanup into a no-op.
void PhysicsBodyComponent::OnDestroy() {
    if (PhysicsWorld* w = world_.get()) {
        w->UnregisterBody(this);
        if (body) w->DestroyBody(body);
    }
    body = nullptr;
    world_ = nullptr;
}

void PhysicsBodyComponent::DetachFromWorld() {
    body = nullptr;
    world_ = nullptr;
}

void SetBodySensor(b2Body* body, bool sensor) {
    if (!body) return;
    // Changes the fixtures present now; the component's isSensor field keeps its value.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
}

GLOMPER_REGISTER_COMPONENT(PhysicsBodyComponent, [](auto& t) {
    t.Field("Type", &PhysicsBodyComponent::Type)
        .Field("isSensor", &PhysicsBodyComponent::isSensor)
        .Field("isBullet", &PhysicsBodyComponent::isBullet)
        .Field("linearDamping", &PhysicsBodyComponent::linearDamping)
        .Field("angularDamping", &PhysicsBodyComponent::angularDamping)
        .Field("gravityScale", &PhysicsBodyComponent::gravityScale)
        .Field("fixedRotation", &PhysicsBodyComponent::fixedRotation);
});

}  // namespace engine
