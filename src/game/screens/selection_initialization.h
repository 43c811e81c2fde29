#pragma once
// The level selection screen: the grid of level buttons (won, next and locked), their stars, the level
// buttons that load a level behind the loading panel, the back button and the death counter.
#include <vector>

#include "game/screens/level_grid.h"
#include "platform/scene/registry.h"

class TextMeshObserver;
namespace engine {
class TextMesh;
class UIItem;
}  // namespace engine

class SelectionInitialization : public engine::Component {
    GLOMPER_COMPONENT(SelectionInitialization)
  public:
    engine::SceneObject* background = nullptr;
    engine::SceneObject* refActiveButton = nullptr;
    engine::SceneObject* refCurrentButton = nullptr;
    engine::SceneObject* refDeactiveButton = nullptr;
    TextMeshObserver* refDeathText = nullptr;
    engine::SceneObject* leftTop = nullptr;
    float distanceX = 1.5f;
    float distanceY = 18.0f;
    float distanceSpace = 2.0f;

    LevelGrid Layout() const;
    // Local position of the button of level index k.
    engine::Vec3 ButtonPosition(int k) const { return Layout().Position(k); }
    // The stored star array, repaired to MAX_LEVEL entries (and stored) when missing or short.
    static std::vector<int> LoadStars();

    void OnEnable() override;
    void Start() override;
    void OnBackClick(engine::UIItem* item);
    void OnMovieClick(engine::UIItem* item);

    const std::vector<engine::SceneObject*>& buttons() const { return buttons_; }

  private:
    std::vector<engine::SceneObject*> buttons_;
    bool built_ = false;
};

class ActiveButtonHandler : public engine::Component {
    GLOMPER_COMPONENT(ActiveButtonHandler)
  public:
    engine::SceneObject* refOneStar = nullptr;
    engine::SceneObject* refTwoStar = nullptr;
    engine::SceneObject* refThreeStar = nullptr;
    void SetStar(int number);
};

// A level button; the level number is its "Label" child's text.
class LevelClick : public engine::Component {
    GLOMPER_COMPONENT(LevelClick)
  public:
    void Click();
    void FinishJob();
    void CheckingAdsJob();
    void InitAdsJob();
    // The level number shown on the button, 0 when the label is not a level number.
    int LabelLevel() const;
};

class BackSelectClick : public engine::Component {
    GLOMPER_COMPONENT(BackSelectClick)
  public:
    void Update() override;
    void Click();

  private:
    bool leaving_ = false;
};

class DeathHandler : public engine::Component {
    GLOMPER_COMPONENT(DeathHandler)
  public:
    engine::TextMesh* deathText = nullptr;
    void Start() override;
    void RefreshText();
    // The dialog gate before a level: false when a dialog opened instead (an invitation after many
    // deaths, or too few stars for the level), true when the level may open.
    bool HandleDialog(int levelClicked);
};

// Sets the text of a button label, whether it is an observer or a plain text mesh.
void SetLabelText(engine::SceneObject* label, const std::string& text);
std::string LabelText(const engine::SceneObject* label);
