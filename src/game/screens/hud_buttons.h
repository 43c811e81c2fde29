#pragma once
// The level HUD's buttons and panel helpers: pause, resume, restart, the pause caption and the stars of
// the level-complete panel.
#include <string>
#include <vector>

#include "platform/scene/registry.h"

class StarScoreHandler;
class TextMeshObserver;
namespace engine {
class TextMesh;
}

class PauseGameClick : public engine::Component {
    GLOMPER_COMPONENT(PauseGameClick)
  public:
    void Click();
};

class ResumeGameClick : public engine::Component {
    GLOMPER_COMPONENT(ResumeGameClick)
  public:
    void Click();
};

class RestartGameClick : public engine::Component {
    GLOMPER_COMPONENT(RestartGameClick)
  public:
    bool restartStar = false;
    void Click();
};

class PauseBackgroundHandler : public engine::Component {
    GLOMPER_COMPONENT(PauseBackgroundHandler)
  public:
    TextMeshObserver* text = nullptr;
    // A plain text mesh to write to when no observer is set.
    engine::TextMesh* textMesh = nullptr;
    // "Paused  {0:D2}/20".
    static std::string Caption(int level);
    void OnEnable() override;
};

class CompleteBackgroundHandler : public engine::Component {
    GLOMPER_COMPONENT(CompleteBackgroundHandler)
  public:
    std::vector<StarScoreHandler*> stars;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    // The playback rate of the sound of the star stamped `index`-th (from 0).
    static float StampRate(int index);

  private:
    void StampStars();
};
