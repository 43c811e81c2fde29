#pragma once
// The options page of the settings panel: music and effect loudness, full screen, screen shake and the
// keyboard bindings. Every change is stored and applied at once (PlayerSettings). A key row, clicked,
// waits for the next key press and binds it; a key another action uses, or one the game keeps for
// itself, is refused with a line saying why, and Escape gives up waiting.
#include <string>
#include <vector>

#include "platform/input/key_bindings.h"
#include "platform/scene/registry.h"

class SettingSlider;
class TextMeshObserver;
namespace engine {
class ToggleButton;
class UIItem;
}  // namespace engine

// One action's row: its UI item (same object) starts the rebinding, `keyText` shows the key.
class KeyBindingRow : public engine::Component {
    GLOMPER_COMPONENT(KeyBindingRow)
  public:
    std::string action;  // "left", "right", "up", "down", "a", "b", "back"
    TextMeshObserver* keyText = nullptr;
    void Click();
};

class SettingsPanel : public engine::Component {
    GLOMPER_COMPONENT(SettingsPanel)
  public:
    SettingSlider* music = nullptr;
    SettingSlider* effects = nullptr;
    engine::ToggleButton* fullScreen = nullptr;
    engine::ToggleButton* screenShake = nullptr;
    std::vector<KeyBindingRow*> rows;
    TextMeshObserver* status = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Handlers named in the scene.
    void Open();
    void Close();
    void OnMusicChanged(SettingSlider* slider);
    void OnEffectsChanged(SettingSlider* slider);
    void toggleFullScreen(engine::ToggleButton* button);
    void toggleScreenShake(engine::ToggleButton* button);
    void ResetKeys();

    // Starts waiting for a key for this row (a second click on the same row gives up).
    void BeginRebind(KeyBindingRow* row);
    // What the next key press does while a row waits (the key capture calls it; tests may too).
    void FinishRebind(std::int32_t key);
    bool waiting() const { return waiting_ != nullptr; }

    // What a row shows for an action, and the line shown after a rebinding.
    static std::string ActionLabel(engine::KeyAction a);
    static std::string KeysText(engine::KeyAction a);

  private:
    void ShowAll();
    void SetStatus(const std::string& text);
    KeyBindingRow* waiting_ = nullptr;
};
