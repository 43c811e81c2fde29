#pragma once
// Finding or adding components on scene objects.
#include <algorithm>
#include <vector>

#include "platform/scene/scene_object.h"

namespace Tovelk::Glomper::Game::Utils {

class SceneObjectExtensions {
  public:
    // The components T on `go` and its (active) descendants in search order, without those on `go` itself.
    template <typename T>
    static std::vector<T*> getComponentsInChildrenExceptParent(engine::SceneObject* go) {
        if (!go) return {};
        std::vector<T*> all = go->GetComponentsInChildren<T>();
        std::erase_if(all, [go](T* c) { return &c->gameObject() == go; });
        return all;
    }
    // The component T of `go`, added first when it has none.
    template <typename T>
    static T* getOrAddComponent(engine::SceneObject* go) {
        if (!go) return nullptr;
        if (T* c = go->GetComponent<T>()) return c;
        return go->AddComponent<T>();
    }
};

}  // namespace Tovelk::Glomper::Game::Utils
