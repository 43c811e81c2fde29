#pragma once
// The buttons of the level's end panels that leave the level: the skip offer of the game-over panel
// (a rewarded video skips to the next level), next level, back to the menu, and the walkthrough.
#include "platform/scene/registry.h"

class TextMeshObserver;
namespace engine {
class UIItem;
}

class GameOverHolder : public engine::Component {
    GLOMPER_COMPONENT(GameOverHolder)
  public:
    static constexpr const char* kLoadingText = "Loading Video...";
    static constexpr const char* kWatchText = "Watch Ads to skip this level";
    static constexpr const char* kNotAvailableText = "Video's not available. Try again";

    engine::UIItem* btnSkipLevel = nullptr;
    TextMeshObserver* txtSkipLevelAds = nullptr;
    engine::SceneObject* videoIcon = nullptr;

    void OnEnable() override;
    void Start() override;
    void btnClick(engine::UIItem* item);
    void SkipReward(const std::string& adId, int data);
    void SkipLevel();

  private:
    void SetUpOffer();
    void SetOfferText(const char* text);
};

class NextGameClick : public engine::Component {
    GLOMPER_COMPONENT(NextGameClick)
  public:
    // Hidden while the next level has no scene yet, so a player is never sent to a level that is not there.
    void OnEnable() override;
    void Click();
};

class MenuGameClick : public engine::Component {
    GLOMPER_COMPONENT(MenuGameClick)
  public:
    void Click();
    void FinishJob();
};

class WalkthroughGameClick : public engine::Component {
    GLOMPER_COMPONENT(WalkthroughGameClick)
  public:
    void Click();
};

namespace LevelExit {
// Drops this level's collections and loads the next level's behind the panel; false (nothing loaded)
// when the next level has no collection list. Raises the level only once the load is done.
bool LoadNextLevel(engine::Component& caller);
// Ends the level's attempt under way (its countdowns stop, no loss or win can follow, its world stands
// still) before leaving it.
void EndLevelAttempt();
// Whether the level after the current one has a scene to go to.
bool NextLevelExists();
}  // namespace LevelExit
