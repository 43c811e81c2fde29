#pragma once
// Small buttons that panels carry: the sound switch, the rate and game-services buttons, and the old
// social buttons, which do nothing.
#include "platform/scene/registry.h"

namespace engine {
class ToggleButton;
}

class SpeakerClickController : public engine::Component {
    GLOMPER_COMPONENT(SpeakerClickController)
  public:
    engine::ToggleButton* button = nullptr;
    void Start() override;
    void Toggle(engine::ToggleButton* toggle);
};

class RateClickController : public engine::Component {
    GLOMPER_COMPONENT(RateClickController)
  public:
    void Click();
};

class GoogleClickController : public engine::Component {
    GLOMPER_COMPONENT(GoogleClickController)
  public:
    void Click();
};

class FacebookClickController : public engine::Component {
    GLOMPER_COMPONENT(FacebookClickController)
  public:
    engine::SceneObject* active = nullptr;
    void Click() {}
};

class InviteButtonClick : public engine::Component {
    GLOMPER_COMPONENT(InviteButtonClick)
  public:
    void Click() {}
};

class FakePanel : public engine::Component {
    GLOMPER_COMPONENT(FakePanel)
  public:
    bool widgetsAreStatic = false;
    void Refresh() {}
};
