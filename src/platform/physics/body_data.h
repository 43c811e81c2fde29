#pragma once
// What our layer hangs on Box2D's bodies, fixtures and joints: the owning component, the game's user data
// (a weak reference to any scene object or component), a user tag, and per-body collision handlers.
// Game code reads contacts, manifolds and impulses straight from Box2D and uses these accessors for the rest.
#include <box2d/box2d.h>

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/object.h"

namespace engine {

class PhysicsBodyComponent;
class ShapeComponent;
class JointComponent;

// Called when a contact of the body begins (and again every step while a handler keeps refusing it):
// `own` is the body's fixture, `other` the fixture it meets. Returning false disables the contact.
using CollisionHandler = std::function<bool(b2Fixture* own, b2Fixture* other, b2Contact* contact)>;
// Called when a contact of the body ends.
using SeparationHandler = std::function<void(b2Fixture* own, b2Fixture* other, b2Contact* contact)>;

struct BodyData {
    PhysicsBodyComponent* component = nullptr;
    Ref<Object> userData;
    std::string userTag;
    struct Handler {
        int id;
        CollisionHandler fn;
    };
    std::vector<Handler> onCollision;
    std::vector<std::pair<int, SeparationHandler>> onSeparation;
};

struct FixtureData {
    ShapeComponent* shape = nullptr;
    std::string userTag;
};

struct JointData {
    JointComponent* component = nullptr;
    std::any userData;
};

// Bodies, fixtures and joints made outside our layer have no data: the getters then return empty values
// and the setters do nothing.
inline BodyData* DataOf(const b2Body* b) {
    return b ? reinterpret_cast<BodyData*>(const_cast<b2Body*>(b)->GetUserData().pointer) : nullptr;
}
inline FixtureData* DataOf(const b2Fixture* f) {
    return f ? reinterpret_cast<FixtureData*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}
inline JointData* DataOf(const b2Joint* j) {
    return j ? reinterpret_cast<JointData*>(const_cast<b2Joint*>(j)->GetUserData().pointer) : nullptr;
}

// The game object a body stands for (null when none or when it was destroyed).
inline Object* UserData(const b2Body* b) {
    BodyData* d = DataOf(b);
    return d ? d->userData.get() : nullptr;
}
template <typename T>
T* UserDataAs(const b2Body* b) {
    return dynamic_cast<T*>(UserData(b));
}
inline void SetUserData(b2Body* b, Object* o) {
    if (BodyData* d = DataOf(b)) d->userData = Ref<Object>(o);
}
const std::string& UserTag(const b2Body* b);
void SetUserTag(b2Body* b, std::string_view tag);
const std::string& UserTag(const b2Fixture* f);
inline PhysicsBodyComponent* BodyComponentOf(const b2Body* b) {
    BodyData* d = DataOf(b);
    return d ? d->component : nullptr;
}
inline ShapeComponent* ShapeOf(const b2Fixture* f) {
    FixtureData* d = DataOf(f);
    return d ? d->shape : nullptr;
}

// Collision handlers of a body; the id removes the handler again.
int AddCollisionHandler(b2Body* b, CollisionHandler fn);
int AddSeparationHandler(b2Body* b, SeparationHandler fn);
void RemoveCollisionHandler(b2Body* b, int id);
void RemoveSeparationHandler(b2Body* b, int id);

// A joint's user data (any value; the rope keeps its drawing record here).
inline void SetJointUserData(b2Joint* j, std::any v) {
    if (JointData* d = DataOf(j)) d->userData = std::move(v);
}
template <typename T>
T* JointUserData(const b2Joint* j) {
    JointData* d = DataOf(j);
    return d ? std::any_cast<T>(&d->userData) : nullptr;
}
inline JointComponent* JointComponentOf(const b2Joint* j) {
    JointData* d = DataOf(j);
    return d ? d->component : nullptr;
}

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace engine
