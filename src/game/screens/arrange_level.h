#pragma once
// The second grid builder: the same level grid from its own templates, anchor and spacings, for a screen
// that has no selection set-up of its own. It writes a button's number straight into the "Label" child's
// text mesh, and the next level's button always shows no stars.
#include <vector>

#include "game/screens/level_grid.h"
#include "platform/scene/registry.h"

class ArrangeLevel : public engine::Component {
    GLOMPER_COMPONENT(ArrangeLevel)
  public:
    engine::SceneObject* refActiveButton = nullptr;
    engine::SceneObject* refCurrentButton = nullptr;
    engine::SceneObject* refDeactiveButton = nullptr;
    engine::SceneObject* leftTop = nullptr;
    float distanceX = 1.5f;
    float distanceY = 18.0f;
    float distanceSpace = 2.0f;

    LevelGrid Layout() const;
    void OnEnable() override;  // builds the grid once, while the templates are still shown

    const std::vector<engine::SceneObject*>& buttons() const { return buttons_; }

  private:
    std::vector<engine::SceneObject*> buttons_;
    bool built_ = false;
};
