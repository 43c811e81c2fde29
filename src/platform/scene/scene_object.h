#pragma once
// Scene objects: a named node of the scene tree with a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace engine {

class Component;
template <typename T>
void PresetIdlePasses(Component& c);  // component.h

// The component as a T, or null. A final type is told by its exact type: a cast that fails walks the
// whole chain of bases, and per-frame lookups (a wheel's animator, a rotor's sprite) pay it for every
// component they pass.
template <typename T, typename C = Component>  // C: checked where the component's class is complete
T* ComponentAs(C* c) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

class SceneObject : public Object {
  public:
    explicit SceneObject(std::string name = "Object");
    // Defined in the .cpp because Component is incomplete here, and unique_ptr needs the full type
    // to delete it.
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    // This is the live list, so copy it before a loop that re-parents or destroys children.
    const std::vector<SceneObject*>& children() const { return children_; }
    // Re-parents; keepWorld keeps the world position and rotation.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    // Finds a descendant by a "/"-separated path of names.
    SceneObject* FindChild(std::string_view path) const;
    // Names from the root down, such as 'Robot/Arm/Hand'. Siblings may share a name, so a path
    // need not be unique.
    std::string Path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && t->IsAlive()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && t->IsAlive()) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        PresetIdlePasses<T>(*raw);
        Attach(std::move(c));
        return raw;
    }
    // Adds a registered component type by name; null when the name is unknown.
    Component* AddComponent(const std::string& typeName);
    // Attaches a component; it is awoken and enabled at once when the object is active.
    void Attach(std::unique_ptr<Component> c);

    bool persistent() const { return persistent_; }

    // Scene-wide queries on the active world.
    static SceneObject* Find(const std::string& name);
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindAllWithTag(const std::string& tag);
    static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
    // Copies the tree with its components; references inside the tree point into the copy.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    static void Destroy(SceneObject* o);
    static void Destroy(Component* c);
    static void DontDestroyOnLoad(SceneObject* o);

  private:
    friend class World;
    friend class Component;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && t->IsAlive()) out.push_back(t);
        for (auto* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void RefreshActive(bool parentActive);

    std::string name_, tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // A stored result that RefreshActive rewrites; it has to run whenever the own flag or the
    // parent changes.
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    // Decides ownership in the destructor: while this is false, the object deletes its children.
    bool inWorld_ = false;
    // Built before the members below it, so its constructor must not read the parent, children or
    // components.
    Transform transform_;
    SceneObject* parent_ = nullptr;
    // Each child's parent_ must point back here; SetParent changes both sides together.
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
