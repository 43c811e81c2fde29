#pragma once
// The game's one modal message box: a text with OK, or Cancel and Confirm, and a loading indicator.
// It lives for the whole run; a copy in a later scene removes itself.
#include <functional>
#include <optional>
#include <string>

#include "platform/scene/registry.h"

namespace engine {
class TextMesh;
class UIItem;
class UIProgressBar;
}  // namespace engine

namespace Tovelk::Glomper::Game::Manager {

class DialogManager : public engine::Component {
    GLOMPER_COMPONENT(DialogManager)
  public:
    engine::TextMesh* contentText = nullptr;
    engine::UIItem* cancelItem = nullptr;
    engine::UIItem* okItem = nullptr;
    engine::UIItem* confirmItem = nullptr;
    engine::UIProgressBar* progressBar = nullptr;
    engine::SceneObject* loadingItem = nullptr;
    engine::SceneObject* holder = nullptr;
    bool isShowed = false;

    static DialogManager* Instance() { return _instance; }

    // Prepares the dialog without showing it. Type 1: OK only (no content: the loading indicator);
    // type 2: Cancel and Confirm. `successAction` is kept but never called.
    void Setting(int type, std::optional<std::string> content, float offsetContent,
                 std::function<void()> okAction, std::function<void()> cancelAction,
                 std::function<void()> confirmAction, std::function<void()> successAction = nullptr);
    void Show();
    void Dismiss();
    // The three buttons call this; the pressed item's tag says which one it was.
    void Click(engine::UIItem* item);

    int type() const { return _type; }

    void Awake() override;
    void OnDestroy() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    static inline DialogManager* _instance = nullptr;
    std::function<void()> _okAction, _cancelAction, _confirmAction, _successAction;
    int _type = 0;
};

}  // namespace Tovelk::Glomper::Game::Manager
