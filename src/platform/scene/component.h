#pragma once
// Components: the behaviour attached to scene objects, called by the engine through the lifecycle below.
#include <nlohmann/json.hpp>

#include <string>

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
    virtual void Awake() {}                       // once, when first active
    virtual void OnEnable() {}                    // each time it becomes active and enabled
    virtual void Start() {}                       // once, before its first Update
    virtual void Update() {}                      // every frame
    virtual void FixedUpdate() {}                 // every physics step, before the world steps
    virtual void LateUpdate() {}                  // every frame, after physics
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Adds this component's part of the --dump-state snapshot (and of the replay hash).
    virtual void OnDumpState(nlohmann::ordered_json& /*root*/) const {}
    // Checks the fields read from a scene file (after references resolve); a non-empty message fails the load.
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
    void RefreshRunnable();
};

}  // namespace engine

#include "platform/scene/scene_object.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine
