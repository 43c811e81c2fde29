#pragma once
// One star slot of the HUD or of the level-complete panel: a filled and an empty picture.
#include "platform/scene/registry.h"

class StarScoreHandler : public engine::Component {
    GLOMPER_COMPONENT(StarScoreHandler)
  public:
    engine::SceneObject* star = nullptr;
    engine::SceneObject* noStar = nullptr;
    bool isVisible = false;

    void Show();
    void Hide();
    // Shows the filled star jumping in: large, then settling to its size (moves while time is stopped).
    void JumpIn();
    void OnEnable() override { Apply(); }

  private:
    void Apply();
};
