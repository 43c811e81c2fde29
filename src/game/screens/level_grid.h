#pragma once
// The level grid that both grid builders lay out: a button per won level with its best stars, the next
// level's button, and locked buttons for the rest, in pages of two rows of ten.
#include <functional>
#include <vector>

#include "platform/math/vec.h"

namespace engine {
class SceneObject;
}

struct LevelGrid {
    engine::SceneObject* active = nullptr;   // template of a won level's button
    engine::SceneObject* current = nullptr;  // template of the next level's button
    engine::SceneObject* locked = nullptr;   // template of a locked button
    engine::SceneObject* leftTop = nullptr;  // where the first button stands
    float distanceX = 1.5f;                  // between columns
    float distanceY = 18.0f;                 // between pages
    float distanceSpace = 2.0f;              // between the two rows

    // Local position of the button of level index k.
    engine::Vec3 Position(int k) const;
    // Clones the templates under `parent` for the stored progress, in level order; `label` writes a
    // button's level number. The next level's button shows its stored stars unless `currentWithoutStars`.
    std::vector<engine::SceneObject*> Build(engine::SceneObject& parent,
                                            const std::function<void(engine::SceneObject*, int)>& label,
                                            bool currentWithoutStars) const;
};
