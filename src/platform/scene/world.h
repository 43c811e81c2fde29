#pragma once
// The world: every live scene object, the component lifecycle passes and end-of-frame destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {

class World {
  public:
    // Never destroyed: objects left at exit must not outlive the statics their components use. The pointer
    // starts null before any code runs, so the test is inline and safe at any point of start-up.
    static World& Get() { return instance_ ? *instance_ : Make(); }

    // Takes ownership of a detached tree, puts it into the world and wakes its components.
    SceneObject* Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr);
    SceneObject* Create(const std::string& name, SceneObject* parent);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return owned_.size(); }
    std::size_t componentCount() const;

    // Lifecycle passes, called by the engine's frame loop. Starting and destroying have nothing to do on
    // most frames: that test is inline.
    void StartPending() {
        if (startDue_) StartWaiting();
    }
    void Update();
    void FixedUpdate();
    void LateUpdate();
    void FlushDestroyed() {
        if (!destroyObjects_.empty() || !destroyComponents_.empty() || needsCompaction_) FlushQueued();
    }
    void NotifyApplicationPause(bool paused);

    void Destroy(SceneObject* o);
    void Destroy(Component* c);
    void MarkPersistent(SceneObject* o);
    // Destroys every object that is not persistent (scene change) or every object (shutdown).
    void DestroyAll(bool keepPersistent);

    SceneObject* Find(const std::string& name) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    // Resolves "A/B/C" from the roots (inactive objects included).
    SceneObject* FindPath(const std::string& path) const;
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && c->IsAlive())
                if (auto* t = ComponentAs<T>(c)) out.push_back(t);
        return out;
    }

    // Hooks used by SceneObject and Component.
    void OnAttached(Component* c);
    void OnActivation(SceneObject* o, bool active);
    void OnComponentEnabled(Component* c, bool enabled);
    void OnParentChanged(SceneObject* o, SceneObject* oldParent);

  private:
    static inline World* instance_ = nullptr;
    static World& Make();
    void StartWaiting();
    void FlushQueued();
    void AwakeAndEnable(Component* c);
    void DisableComponent(Component* c);
    void MarkTree(SceneObject* o);
    void Release(SceneObject* o);
    void ReleaseComponent(Component* c);
    void EnterWorld(SceneObject* o);

    std::vector<std::unique_ptr<SceneObject>> owned_;
    std::vector<SceneObject*> roots_;
    // Creation order. Slots freed while destroying are null until the compaction that ends FlushDestroyed,
    // so the passes never meet one.
    std::vector<Component*> components_;
    // The started ones among them, in creation order, less those whose type has no Update (FixedUpdate,
    // LateUpdate) of its own. A component can run in a pass only once started, and starting happens only
    // at the head of a frame, outside every pass, so it joins the lists then: objects that never become
    // active (closed panels) cost the passes nothing.
    std::vector<Component*> updateList_, fixedList_, lateList_;
    std::uint64_t nextOrder_ = 0;
    void Track(Component* c);
    void ListForPasses(Component* c);
    static void InsertInOrder(std::vector<Component*>& list, Component* c);
    template <void (Component::*Pass)()>
    void RunPass(std::vector<Component*>& list);
    std::vector<Component*> pendingStart_;
    // Something was woken, enabled or activated since the last start pass: a component left waiting (its
    // object or itself off) can only start after such an event, so quiet frames skip the pass.
    bool startDue_ = false;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    bool needsCompaction_ = false;
};

}  // namespace engine
