/*
 * Turns the stored progress into a grid of cloned buttons. Build clamps the progress, works out
 * which level index comes next and which is the first locked one, then clones a template for each
 * index; Position turns an index into a place on a page. Nothing is kept between calls, so a later
 * change of progress shows only after another Build.
 */
#include "game/screens/level_grid.h"

#include <algorithm>
#include <string>

#include "game/core/game_config.h"
#include "game/screens/selection_initialization.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"

using Tovelk::Glomper::Game::Manager::GameConfig;

// Pages hold twenty indices: k / 20 picks the page, (k % 20) / 10 the row and k % 10 the column.
// With the default distances, k = 37 is page 1, row 1, column 7, so x is anchor + 7 * 1.5 + 18 =
// anchor + 28.5 and y is anchor - 2.
engine::Vec3 LevelGrid::Position(int k) const {
    const engine::Vec3 anchor = leftTop ? leftTop->transform().position() : engine::Vec3{};
    return {anchor.x + distanceX * static_cast<float>(k % 10) + distanceY * static_cast<float>(k / 20),
            anchor.y - distanceSpace * static_cast<float>((k % 20) / 10), 0};
}

std::vector<engine::SceneObject*> LevelGrid::Build(
    engine::SceneObject& parent, const std::function<void(engine::SceneObject*, int)>& label,
    bool currentWithoutStars) const {
    std::vector<engine::SceneObject*> buttons;
    auto clone = [&](engine::SceneObject* ref, int k) -> engine::SceneObject* {
        // A template that isn't set gives no button, so an entry's place in the returned list
        // equals its level index only when the templates are set.
        if (!ref) return nullptr;
        engine::SceneObject* c = engine::SceneObject::Instantiate(*ref, &parent);
        c->SetName(ref->name() + " " + std::to_string(k + 1));
        c->transform().SetLocalPosition(Position(k));
        buttons.push_back(c);
        return c;
    };
    const int p = engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0);
    const std::vector<int> stars = SelectionInitialization::LoadStars();
    // Progress outside 0..MAX_LEVEL is never stored; a corrupt value still must not index past the array.
    const int progress = std::clamp(p, 0, GameConfig::MAX_LEVEL);
    // A level whose scene is not built yet stays locked rather than leading nowhere.
    const bool hasCurrent = progress < GameConfig::MAX_LEVEL &&
                            engine::SceneManager::Exists(GameConfig::LevelSceneName(progress + 1));
    // With progress 5 and a scene for level 6, index 5 becomes the current button and locking
    // starts at 6; without that scene, locking starts at 5.
    const int firstLocked = hasCurrent ? progress + 1 : progress;

    for (int k = 0; k < progress; ++k)
        if (engine::SceneObject* b = clone(active, k)) {
            if (auto* h = b->GetComponent<ActiveButtonHandler>())
                h->SetStar(stars[static_cast<std::size_t>(k)]);
            label(b, k + 1);
        }
    if (hasCurrent)
        if (engine::SceneObject* b = clone(current, progress)) {
            if (auto* h = b->GetComponent<ActiveButtonHandler>())
                h->SetStar(currentWithoutStars ? 0 : stars[static_cast<std::size_t>(progress)]);
            label(b, progress + 1);
        }
    for (int k = firstLocked; k < GameConfig::TOTAL_LEVEL; ++k) clone(locked, k);
    return buttons;
}
