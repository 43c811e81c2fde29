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
    void OnEnable() override { Apply(); }

private:
    void Apply();
};
