#pragma once
// Keeps a panel's row of buttons centred whichever of them show: the shown ones stand `spacing` apart
// around the panel's middle, so a panel that hides one (no skip or next button on the last level) is not
// left lopsided. Only the buttons' x changes.
#include <cstdint>
#include <vector>

#include "platform/scene/registry.h"

class ButtonRow : public engine::Component {
    GLOMPER_COMPONENT(ButtonRow)
  public:
    std::vector<engine::SceneObject*> buttons;
    float spacing = 2.0f;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Arrange();
    std::uint64_t shown_ = ~std::uint64_t{0};  // which buttons showed at the last arrangement
};
