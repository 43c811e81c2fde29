/*
 * Implements the object tree: parent links, active state, path lookup, components and copying. An
 * object's children are plain pointers whose owner depends on where the tree lives: a detached
 * tree deletes them itself, while the world owns the objects inside it. Changes to links,
 * components and active state are reported to the World, which also carries out creation and
 * destruction. Instantiate builds a detached copy first and hands it to the World when it is
 * complete.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
    if (parent_) std::erase(parent_->children_, this);
    // A detached tree owns its children; in the world, the world owns every object.
    if (!inWorld_) {
        for (auto* ch : children_) {
            // Cleared before the delete, otherwise the child's destructor would erase itself from
            // the list this loop is walking.
            ch->parent_ = nullptr;
            ch->transform_.Reparent(nullptr);
            delete ch;
        }
    }
    children_.clear();
}

// Recomputes the effective state of this object and everything below it: active only if its own
// flag and all its ancestors are. The World hears only about objects whose effective state
// changed.
void SceneObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) World::Get().OnActivation(this, now);
    // Loops over a copy because the World's reaction may change the list of children.
    for (auto* ch : std::vector<SceneObject*>(children_)) ch->RefreshActive(activeInHierarchy_);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent, switching the own flag
    // on leaves the effective state false, and the World is not told.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Silently does nothing if the parent is unchanged, is the object itself or lies below it. A null
// parent makes the object a root.
void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before relinking, as the same local values mean another place under a new parent.
    // Position and z rotation are restored later, scale is not: an object at world x 5 moved under
    // an unrotated, unscaled parent at x 2 ends with local x 3.
    Vec3 wp = transform_.position();
    float wr = transform_.eulerZ();
    SceneObject* old = parent_;
    if (old) std::erase(old->children_, this);
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    transform_.Reparent(parent ? &parent->transform_ : nullptr);
    World::Get().OnParentChanged(this, old);
    if (keepWorld) {
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
    }
    // Last, so that whatever the World does on activation finds the links and the transform in
    // their final state.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

// Follows the path one part at a time. Empty parts and "." stay in place, so "a//b" equals "a/b",
// and ".." goes to the parent; "../Door" finds a sibling. Stepping above a root or missing a name
// gives null.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") {
            cur = cur->parent_;
        } else if (!part.empty() && part != ".") {
            const SceneObject* next = nullptr;
            // The first child with the name wins; those already waiting for destruction are passed
            // over.
            for (auto* ch : cur->children_)
                if (ch->name_ == part && !ch->destroyPending_) {
                    next = ch;
                    break;
                }
            cur = next;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A path that leads back to the start, including an empty one, counts as not found.
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

std::string SceneObject::Path() const {
    std::string p = name_;
    for (SceneObject* a = parent_; a; a = a->parent_) p = a->name_ + "/" + p;
    return p;
}

// Returns null for a type that is unknown or cannot be created. The object owns the component; the
// returned pointer is only for use.
Component* SceneObject::AddComponent(const std::string& typeName) {
    const TypeInfo* t = ComponentRegistry::Get().Find(typeName);
    if (!t || !t->create) return nullptr;
    auto c = t->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner and the list entry are set before the World is told, so it sees a component that
    // is fully in place.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    World::Get().OnAttached(raw);
}

SceneObject* SceneObject::Find(const std::string& name) {
    return World::Get().Find(name);
}
SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    return World::Get().FindWithTag(tag);
}
std::vector<SceneObject*> SceneObject::FindAllWithTag(const std::string& tag) {
    return World::Get().FindAllWithTag(tag);
}
SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
    return World::Get().Create(name, parent);
}
void SceneObject::Destroy(SceneObject* o) {
    World::Get().Destroy(o);
}
void SceneObject::Destroy(Component* c) {
    World::Get().Destroy(c);
}
void SceneObject::DontDestroyOnLoad(SceneObject* o) {
    if (o) World::Get().MarkPersistent(o);
}

namespace {
// Copies objects without their components and records each original with its copy in the map. The
// root comes back without an owner; the copies below it belong to their parents.
SceneObject* CopyTree(const SceneObject& src, SceneObject* parent,
                      std::unordered_map<const Object*, Object*>& map) {
    auto* o = new SceneObject(src.name());
    o->SetTag(src.tag());
    o->SetLayer(src.layer());
    o->transform().SetLocalPosition(src.transform().localPosition());
    o->transform().SetLocalRotation(src.transform().localRotation());
    o->transform().SetLocalScale(src.transform().localScale());
    if (!src.activeSelf()) o->SetActive(false);
    map[&src] = o;
    // The local values were copied above, so world position must not be preserved here.
    if (parent) o->SetParent(parent, false);
    for (auto* ch : src.children()) CopyTree(*ch, o, map);
    return o;
}
}  // namespace

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<const Object*, Object*> map;
    std::unique_ptr<SceneObject> root(CopyTree(original, nullptr, map));
    // A reference into the copied tree is redirected to the matching copy, and one to anything
    // outside it stays: a copied turret aims with its own barrel but still points at the same
    // player. Null is not in the map and stays null.
    RemapFn remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // Every copy must exist before references to it can be remapped, so create first, then copy fields.
    // Attaching to the detached tree wakes nothing; the world wakes the copy when it adopts it.
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<const SceneObject*> stack{&original};
    while (!stack.empty()) {
        const SceneObject* s = stack.back();
        stack.pop_back();
        for (auto& c : s->components()) {
            const TypeInfo* t = ComponentRegistry::Get().Find(c->TypeName());
            if (!c->IsAlive() || !t || !t->create) continue;
            auto copy = t->create();
            pairs.push_back({c.get(), copy.get()});
            map[c.get()] = copy.get();
            // CopyTree has already mapped every object of the tree, so this lookup finds the copy.
            static_cast<SceneObject*>(map[s])->Attach(std::move(copy));
        }
        for (auto* ch : s->children()) stack.push_back(ch);
    }
    // Only types found in the registry got into pairs, so the type is not null here.
    for (auto& [src, dst] : pairs) {
        const TypeInfo* t = ComponentRegistry::Get().Find(src->TypeName());
        for (const FieldInfo* f : t->AllFields()) f->copy(*dst, *src, remap);
        dst->SetEnabled(src->enabled());
    }
    if (parent) {
        // Read before the move, which leaves root empty. Setting it again after Adopt puts the
        // copy at the original's local position under the new parent.
        Vec3 lp = root->transform().localPosition();
        SceneObject* r = World::Get().Adopt(std::move(root), parent);
        r->transform().SetLocalPosition(lp);
        return r;
    }
    return World::Get().Adopt(std::move(root), nullptr);
}

}  // namespace engine
