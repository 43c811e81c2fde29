/*
 * Takes scene trees in, drives their components' callbacks and frees them again. Adopt flattens a
 * tree into owned_ and activates it if its parent is active, which runs Awake and OnEnable and
 * queues the components for Start. StartWaiting later calls Start and enters each started
 * component in the pass lists that Update, FixedUpdate and LateUpdate walk. Destroy only marks and
 * queues; FlushQueued calls OnDisable and OnDestroy, frees the memory and then compacts the lists.
 * Flushing must therefore stay outside the passes, which don't test for null.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/component.h"

namespace engine {

World& World::Make() {
    instance_ = new World;
    return *instance_;
}

std::size_t World::componentCount() const {
    return static_cast<std::size_t>(
        std::count_if(components_.begin(), components_.end(), [](auto* c) { return c; }));
}

void World::Track(Component* c) {
    c->order_ = nextOrder_++;
    components_.push_back(c);
}

// Keeps a pass list in creation order; components usually start in the order they were made.
void World::InsertInOrder(std::vector<Component*>& list, Component* c) {
    if (list.empty() || list.back()->order_ < c->order_) {
        list.push_back(c);
        return;
    }
    // A late starter goes before the first higher order: 5 put into 3, 7, 9 lands in front of 7.
    list.insert(
        std::upper_bound(list.begin(), list.end(), c, [](auto* a, auto* b) { return a->order_ < b->order_; }),
        c);
}

void World::ListForPasses(Component* c) {
    if (!(c->idlePasses_ & Component::kIdleUpdate)) InsertInOrder(updateList_, c);
    if (!(c->idlePasses_ & Component::kIdleFixedUpdate)) InsertInOrder(fixedList_, c);
    if (!(c->idlePasses_ & Component::kIdleLateUpdate)) InsertInOrder(lateList_, c);
}

// Numbers a parent's components before those of its children, which is the order the passes keep.
void World::EnterWorld(SceneObject* o) {
    o->inWorld_ = true;
    for (auto& c : o->components_) Track(c.get());
    for (auto* ch : o->children_) EnterWorld(ch);
}

static void CollectTree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (auto* ch : o->children()) CollectTree(ch, out);
}

SceneObject* World::Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    SceneObject* r = root.get();
    // Ownership of the whole tree moves here; children are owned by the world too.
    std::vector<SceneObject*> tree;
    CollectTree(r, tree);
    owned_.push_back(std::move(root));
    // Index 0 is the root, which is already owned; taking it again would free it twice.
    for (std::size_t i = 1; i < tree.size(); ++i) owned_.emplace_back(tree[i]);
    if (parent) {
        r->parent_ = parent;
        r->transform_.Reparent(&parent->transform_);
        parent->children_.push_back(r);
    } else {
        roots_.push_back(r);
    }
    // The whole tree enters as inactive, so that RefreshActive decides afresh what is active; a
    // root counts as having an active parent.
    r->activeInHierarchy_ = false;
    for (auto* o : tree) o->activeInHierarchy_ = false;
    EnterWorld(r);
    r->RefreshActive(parent ? parent->activeInHierarchy() : true);
    return r;
}

SceneObject* World::Create(const std::string& name, SceneObject* parent) {
    return Adopt(std::make_unique<SceneObject>(name), parent);
}

void World::OnAttached(Component* c) {
    SceneObject& o = c->gameObject();
    // Components of a tree still being built are tracked later, by EnterWorld.
    if (!o.inWorld_) return;
    Track(c);
    if (o.activeInHierarchy()) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component* c) {
    if (!c->IsAlive()) return;
    // A component already awoken may still wait in pendingStart_ because it was off, so enabling
    // it again also makes the start pass due.
    if (!c->awoken_ || !pendingStart_.empty()) startDue_ = true;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        pendingStart_.push_back(c);
    }
    // Awake may have disabled, deactivated or destroyed the component, so everything is tested
    // again. enabledCalled_ is set before the call and pairs each OnEnable with one OnDisable.
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject().activeInHierarchy() && c->IsAlive()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::DisableComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void World::OnActivation(SceneObject* o, bool active) {
    if (!o->inWorld_) return;
    // Copy: callbacks may add components.
    std::vector<Component*> list;
    for (auto& c : o->components_) list.push_back(c.get());
    for (Component* c : list) {
        c->RefreshRunnable();
        if (active) {
            AwakeAndEnable(c);
        } else {
            DisableComponent(c);
            // Switching the object off stops its components' routines; OnComponentEnabled has no
            // such step for a component that is merely disabled.
            RoutineScheduler::StopOwner(c);
        }
    }
}

void World::OnComponentEnabled(Component* c, bool enabled) {
    // Nothing is called while the object is inactive; AwakeAndEnable reads enabled_ once the
    // object comes on.
    if (!c->owner_ || !c->owner_->inWorld_ || !c->owner_->activeInHierarchy()) return;
    if (enabled) {
        AwakeAndEnable(c);
    } else {
        DisableComponent(c);
    }
}

// Expects parent_ to hold the new parent already. A move between two parents leaves roots_ alone.
void World::OnParentChanged(SceneObject* o, SceneObject* oldParent) {
    if (!o->inWorld_) return;
    if (!oldParent && o->parent_) std::erase(roots_, o);
    if (oldParent && !o->parent_) roots_.push_back(o);
}

void World::StartWaiting() {
    // Components woken while starting others are started in the same pass; one enabled meanwhile, after
    // the pass looked at it, is due again next frame.
    startDue_ = false;
    std::vector<Component*> waiting;
    // Goes by index and reads the size each time, because Start can append to pendingStart_ and
    // move its storage.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c->IsAlive() || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->RefreshRunnable();
        ListForPasses(c);
        c->Start();
    }
    pendingStart_ = std::move(waiting);
}

template <void (Component::*Pass)()>
void World::RunPass(std::vector<Component*>& list) {
    // Components added meanwhile wait for the next pass.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Destroy clears runnable_ at once, so a component destroyed earlier in this pass is
        // skipped although its memory stays until the flush.
        if (c->runnable_) (c->*Pass)();
    }
}

void World::Update() {
    RunPass<&Component::Update>(updateList_);
}

void World::FixedUpdate() {
    RunPass<&Component::FixedUpdate>(fixedList_);
}

void World::LateUpdate() {
    RunPass<&Component::LateUpdate>(lateList_);
}

void World::NotifyApplicationPause(bool paused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->destroyPending_ && c->owner_->activeInHierarchy_)
            c->OnApplicationPause(paused);
    }
}

void World::MarkTree(SceneObject* o) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) {
        c->destroyPending_ = true;
        c->runnable_ = false;
    }
    for (auto* ch : o->children_) MarkTree(ch);
}

void World::Destroy(SceneObject* o) {
    if (!o || o->destroyPending_) return;
    MarkTree(o);
    // Only the top object is queued, since Release takes the children along.
    destroyObjects_.push_back(o);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    c->runnable_ = false;
    destroyComponents_.push_back(c);
}

void World::ReleaseComponent(Component* c) {
    if (c->owner_->inWorld_) {
        DisableComponent(c);
        RoutineScheduler::StopOwner(c);
        if (c->awoken_) c->OnDestroy();
    }
    // Needed again after the stop above, because OnDestroy can start new routines.
    RoutineScheduler::StopOwner(c);
    // Slots are nulled, not erased, so positions in the lists stay valid; FlushQueued removes the
    // nulls in one go.
    for (auto* list : {&components_, &updateList_, &fixedList_, &lateList_}) {
        auto it = std::find(list->begin(), list->end(), c);
        if (it != list->end()) {
            *it = nullptr;
            needsCompaction_ = true;
        }
    }
    std::erase(pendingStart_, c);
}

void World::Release(SceneObject* o) {
    // Children first, so a parent's OnDestroy still sees a consistent tree above it.
    while (!o->children_.empty()) Release(o->children_.back());
    for (auto& c : o->components_) ReleaseComponent(c.get());
    // Leaving the parent's list is also what ends the loop over children_ in the caller.
    if (o->parent_) {
        std::erase(o->parent_->children_, o);
    } else {
        std::erase(roots_, o);
    }
    o->parent_ = nullptr;
    o->transform_.Reparent(nullptr);
    auto it = std::find_if(owned_.begin(), owned_.end(), [o](auto& p) { return p.get() == o; });
    if (it != owned_.end()) {
        // Moved out first, so that owned_ is complete again before the destructor runs.
        std::unique_ptr<SceneObject> dead = std::move(*it);
        owned_.erase(it);
    }
}

void World::FlushQueued() {
    // Repeats because OnDestroy can queue more; swapping the queues out keeps those additions away
    // from the vector being walked.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            SceneObject* owner = c->owner_;
            if (owner->destroyPending_) continue;  // goes with its object
            ReleaseComponent(c);
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> dead = std::move(*it);
                list.erase(it);
            }
        }
        std::vector<SceneObject*> objs;
        objs.swap(destroyObjects_);
        for (SceneObject* o : objs) {
            // Skip ones already released with a destroyed ancestor.
            bool owned = std::any_of(owned_.begin(), owned_.end(), [o](auto& p) { return p.get() == o; });
            if (owned) Release(o);
        }
    }
    if (needsCompaction_) {
        for (auto* list : {&components_, &updateList_, &fixedList_, &lateList_}) std::erase(*list, nullptr);
        needsCompaction_ = false;
    }
}

// DestroyAll tests persistent_ on roots only, so the flag goes on the topmost ancestor and keeps
// the whole tree.
void World::MarkPersistent(SceneObject* o) {
    while (o->parent_) o = o->parent_;
    o->persistent_ = true;
}

void World::DestroyAll(bool keepPersistent) {
    for (SceneObject* r : std::vector<SceneObject*>(roots_))
        if (!keepPersistent || !r->persistent_) Destroy(r);
    FlushDestroyed();
}

// Scans in order of adoption, so of two active objects with the same name the one adopted first
// wins.
SceneObject* World::Find(const std::string& name) const {
    for (auto& o : owned_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == name) return o.get();
    return nullptr;
}

SceneObject* World::FindWithTag(const std::string& tag) const {
    for (auto& o : owned_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : owned_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// A leading slash is optional: "/A/B/C" and "A/B/C" both split into first "A" and rest "B/C".
SceneObject* World::FindPath(const std::string& path) const {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    std::string first = p.substr(0, p.find('/'));
    std::string rest = p.find('/') == std::string::npos ? "" : p.substr(p.find('/') + 1);
    for (SceneObject* r : roots_) {
        if (r->name() != first || r->destroyPending_) continue;
        if (rest.empty()) return r;
        // Finding nothing below this root doesn't end the search, as another root may have the
        // same name.
        if (SceneObject* f = r->FindChild(rest)) return f;
    }
    return nullptr;
}

}  // namespace engine
