/*
 * Turns pointer events into presses and clicks on items, and runs the toggle buttons and progress
 * bars built on top. UIInput finds the topmost item under a screen point, remembers which item
 * each pointer holds and calls SimulateDown and SimulateUp on it. The item passes these on to its
 * callbacks, its click listeners and, by method name, its message target. Handlers may destroy
 * objects, so held items are stored as Ref and checked before use.
 */
#include "platform/toolkit/ui.h"

#include <algorithm>
#include <map>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"

namespace engine {

GLOMPER_REGISTER_COMPONENT(UIItem, [](auto& t) {
    t.Field("sendMessageTarget", &UIItem::sendMessageTarget)
        .Field("SendMessageOnClickMethodName", &UIItem::SendMessageOnClickMethodName)
        .Field("SendMessageOnDownMethodName", &UIItem::SendMessageOnDownMethodName)
        .Field("SendMessageOnUpMethodName", &UIItem::SendMessageOnUpMethodName)
        .Field("size", &UIItem::size)
        .Field("offset", &UIItem::offset);
});
GLOMPER_REGISTER_COMPONENT(ToggleButton, [](auto& t) {
    t.Field("uiItem", &ToggleButton::uiItem)
        .Field("onStateGO", &ToggleButton::onStateGO)
        .Field("offStateGO", &ToggleButton::offStateGO)
        .Field("isOn", &ToggleButton::isOn)
        .Field("sendMessageTarget", &ToggleButton::sendMessageTarget)
        .Field("SendMessageOnToggleMethodName", &ToggleButton::SendMessageOnToggleMethodName);
});
GLOMPER_REGISTER_COMPONENT(UIProgressBar, [](auto& t) {
    t.Field("clippedSpriteBar", &UIProgressBar::clippedSpriteBar)
        .Field("scalableBar", &UIProgressBar::scalableBar)
        .Field("slicedSpriteBar", &UIProgressBar::slicedSpriteBar)
        .Field("value", &UIProgressBar::value)
        .Field("sendMessageTarget", &UIProgressBar::sendMessageTarget)
        .Field("SendMessageOnProgressCompleteMethodName",
               &UIProgressBar::SendMessageOnProgressCompleteMethodName);
});

// ---- UIItem --------------------------------------------------------------------------------------------

void UIItem::AddClickListener(const Object* owner, std::function<void()> fn) {
    // The owner is only a key for removal and is not checked when the listener is called. An owner
    // captured by its callback must therefore remove its listeners before it goes, as ToggleButton
    // does in OnDestroy.
    listeners_.push_back({owner, std::move(fn)});
}
void UIItem::RemoveClickListeners(const Object* owner) {
    std::erase_if(listeners_, [owner](auto& l) { return l.first == owner; });
}

void UIItem::SimulateClick() {
    SimulateDown();
    SimulateUp(true);
}

void UIItem::SimulateDown() {
    // A count and not a flag, since several pointers can hold the same item.
    ++pressed_;
    if (OnDown) OnDown();
    if (sendMessageTarget && !SendMessageOnDownMethodName.empty())
        SendMessage(*sendMessageTarget, SendMessageOnDownMethodName, this);
}

void UIItem::SimulateUp(bool click) {
    // An up without a down must not take the count below zero.
    if (pressed_ > 0) --pressed_;
    // Checked before the click handlers run, because an up handler may have destroyed this item.
    Ref<UIItem> self(this);
    if (OnUp) OnUp();
    if (sendMessageTarget && !SendMessageOnUpMethodName.empty())
        SendMessage(*sendMessageTarget, SendMessageOnUpMethodName, this);
    // With click false, as when the pointer slid to another item, only the up handlers run.
    if (!click || !self) return;
    if (OnClick) OnClick();
    if (OnClickUIItem) OnClickUIItem(this);
    auto listeners = listeners_;  // a listener may remove itself
    // The copy also fixes who is called: a listener added during this loop first hears the next
    // click.
    for (auto& l : listeners) l.second();
    if (sendMessageTarget && !SendMessageOnClickMethodName.empty())
        SendMessage(*sendMessageTarget, SendMessageOnClickMethodName, this);
}

// Takes the first source that applies: an explicit size, then a sprite, then a text with a font.
// Without one it returns false and leaves out untouched.
bool UIItem::WorldHitRect(Rect& out) const {
    Rect local;
    if (size.x != 0 || size.y != 0) {
        // The offset is the centre of the box: size (4, 2) with offset (1, 0) covers x from -1 to
        // 3 and y from -1 to 1.
        local = {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y};
    } else if (auto* s = GetComponent<BaseSprite>(); s && s->CurrentSprite()) {
        // These bounds are already in world space, so the corner transform below is skipped.
        out = s->WorldBounds();
        return true;
    } else if (auto* t = GetComponent<TextMesh>(); t && t->font()) {
        local = t->LocalBounds();
    } else {
        return false;
    }
    const Transform& tr = transform();
    // All four corners are needed because the object may be rotated. The result is the upright box
    // around them: a 2 by 2 square turned by 45 degrees gets a hit box about 2.83 wide.
    Vec2 c[4] = {tr.TransformPoint({local.x, local.y}), tr.TransformPoint({local.x + local.width, local.y}),
                 tr.TransformPoint({local.x, local.y + local.height}),
                 tr.TransformPoint({local.x + local.width, local.y + local.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool UIItem::HitTest(Vec2 world) const {
    Rect r;
    return WorldHitRect(r) && r.Contains(world);
}

// ---- ToggleButton --------------------------------------------------------------------------------------

void ToggleButton::Awake() {
    if (!uiItem) uiItem = GetComponent<UIItem>();
    if (uiItem) {
        uiItem->AddClickListener(this, [this] { Clicked(); });
        // Remembers the item that was actually hooked, so OnDestroy unhooks that one even if
        // uiItem has been changed since.
        hooked_ = uiItem;
    }
}

void ToggleButton::OnEnable() {
    // Brings the two state objects in line with isOn, which may have been set directly, without
    // SetIsOn.
    ShowState();
}

void ToggleButton::OnDestroy() {
    // The item may already be gone when both die together.
    if (UIItem* item = hooked_.get()) item->RemoveClickListeners(this);
    hooked_ = nullptr;
}

void ToggleButton::Clicked() {
    SetIsOn(!isOn);
}

void ToggleButton::SetIsOn(bool on) {
    // Setting the current state again notifies nobody, which also ends the recursion when a
    // handler sets the same value.
    if (on == isOn) return;
    isOn = on;
    // Shown before the handlers run, so they find the objects already switched.
    ShowState();
    if (OnToggle) OnToggle(this);
    if (sendMessageTarget && !SendMessageOnToggleMethodName.empty())
        SendMessage(*sendMessageTarget, SendMessageOnToggleMethodName, this);
}

void ToggleButton::ShowState() {
    if (onStateGO) onStateGO->SetActive(isOn);
    if (offStateGO) offStateGO->SetActive(!isOn);
}

// ---- UIProgressBar -------------------------------------------------------------------------------------

void UIProgressBar::Start() {
    SetValue(value);
}

void UIProgressBar::SetValue(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    ClippedSprite* clipped = clippedSpriteBar ? clippedSpriteBar->GetComponent<ClippedSprite>() : nullptr;
    SlicedSprite* sliced = slicedSpriteBar ? slicedSpriteBar->GetComponent<SlicedSprite>() : nullptr;
    // Just one kind of bar is driven, in this order: clipped, scalable, sliced.
    if (clipped) {
        // Moves only the right edge of the clip: with the left edge at 0, a value of 0.25 shows
        // the left quarter.
        clipped->clipTopRight = {value, 1};
    } else if (scalableBar) {
        Vec3 s = scalableBar->transform().localScale();
        s.x = value;
        scalableBar->transform().SetLocalScale(s);
    } else if (sliced) {
        // The full size must be taken once, before the first resize, because dimensions is
        // overwritten below and a later capture would take a shortened bar for the full one.
        if (!captured_) {
            captured_ = true;
            fullDims_ = sliced->dimensions;
            const SpriteDefinition* d = sliced->CurrentSprite();
            // Sprite width in texels; times the two border fractions it gives the width of both
            // end pieces, the size of an empty bar. Without a sprite an empty bar has width 0.
            float w = d && sliced->collection() ? d->size.x / sliced->collection()->texelSize : 0;
            emptyDims_ = {w * (sliced->borderLeft + sliced->borderRight), fullDims_.y};
        }
        // Goes from empty to full width: with a 32 texel sprite, borders of 0.25 each and a full
        // width of 116, empty is 16 and a value of 0.5 gives 66.
        sliced->dimensions = {emptyDims_.x + (fullDims_.x - emptyDims_.x) * value, fullDims_.y};
    }
    // Reports completion once on reaching 1 and again only after the value has dropped below 1.
    // The flag is set before the handlers run, so one that calls SetValue(1) does not start
    // another round.
    if (!complete_ && value >= 1.0f) {
        complete_ = true;
        // Works on a copy, so a handler may change the list while it is being walked.
        auto handlers = OnProgressComplete;
        for (auto& h : handlers)
            if (h) h();
        if (sendMessageTarget && !SendMessageOnProgressCompleteMethodName.empty())
            SendMessage(*sendMessageTarget, SendMessageOnProgressCompleteMethodName, this);
    } else if (complete_ && value < 1.0f) {
        complete_ = false;
    }
}

// ---- UIInput -------------------------------------------------------------------------------------------

namespace {
// The item held by each pointer id, shared by all the UIInput calls. An item destroyed while held
// reads as null here.
std::map<long long, Ref<UIItem>>& Pressed() {
    static std::map<long long, Ref<UIItem>> p;
    return p;
}

// Sorting key of what is drawn on an item's object: higher draws on top.
std::pair<int, int> TopKey(const UIItem& item) {
    // Pairs compare by layer first and by order only within a layer. An item without a Renderable
    // ranks below anything on layer index 0 or higher.
    if (auto* r = item.GetComponent<Renderable>()) return {r->sortingLayerIndex(), r->sortingOrder};
    return {-1, 0};
}

}  // namespace

bool UIItem::PointerWorld(Vec2& out) const {
    // Handlers get false while no pointer position is set, or when no camera sees the item's
    // layer.
    if (!hasPointer_) return false;
    std::vector<Camera*> cams = Camera::allCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if ((*it)->SeesLayer(gameObject().layer())) {
            out = (*it)->ScreenToWorldPoint(pointerScreen_);
            return true;
        }
    return false;
}

UIItem* UIInput::ItemAt(Vec2 screen) {
    std::vector<Camera*> cams = Camera::allCameras();
    std::vector<UIItem*> items = World::Get().FindComponents<UIItem>();
    // Cameras are tried from the back of the list, and the first one with a hit decides; sorting
    // keys are compared only among items seen by the same camera.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        Vec2 world = cam->ScreenToWorldPoint(screen);
        UIItem* best = nullptr;
        std::pair<int, int> bestKey{};
        for (UIItem* item : items) {
            if (!item->isActiveAndEnabled() || !cam->SeesLayer(item->gameObject().layer())) continue;
            if (!item->HitTest(world)) continue;
            auto key = TopKey(*item);
            // On equal keys the item found first stays.
            if (!best || key > bestKey) best = item, bestKey = key;
        }
        if (best) return best;
    }
    return nullptr;
}

void UIInput::PointerDown(Vec2 screen, long long pointer) {
    // A down without its up (lost events) releases the old item first.
    if (auto it = Pressed().find(pointer); it != Pressed().end()) {
        if (UIItem* old = it->second.get()) old->SimulateUp(false);
        Pressed().erase(it);
    }
    UIItem* item = ItemAt(screen);
    if (!item) return;
    Pressed()[pointer] = item;
    // The position is set before the down handlers run, so that they can already call
    // PointerWorld.
    item->SetPointerScreen(screen);
    item->SimulateDown();
}

void UIInput::PointerUp(Vec2 screen, long long pointer) {
    auto it = Pressed().find(pointer);
    if (it == Pressed().end()) return;
    UIItem* item = it->second.get();
    // The hold is dropped before the up handlers run, so they find this pointer free. The item was
    // read out first because erasing invalidates the iterator.
    Pressed().erase(it);
    if (!item) return;
    // A click needs the release to be over the same item that is held; elsewhere the item gets
    // only the up.
    item->SimulateUp(ItemAt(screen) == item);
}

void UIInput::PointerMove(Vec2 screen, long long pointer) {
    auto it = Pressed().find(pointer);
    if (it == Pressed().end()) return;
    UIItem* now = ItemAt(screen);
    UIItem* held = it->second.get();
    // Updated even when the pointer has left the item, so a drag can be followed outside it.
    if (held) held->SetPointerScreen(screen);
    if (now == held || !now) return;  // sliding off every item keeps the hold until release
    // The hold moves on: the old item gets an up without a click, and a release over the new one
    // will click that.
    if (held) held->SimulateUp(false);
    it->second = now;
    now->SimulateDown();
}

void UIInput::Reset() {
    // Forgets the holds without calling SimulateUp, so no up or click handlers run.
    Pressed().clear();
}

}  // namespace engine
