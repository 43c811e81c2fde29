#pragma once
// Components: the behaviour attached to scene objects, called by the engine through the lifecycle below.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "platform/routine/routine.h"
#include "platform/scene/object.h"

namespace engine {

class SceneObject;
class Transform;
struct TypeInfo;

class Component : public Object {
  public:
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the order the engine calls it.
    virtual void Awake() {}     // once, when first active
    virtual void OnEnable() {}  // each time it becomes active and enabled
    virtual void Start() {}     // once, before its first Update
    // A type that keeps the base (empty) version of one of these is left out of that pass altogether;
    // see PresetIdlePasses below.
    virtual void Update() {}       // every frame
    virtual void FixedUpdate() {}  // every physics step, before the world steps
    virtual void LateUpdate() {}   // every frame, after physics
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Adds this component's part of the --dump-state snapshot (and of the replay hash).
    virtual void OnDumpState(nlohmann::ordered_json& /*root*/) const {}
    // Checks the fields read from a scene file (after references resolve); a non-empty message fails the
    // load.
    virtual std::string Validate() const { return {}; }

    // Routines run on the engine's schedule and stop when this component dies or its object deactivates.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;

    // Registered type name (set by the registry); empty for unregistered test components.
    virtual const char* TypeName() const { return ""; }

  private:
    template <typename T>
    friend void PresetIdlePasses(Component& c);
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    // Cached "started, enabled, active in hierarchy and not being destroyed": the per-frame passes test
    // only this, without touching the owner.
    bool runnable_ = false;
    static constexpr unsigned char kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4;
    unsigned char idlePasses_ = 0;
    std::uint64_t order_ = 0;  // place in the world's creation order, for the pass lists
    void RefreshRunnable();
};

}  // namespace engine

#include "platform/scene/scene_object.h"

namespace engine {
namespace detail {
// True when T's member names the base's own no-op (no class down to T overrides it); an override that is
// private, overloaded or ambiguous reads as "overridden", which only costs a call.
template <typename T>
constexpr bool UsesBaseUpdate() {
    if constexpr (requires { &T::Update; })
        return std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return false;
}
template <typename T>
constexpr bool UsesBaseFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return false;
}
template <typename T>
constexpr bool UsesBaseLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return false;
}
}  // namespace detail

// Marks the passes a component of exactly type T leaves to the base versions, so the world never lists
// it for them (called where the concrete type is known: AddComponent<T>, the registry's factory).
template <typename T>
void PresetIdlePasses(Component& c) {
    if constexpr (detail::UsesBaseUpdate<T>()) c.idlePasses_ |= Component::kIdleUpdate;
    if constexpr (detail::UsesBaseFixedUpdate<T>()) c.idlePasses_ |= Component::kIdleFixedUpdate;
    if constexpr (detail::UsesBaseLateUpdate<T>()) c.idlePasses_ |= Component::kIdleLateUpdate;
}

inline Transform& Component::transform() const {
    return owner_->transform();
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine
