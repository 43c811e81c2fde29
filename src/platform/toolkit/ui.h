#pragma once
// UI items: a clickable area (its object's sprite bounds, or `size` around `offset`) that reports down, up
// and click to callbacks and to methods named in scene data on a target object (see messages.h). Clicks
// come from the mouse or touch through the cameras that see the item's layer, topmost item first.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/registry.h"

namespace engine {

class Camera;

class UIItem : public Component {
    GLOMPER_COMPONENT(UIItem)
  public:
    SceneObject* sendMessageTarget = nullptr;
    std::string SendMessageOnClickMethodName;
    std::string SendMessageOnDownMethodName;
    std::string SendMessageOnUpMethodName;
    Vec2 size{0, 0};  // hit box in local units; (0, 0): the bounds of the object's sprite or text
    Vec2 offset{0, 0};

    std::function<void()> OnClick, OnDown, OnUp;
    std::function<void(UIItem*)> OnClickUIItem;

    // What a tap does: down, up, click (tests and keyboard use).
    void SimulateClick();
    void SimulateDown();
    void SimulateUp(bool click);
    // Held by at least one pointer (mouse or finger).
    bool isPressed() const { return pressed_ > 0; }
    bool HitTest(Vec2 world) const;
    // Extra click listeners owned by other components (toggle buttons); removed by owner.
    void AddClickListener(const Object* owner, std::function<void()> fn);
    void RemoveClickListeners(const Object* owner);
    // The hit box in world space (axis-aligned).
    bool WorldHitRect(Rect& out) const;
    // Where the pointer that last pressed or dragged this item is, in world units of the topmost camera
    // that sees the item (sliders follow it); false before any pointer touched it.
    bool PointerWorld(Vec2& out) const;
    // Pointer use (and tests): the pointer's position in picture pixels.
    void SetPointerScreen(Vec2 screen) {
        pointerScreen_ = screen;
        hasPointer_ = true;
    }

  private:
    int pressed_ = 0;
    Vec2 pointerScreen_{};
    bool hasPointer_ = false;
    std::vector<std::pair<const Object*, std::function<void()>>> listeners_;
};

class ToggleButton : public Component {
    GLOMPER_COMPONENT(ToggleButton)
  public:
    UIItem* uiItem = nullptr;  // default: the item on the same object
    SceneObject* onStateGO = nullptr;
    SceneObject* offStateGO = nullptr;
    bool isOn = true;
    SceneObject* sendMessageTarget = nullptr;
    std::string SendMessageOnToggleMethodName;
    std::function<void(ToggleButton*)> OnToggle;

    bool IsOn() const { return isOn; }
    // Sets the state; a change shows the matching state object and reports the toggle.
    void SetIsOn(bool on);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Clicked();
    void ShowState();
    Ref<UIItem> hooked_;
};

// The toolkit's progress bar: a value 0..1 shown by a clipped sprite, a scaled transform or a sliced sprite.
class UIProgressBar : public Component {
    GLOMPER_COMPONENT(UIProgressBar)
  public:
    SceneObject* clippedSpriteBar = nullptr;
    SceneObject* scalableBar = nullptr;
    SceneObject* slicedSpriteBar = nullptr;
    float value = 0;
    SceneObject* sendMessageTarget = nullptr;
    std::string SendMessageOnProgressCompleteMethodName;
    std::vector<std::function<void()>> OnProgressComplete;

    float Value() const { return value; }
    void SetValue(float v);
    void Start() override;

  private:
    bool complete_ = false;
    bool captured_ = false;
    Vec2 fullDims_{}, emptyDims_{};
};

// Routes pointer events to UI items (the window backends; tests call PointerDown/PointerUp with screen
// pixels). Each pointer (the mouse, every finger) holds its own item, so a thumb on the pad and another on a
// button both count.
class UIInput {
  public:
    static constexpr long long kMouse = -1;
    static void PointerDown(Vec2 screen, long long pointer = kMouse);
    static void PointerUp(Vec2 screen, long long pointer = kMouse);
    // A held pointer that slides onto another item lets go of the first (no click) and holds the new one,
    // so a thumb can roll across the direction pad.
    static void PointerMove(Vec2 screen, long long pointer = kMouse);
    // The topmost active item under a screen point; null when none.
    static UIItem* ItemAt(Vec2 screen);
    static void Reset();
};

}  // namespace engine
