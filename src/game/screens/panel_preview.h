#pragma once
// A look at a level's panels without playing to them: "--show-panel pause|over|walkthrough|complete|checkin"
// opens that panel a few frames after the level starts, and "settings|options" opens that page of the
// main menu (for screenshots and layout checks by eye).
#include <string>

#include "platform/scene/registry.h"

class PanelPreview : public engine::Component {
    GLOMPER_COMPONENT(PanelPreview)
  public:
    std::string panel;
    // Frames of play before the panel opens: the HUD and the level settle first.
    int delayFrames = 20;

    void Update() override;

    // True for the names the flag accepts.
    static bool Known(const std::string& name);

  private:
    int frames_ = 0;
    bool shown_ = false;
};
