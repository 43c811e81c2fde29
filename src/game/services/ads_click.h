#pragma once
// The check-in dialog: Yes plays a rewarded video (loading one first when none is ready) and, when the
// native side reports the reward, hands it to the level's game manager and returns to play; No returns to
// play without a reward.
#include "game/resources/observers.h"
#include "platform/scene/registry.h"
#include "platform/toolkit/ui.h"

class AdsClick : public engine::Component {
    GLOMPER_COMPONENT(AdsClick)
  public:
    static constexpr const char* TEXT_TITLE = "Watch video ad to check in?";
    static constexpr const char* TEXT_AVAILABLE = "Video's available.";
    static constexpr const char* TEXT_LOADING = "Loading Video...";
    static constexpr const char* TEXT_NOT_AVAILABLE = "Video's not available. Try again";

    TextMeshObserver* txt = nullptr;    // status line of the video
    TextMeshObserver* title = nullptr;  // the dialog's question
    engine::SceneObject* videoIcon = nullptr;

    void Start() override;  // dialog set-up, the first time the dialog shows in a level scene
    // Every later opening: the status line tells the state of the video as it is now.
    void OnEnable() override;
    void btnYesOnClick(engine::UIItem* item);
    void btnNoOnClick(engine::UIItem* item);

  private:
    void ShowVideoState();
    enum class Request { None, Loading, Failed };
    Request request_ = Request::None;  // the video this dialog asked for, while not loaded
    bool setUp_ = false;
};
