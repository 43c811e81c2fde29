/*
 * Runs one reusable message box: a caller hands Setting the kind, the text and the callbacks, then
 * calls Show, and the pressed button comes back through Click. OK and Cancel close the box
 * themselves, while Confirm leaves it open until its action's owner closes it. Widget pointers may
 * be null and are then skipped.
 */
#include "game/screens/dialog_manager.h"

#include "platform/log/log.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"

namespace Tovelk::Glomper::Game::Manager {

namespace {
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void SetShown(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void DialogManager::Awake() {
    if (!_instance)
        _instance = this;
    else if (_instance != this)
        engine::SceneObject::Destroy(&gameObject());
    engine::SceneObject::DontDestroyOnLoad(&gameObject());
}

void DialogManager::OnDestroy() {
    // A duplicate removed by Awake must not clear the pointer to the surviving dialog.
    if (_instance == this) _instance = nullptr;
}

// Replaces all four callbacks at once, so one left over from an earlier dialog cannot fire. A type
// other than 1 and 2 changes only these and the stored type.
void DialogManager::Setting(int type, std::optional<std::string> content, float offsetContent,
                            std::function<void()> okAction, std::function<void()> cancelAction,
                            std::function<void()> confirmAction, std::function<void()> successAction) {
    _type = type;
    _okAction = std::move(okAction);
    _cancelAction = std::move(cancelAction);
    _confirmAction = std::move(confirmAction);
    _successAction = std::move(successAction);
    // Reads *content unchecked, so both uses below first make sure that there is a text.
    auto placeContent = [&] {
        if (!contentText) return;
        contentText->SetText(*content);
        contentText->gameObject().transform().SetLocalPosition({0, offsetContent, 0});
    };
    if (type == 2) {
        SetShown(loadingItem, false);
        SetShown(okItem, false);
        SetShown(cancelItem, true);
        SetShown(confirmItem, true);
        SetShown(progressBar, false);
        if (content) placeContent();
    } else if (type == 1) {
        SetShown(cancelItem, false);
        SetShown(confirmItem, false);
        SetShown(okItem, true);
        SetShown(progressBar, false);
        // No content means waiting: the old text stays in place and the indicator stays on until a
        // later Setting turns it off.
        if (!content) {
            SetShown(loadingItem, true);
            return;
        }
        placeContent();
        SetShown(loadingItem, false);
    }
}

void DialogManager::Show() {
    isShowed = true;
    SetShown(holder, true);
}

void DialogManager::Dismiss() {
    isShowed = false;
    SetShown(holder, false);
}

void DialogManager::Click(engine::UIItem* item) {
    if (!item) return;
    const std::string& tag = item->gameObject().tag();
    engine::Log::Info("DialogManager Click: " + tag);
    if (tag == "OK") {
        if (_okAction) _okAction();
        Dismiss();
    }
    if (tag == "Cancel") {
        if (_cancelAction) _cancelAction();
        Dismiss();
    }
    // Confirm does not dismiss: the indicator covers the wait, and the action's owner has to call
    // Dismiss or Setting afterwards.
    if (tag == "Confirm" && _confirmAction) {
        SetShown(loadingItem, true);
        _confirmAction();
    }
}

void DialogManager::OnDumpState(nlohmann::ordered_json& root) const {
    root["dialog"] = {{"isShowed", isShowed}, {"type", _type}};
}

GLOMPER_REGISTER_COMPONENT(DialogManager, [](auto& t) {
    t.Field("contentText", &DialogManager::contentText)
        .Field("cancelItem", &DialogManager::cancelItem)
        .Field("okItem", &DialogManager::okItem)
        .Field("confirmItem", &DialogManager::confirmItem)
        .Field("progressBar", &DialogManager::progressBar)
        .Field("loadingItem", &DialogManager::loadingItem)
        .Field("holder", &DialogManager::holder)
        .Field("isShowed", &DialogManager::isShowed);
});
GLOMPER_REGISTER_MESSAGES(DialogManager, [](auto& m) { m.Method("Click", &DialogManager::Click); });

}  // namespace Tovelk::Glomper::Game::Manager
