/*
 * Owns the Box2D world and keeps it in agreement with the scene components that use it. The world
 * is built by the first call to world(). Awake registers Stepper with the engine, and its hook
 * calls Step: buoyancy controllers, the Box2D step, deferred work, then FollowAll. Bodies,
 * fixtures and joints carry heap records in their user data that point back to the owning
 * components. Box2D cannot be changed while it steps, so creation then returns null and
 * destruction is queued. Teardown unhooks the components before the world goes.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <chrono>

#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/physics/body_component.h"
#include "platform/physics/buoyancy.h"
#include "platform/physics/joint_components.h"
#include "platform/physics/shape_components.h"
#include "platform/scene/world.h"

namespace engine {
namespace {
// In order of Awake, newest last; Current searches it from the back.
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> w;
    return w;
}
// UserTag returns a reference, so the answer for a missing record must be an object that lives on.
const std::string kNoTag;

// Runs the body's handlers for a beginning (or still refused) contact; false when any refuses it.
bool AskHandlers(b2Fixture* own, b2Fixture* other, b2Contact* c) {
    BodyData* d = DataOf(own->GetBody());
    if (!d || d->onCollision.empty()) return true;
    bool ok = true;
    // Copy: a handler may remove itself.
    auto handlers = d->onCollision;
    // Every handler is called even after one has refused, so none misses the contact. An empty
    // function counts as consent.
    for (auto& h : handlers)
        if (h.fn && !h.fn(own, other, c)) ok = false;
    return ok;
}
bool IsSensorContact(b2Contact* c) {
    return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
}
}  // namespace

const std::string& UserTag(const b2Body* b) {
    BodyData* d = DataOf(b);
    return d ? d->userTag : kNoTag;
}
void SetUserTag(b2Body* b, std::string_view tag) {
    // The ball re-tags its body every frame it stands: the same tag again costs a compare.
    if (BodyData* d = DataOf(b); d && d->userTag != tag) d->userTag = tag;
}
const std::string& UserTag(const b2Fixture* f) {
    FixtureData* d = DataOf(f);
    return d ? d->userTag : kNoTag;
}

namespace {
// Shared by both kinds of handler and starting at 1, because 0 is the answer when the body has no
// record and nothing was added.
int g_handlerId = 1;
}  // namespace
int AddCollisionHandler(b2Body* b, CollisionHandler fn) {
    BodyData* d = DataOf(b);
    if (!d) return 0;
    int id = g_handlerId++;
    d->onCollision.push_back({id, std::move(fn)});
    return id;
}
int AddSeparationHandler(b2Body* b, SeparationHandler fn) {
    BodyData* d = DataOf(b);
    if (!d) return 0;
    int id = g_handlerId++;
    d->onSeparation.emplace_back(id, std::move(fn));
    return id;
}
// An unknown id changes nothing. Removal is allowed from inside a handler, since the callers loop
// over a copy of the list.
void RemoveCollisionHandler(b2Body* b, int id) {
    if (BodyData* d = DataOf(b)) std::erase_if(d->onCollision, [id](auto& h) { return h.id == id; });
}
void RemoveSeparationHandler(b2Body* b, int id) {
    if (BodyData* d = DataOf(b)) std::erase_if(d->onSeparation, [id](auto& h) { return h.first == id; });
}

class PhysicsWorld::Listener : public b2ContactListener, public b2DestructionListener {
  public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        bool okA = AskHandlers(a, b, c);
        // Asked separately rather than inside one &&, so the second body's handlers run even when
        // the first refuses.
        bool okB = AskHandlers(b, a, c);
        if (!(okA && okB)) {
            c->SetEnabled(false);
            // Remembered because the disabling lasts only until the contact's next update;
            // PreSolve and Step renew it from this set.
            w_.refused_.insert(c);
        }
    }
    void EndContact(b2Contact* c) override {
        // Must go before Box2D frees the contact, or the set would keep a dangling pointer.
        w_.refused_.erase(c);
        // Each side's handlers get their own fixture first, whichever of A or B it is. Refused
        // contacts are reported here too.
        for (int side = 0; side < 2; ++side) {
            b2Fixture* own = side == 0 ? c->GetFixtureA() : c->GetFixtureB();
            b2Fixture* other = side == 0 ? c->GetFixtureB() : c->GetFixtureA();
            BodyData* d = DataOf(own->GetBody());
            if (!d || d->onSeparation.empty()) continue;
            // A copy, so handlers may add or remove others. One removed during this round still
            // gets its call, and one added waits for the next separation.
            auto handlers = d->onSeparation;
            for (auto& [id, fn] : handlers)
                if (fn) fn(own, other, c);
        }
    }
    // Box2D re-enables every contact at each update; a refused one is asked again while it lasts.
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        if (w_.refused_.empty() || !w_.refused_.count(c)) return;
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        bool ok = AskHandlers(a, b, c);
        // The call stands left of && so that B's handlers are asked even when A's refused.
        ok = AskHandlers(b, a, c) && ok;
        if (ok) {
            // Once both sides agree the contact turns solid and stays so until it ends; the
            // handlers are not asked again.
            w_.refused_.erase(c);
        } else {
            c->SetEnabled(false);
        }
    }
    // Box2D sends this only for joints it removes along with a body, not for a direct
    // DestroyJoint.
    void SayGoodbye(b2Joint* j) override { w_.ForgetJoint(j); }
    void SayGoodbye(b2Fixture* f) override {
        if (FixtureData* d = DataOf(f)) {
            // The comparison spares a shape that already points at a different fixture.
            if (d->shape && d->shape->fixture == f) d->shape->fixture = nullptr;
            delete d;
            f->GetUserData().pointer = 0;
        }
    }

  private:
    PhysicsWorld& w_;
};

class PhysicsWorld::Stepper : public EngineSystem {
  public:
    explicit Stepper(PhysicsWorld& w) : w_(w) {}
    unsigned Hooks() const override { return kPhysicsStep | kLateFrame; }
    void OnPhysicsStep(float dt) override {
        // Switching the component off halts the simulation but leaves the world and its bodies in
        // place.
        if (w_.isActiveAndEnabled()) w_.Step(dt);
    }
    // Bodies moved by game code in a frame without a step still carry their objects. A step made between
    // frames (tests, tools) does not count for the next frame, as the serial has moved on by then.
    void OnLateFrame() override {
        // When Step returns early because of `stopped`, stepFrame_ keeps its old value, so objects
        // still follow their bodies from here.
        if (w_.stepFrame_ != Engine::frameSerial() && w_.world_) w_.FollowAll();
    }

  private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld() = default;

// Covers destruction without OnDestroy. After an OnDestroy world_ is normally null and Teardown
// ends early.
PhysicsWorld::~PhysicsWorld() {
    Teardown();
    std::erase(Worlds(), this);
}

PhysicsWorld* PhysicsWorld::Current() {
    auto& w = Worlds();
    // Newest first, so during a scene change the incoming world wins over one still being removed.
    for (auto it = w.rbegin(); it != w.rend(); ++it)
        if ((*it)->IsAlive()) return *it;
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Ensure() {
    if (PhysicsWorld* w = Current()) return *w;
    SceneObject* o = SceneObject::Create("PhysicsWorld");
    return *o->AddComponent<PhysicsWorld>();
}

void PhysicsWorld::Awake() {
    // Erasing first keeps the entry unique and moves it to the newest place if Awake runs again.
    std::erase(Worlds(), this);
    Worlds().push_back(this);
    if (!stepper_) stepper_ = std::make_unique<Stepper>(*this);
    Engine::Get().AddSystem(stepper_.get());
}

void PhysicsWorld::OnDestroy() {
    Teardown();
    std::erase(Worlds(), this);
}

// Builds the world on demand, so a call after Teardown starts a new, empty one. Code that must not
// create a world tests world_ instead.
b2World* PhysicsWorld::world() {
    if (!world_) {
        world_ = std::make_unique<b2World>(ToB2(gravity));
        listener_ = std::make_unique<Listener>(*this);
        world_->SetContactListener(listener_.get());
        world_->SetDestructionListener(listener_.get());
    }
    return world_.get();
}

void PhysicsWorld::Teardown() {
    // Before the null check, as the stepper is registered even if no world was ever built.
    if (stepper_) Engine::Get().RemoveSystem(stepper_.get());
    if (!world_) return;
    // Components outlive the world by a moment during scene changes: let go of them first.
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) ForgetJoint(j);
    // Looping over a copy keeps this valid if detaching changes bodies_.
    for (PhysicsBodyComponent* b : std::vector(bodies_)) b->DetachFromWorld();
    // Box2D's world destructor sends no goodbyes, so the records are freed by hand.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) FreeBodyData(b);
    // Not earlier: ForgetJoint reaches an owner only while it is listed in joints_.
    joints_.clear();
    bodies_.clear();
    controllers_.clear();
    refused_.clear();
    // Queued work may hold pointers into the dying world, so it is dropped and not run.
    deferred_.clear();
    doomed_.clear();
    ground_ = nullptr;
    // The world holds a raw pointer to the listener, so it goes first.
    world_.reset();
    listener_.reset();
}

void PhysicsWorld::FreeBodyData(b2Body* b) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (FixtureData* d = DataOf(f)) {
            if (d->shape && d->shape->fixture == f) d->shape->fixture = nullptr;
            delete d;
        }
        f->GetUserData().pointer = 0;
    }
    delete DataOf(b);
    b->GetUserData().pointer = 0;
}

void PhysicsWorld::Step(float dt) {
    b2World* w = world();
    // Skips the controllers and deferred work as well, and leaves the step count alone.
    if (stopped) return;
    // Set on each step so that a changed gravity field takes effect at once.
    w->SetGravity(ToB2(gravity));
    // The copy lets a controller add or remove controllers during its Step.
    if (!controllers_.empty())
        for (BuoyancyController* c : std::vector(controllers_))
            if (c->enabled) c->Step(*w);
    if (Engine::Get().timed()) {
        const auto t0 = std::chrono::steady_clock::now();
        // Iteration counts of zero or less are raised to 1.
        w->Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
        boxStepMicros_ +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    } else {
        w->Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    }
    ++stepCount_;
    stepFrame_ = Engine::frameSerial();
    // Sensors have no pre-solve: keep a refused sensor contact disabled between steps.
    for (b2Contact* c : refused_)
        if (IsSensorContact(c)) c->SetEnabled(false);
    // The world is unlocked again here. The batch is moved out first so that work queued while it
    // runs cannot disturb the loop; the outer loop then picks that up. The clear is needed because
    // a moved-from vector has no guaranteed content.
    while (!deferred_.empty()) {
        auto work = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : work) fn();
    }
    // Last, so objects take positions that include what the deferred work did.
    FollowAll();
}

// The work runs either before this returns or after the current Box2D step, so fn must own or
// outlive whatever it captures.
void PhysicsWorld::Defer(std::function<void()> fn) {
    if (IsLocked()) {
        deferred_.push_back(std::move(fn));
    } else {
        fn();
    }
}

void PhysicsWorld::FollowAll() {
    // Placing an object runs no game code, so the list cannot change meanwhile.
    for (PhysicsBodyComponent* b : bodies_) b->FollowBody();
}

RayCastHit PhysicsWorld::RayCastClosest(Vec2 from, Vec2 to, bool skipSensors) {
    RayCastHit hit;
    RayCast(from, to, [&](b2Fixture* f, b2Vec2 p, b2Vec2 n, float fraction) {
        // A negative result makes Box2D ignore this fixture and carry on with the ray unchanged.
        if (skipSensors && f->IsSensor()) return -1.0f;
        hit = {f, FromB2(p), FromB2(n), fraction};
        // Returning the fraction shortens the ray to this hit, so a later report can only be
        // nearer. A hit at 0.8 followed by one at 0.3 leaves 0.3, and a ray that meets nothing
        // returns the default hit.
        return fraction;
    });
    return hit;
}

void PhysicsWorld::RayCast(Vec2 from, Vec2 to, std::function<float(b2Fixture*, b2Vec2, b2Vec2, float)> fn) {
    // Box2D asserts on a zero-length ray.
    if ((to - from).SqrLength() <= 0) return;
    struct Cb : b2RayCastCallback {
        std::function<float(b2Fixture*, b2Vec2, b2Vec2, float)>* fn;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            return (*fn)(f, p, n, fraction);
        }
    } cb;
    cb.fn = &fn;
    world()->RayCast(&cb, ToB2(from), ToB2(to));
}

// A default body definition gives a static body at the origin. If the world is locked the result
// is null and the next call tries again.
b2Body* PhysicsWorld::GroundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = CreateBody(def, nullptr);
    }
    return ground_;
}

void PhysicsWorld::AddController(BuoyancyController* c) {
    // A controller listed twice would apply its forces twice per step.
    if (c && std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end())
        controllers_.push_back(c);
}
void PhysicsWorld::RemoveController(BuoyancyController* c) {
    std::erase(controllers_, c);
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def, PhysicsBodyComponent* owner) {
    b2World* w = world();
    // Checked before the record is allocated, so a refused call leaks nothing.
    if (w->IsLocked()) return nullptr;
    b2BodyDef d = def;
    auto* data = new BodyData();
    data->component = owner;
    // Replaces any user data the caller put in the definition; this class needs the slot for its
    // own record.
    d.userData.pointer = reinterpret_cast<uintptr_t>(data);
    return w->CreateBody(&d);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    if (!body || !world_) return;
    if (world_->IsLocked()) {
        // A second request during the same step is dropped, or the body would be destroyed twice.
        if (std::find(doomed_.begin(), doomed_.end(), body) != doomed_.end()) return;
        doomed_.push_back(body);
        deferred_.push_back([this, body] {
            // Box2D reuses memory, so an entry left here could block the removal of a later body
            // at the same address.
            std::erase(doomed_, body);
            DestroyBody(body);
        });
        return;
    }
    if (body == ground_) ground_ = nullptr;
    // A gear joint hangs on four bodies but Box2D only unhooks it from two: remove gears first.
    DestroyGearsUsing(nullptr, body);
    // Refused contacts of this body are about to be freed.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) refused_.erase(e->contact);
    BodyData* d = DataOf(body);
    // A body removed behind its component's back: the component must not use or remove it again.
    if (d && d->component && d->component->ExistingBody() == body) {
        d->component->DetachFromWorld();
        UnregisterBody(d->component);
    }
    // Fixtures and joints get their goodbyes from Box2D; the body's data is ours to free.
    world_->DestroyBody(body);
    // Freed last, because Box2D ends the body's contacts while destroying it and EndContact still
    // reads this record.
    delete d;
}

b2Fixture* PhysicsWorld::CreateFixture(b2Body* body, const b2FixtureDef& def, ShapeComponent* owner,
                                       std::string tag) {
    // Null for a missing body or during a step; callers must be ready for that.
    if (!body || IsLocked()) return nullptr;
    b2FixtureDef d = def;
    auto* data = new FixtureData{owner, std::move(tag)};
    d.userData.pointer = reinterpret_cast<uintptr_t>(data);
    return body->CreateFixture(&d);
}

b2Joint* PhysicsWorld::CreateJoint(const b2JointDef& def, JointComponent* owner) {
    b2World* w = world();
    if (w->IsLocked()) return nullptr;
    b2Joint* j = w->CreateJoint(&def);
    // The record is attached after creation, and ForgetJoint is what frees it.
    if (j) j->GetUserData().pointer = reinterpret_cast<uintptr_t>(new JointData{owner, {}});
    return j;
}

void PhysicsWorld::DestroyJoint(b2Joint* joint) {
    if (!joint || !world_) return;
    if (world_->IsLocked()) {
        deferred_.push_back([this, joint] { DestroyJoint(joint); });
        return;
    }
    // Gears go first because they keep pointers to the joints they couple. ForgetJoint follows by
    // hand, since Box2D reports no goodbye for a joint destroyed directly.
    DestroyGearsUsing(joint, nullptr);
    ForgetJoint(joint);
    world_->DestroyJoint(joint);
}

// Removes the gears that couple `joint`, or whose coupled joints touch `body`; either may be null.
// The world must exist and be unlocked. Destroying a gear frees the list node in hand, so the scan
// restarts each time: a hinge shared by two gears takes three passes, the last finding nothing.
void PhysicsWorld::DestroyGearsUsing(b2Joint* joint, b2Body* body) {
    bool again = true;
    while (again) {
        again = false;
        for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
            // When `joint` is itself a gear, its removal is left to DestroyJoint.
            if (j->GetType() != e_gearJoint || j == joint) continue;
            auto* g = static_cast<b2GearJoint*>(j);
            bool uses = false;
            for (b2Joint* part : {g->GetJoint1(), g->GetJoint2()}) {
                if (joint && part == joint) uses = true;
                if (body && (part->GetBodyA() == body || part->GetBodyB() == body)) uses = true;
            }
            if (!uses) continue;
            ForgetJoint(g);
            world_->DestroyJoint(g);
            again = true;  // the list changed
            break;
        }
    }
}

// Frees the joint's record and tells its owner. Clearing the pointer makes a second call do
// nothing, so the paths that lead here may overlap.
void PhysicsWorld::ForgetJoint(b2Joint* j) {
    JointData* d = DataOf(j);
    if (!d) return;
    JointComponent* owner = d->component;
    delete d;
    j->GetUserData().pointer = 0;
    // Only the address is compared, so an owner that has unregistered is never dereferenced.
    if (owner && std::find(joints_.begin(), joints_.end(), owner) != joints_.end()) owner->ForgetJoint(j);
}

void PhysicsWorld::RegisterBody(PhysicsBodyComponent* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void PhysicsWorld::UnregisterBody(PhysicsBodyComponent* b) {
    std::erase(bodies_, b);
}
void PhysicsWorld::RegisterJoint(JointComponent* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}
void PhysicsWorld::UnregisterJoint(JointComponent* j) {
    std::erase(joints_, j);
}

void PhysicsWorld::OnDumpState(nlohmann::ordered_json& root) const {
    // A state dump must not build a world, so without one nothing is written.
    if (!world_) return;
    auto& list = root["bodies"];
    // An existing array is kept and extended, so body entries add up, while the "physics" entry
    // below is overwritten.
    if (!list.is_array()) list = nlohmann::ordered_json::array();
    for (PhysicsBodyComponent* c : bodies_) {
        b2Body* b = c->ExistingBody();
        if (!b) continue;
        b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        list.push_back({{"name", c->gameObject().Path()},
                        {"x", p.x},
                        {"y", p.y},
                        {"angle", b->GetAngle()},
                        {"vx", v.x},
                        {"vy", v.y},
                        {"awake", b->IsAwake()}});
    }
    root["physics"] = {{"stopped", stopped}, {"steps", stepCount_}, {"contacts", world_->GetContactCount()}};
}

GLOMPER_REGISTER_COMPONENT(PhysicsWorld, [](auto& t) {
    t.Field("gravity", &PhysicsWorld::gravity)
        .Field("velocityIterations", &PhysicsWorld::velocityIterations)
        .Field("positionIterations", &PhysicsWorld::positionIterations)
        .Field("stopped", &PhysicsWorld::stopped);
});

}  // namespace engine
