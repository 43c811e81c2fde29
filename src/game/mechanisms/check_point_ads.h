#pragma once
// A check-in point: touching it asks for the check-in dialog; once the reward is earned while the ball is
// still on it, it becomes the ball's restart point.
#include "game/mechanisms/base_object.h"

namespace Tovelk::Game::Model {

class CheckPointAds : public BaseObject {
    GLOMPER_COMPONENT(CheckPointAds)
  public:
    bool isChecked = false;
    engine::SceneObject* checkObj = nullptr;

    void Init() override;
    // Clears the check-in without touching the body.
    void Reset();
    void Restart() override { BaseObject::Restart(); }
    void Update() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    bool state = false;
};

}  // namespace Tovelk::Game::Model
