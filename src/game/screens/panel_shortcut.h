#pragma once
// Keyboard and controller players press the panel buttons with "A" (confirm) and "B" (cancel). A press
// counts only once the button was seen released after the panel opened, so the jump that ended a level
// does not also press the panel's button.
#include "platform/scene/registry.h"

namespace engine {
class UIItem;
}

class PanelShortcut : public engine::Component {
    GLOMPER_COMPONENT(PanelShortcut)
  public:
    engine::UIItem* confirm = nullptr;
    engine::UIItem* cancel = nullptr;

    void OnEnable() override;
    void Update() override;

  private:
    bool armedA_ = false, armedB_ = false;
};
