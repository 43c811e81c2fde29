#pragma once
// A horizontal slider for a value from 0 to 1: press or drag anywhere on its track (the UI item of its
// object) and the value follows the pointer in steps. The fill grows from the track's left end and the
// knob sits at the value; a change is reported to `sendMessageTarget`'s method, with the slider.
#include <string>

#include "platform/scene/registry.h"

namespace engine {
class UIItem;
}

class SettingSlider : public engine::Component {
    GLOMPER_COMPONENT(SettingSlider)
  public:
    float width = 4;  // track length in world units, centred on the object
    float step = 0.05f;
    float value = 1;
    engine::SceneObject* fill = nullptr;  // scaled along x from the left end
    engine::SceneObject* knob = nullptr;
    engine::SceneObject* sendMessageTarget = nullptr;
    std::string SendMessageOnChangeMethodName;

    float Value() const { return value; }
    // Sets the value without reporting it (showing a stored setting).
    void SetValue(float v);
    // Sets the value from a world x on the track and reports a change.
    void SetFromWorldX(float x);

    void Start() override;
    void Update() override;

  private:
    void Show();
    engine::UIItem* item_ = nullptr;
    float fillScaleX_ = 1;
};
