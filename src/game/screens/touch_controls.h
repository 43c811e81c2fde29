#pragma once
// The on-screen direction pad and "A"/"B" buttons: while a button's item is held (touch or mouse), its
// control bit goes to the virtual controls. The pad and buttons hide while the keyboard or a game
// controller is in use, and come back on a touch.
#include <string>

#include "platform/scene/registry.h"

namespace engine {
class UIItem;
}

class TouchControls : public engine::Component {
    GLOMPER_COMPONENT(TouchControls)
  public:
    engine::UIItem* left = nullptr;
    engine::UIItem* right = nullptr;
    engine::UIItem* buttonA = nullptr;
    engine::UIItem* buttonB = nullptr;
    // What is hidden while the keyboard or a controller is in use.
    engine::SceneObject* dpad = nullptr;
    engine::SceneObject* buttons = nullptr;
    float shownAlpha = 0.55f;  // translucent, so the level shows through

    void Update() override;
    void OnDisable() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    // Shows an item's "<sprite>_pressed" picture while it is held; false until its sprite is bound.
    bool ShowPressed(engine::UIItem* item, bool held, std::string& restName);
    // Brings every item's picture to the hold in `bits`.
    void ShowHolds(std::uint8_t bits);
    std::string restNames_[4];
    signed char shownHeld_[4] = {-1, -1, -1, -1};  // the hold each item's picture shows; -1: none yet
    bool hidden_ = false;
    bool styled_ = false;
    std::uint8_t bits_ = 0;
    std::uint8_t shownBits_ = 0;  // the holds the pictures show, when allShown_
    bool allShown_ = false;
};
