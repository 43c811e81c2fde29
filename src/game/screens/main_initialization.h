#pragma once
// The main menu: music, the pulsing play button, the menu characters, settings with the sound switch,
// rating, privacy and reset; plus the start button and the two controls of the intro story.
#include "platform/scene/registry.h"

class TextMeshObserver;
namespace engine {
class Animator;
class Armature;
class ToggleButton;
class UIItem;
}  // namespace engine

class MainInitialization : public engine::Component {
    GLOMPER_COMPONENT(MainInitialization)
  public:
    int countTap = 0;
    engine::SceneObject* perfOverlay = nullptr;
    engine::SceneObject* btnPlay = nullptr;
    engine::SceneObject* glomperCharacter = nullptr;
    engine::SceneObject* bossCharacter = nullptr;
    engine::SceneObject* background = nullptr;
    engine::SceneObject* setting = nullptr;
    engine::ToggleButton* speaker = nullptr;
    TextMeshObserver* versionTxt = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void btnPlayOnClick(engine::UIItem* item);
    void btnRateOnClick(engine::UIItem* item);
    void btnSettingOnClick(engine::UIItem* item);
    void btnCloseOnClick(engine::UIItem* item);
    void btnPrivacyOnClick(engine::UIItem* item);
    void btnResetDataOnClick(engine::UIItem* item);
    void toggleMusic(engine::ToggleButton* button);

  private:
    engine::Armature* glomperArmature_ = nullptr;
    engine::Armature* bossArmature_ = nullptr;
    bool backHeld_ = false;
};

class StartMainClick : public engine::Component {
    GLOMPER_COMPONENT(StartMainClick)
  public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Click();

  private:
    bool exitAsked_ = false;  // once per hold of the back key
};

// The replay button of the intro; also receives the story's end event.
class MovieClickController : public engine::Component {
    GLOMPER_COMPONENT(MovieClickController)
  public:
    void Start() override;
    void Click();
    void AnimationStarEnded();

  private:
    engine::Animator* animator_ = nullptr;
};

class SkipClickController : public engine::Component {
    GLOMPER_COMPONENT(SkipClickController)
  public:
    engine::SceneObject* story = nullptr;
    void Start() override;
    void Click();

  private:
    engine::Animator* animator_ = nullptr;
};
