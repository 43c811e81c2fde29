/*
 * Turns a value into the look of a bar and tells listeners when it fills. SetValue does both: it
 * finds the sprite components when first needed, draws through the first form available, then runs
 * the handlers and, after them, the optional message. The sliced form relies on sizes captured
 * before its first resize, which both Start and SetValue see to.
 */
#include "game/resources/ui_progress_bar_new.h"

#include <algorithm>

#include "platform/toolkit/messages.h"

GLOMPER_REGISTER_COMPONENT(UIProgressBarNew, [](auto& t) {
    t.Field("scalableBar", &UIProgressBarNew::scalableBar)
        .Field("clippedSpriteBar", &UIProgressBarNew::clippedSpriteBar)
        .Field("slicedSpriteBar", &UIProgressBarNew::slicedSpriteBar)
        .Field("sendMessageTarget", &UIProgressBarNew::sendMessageTarget)
        .Field("SendMessageOnProgressCompleteMethodName",
               &UIProgressBarNew::SendMessageOnProgressCompleteMethodName);
});

// Draws the value set before the start, or 0 if there was none.
void UIProgressBarNew::Start() {
    CaptureSlicedDimensions();
    SetValue(percent);
}

// Tokens count up from 1 and are not reused, so removing an old one twice cannot hit a newer
// handler.
int UIProgressBarNew::AddOnProgressComplete(std::function<void()> handler) {
    OnProgressComplete.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void UIProgressBarNew::RemoveOnProgressComplete(int token) {
    std::erase_if(OnProgressComplete, [token](const auto& e) { return e.first == token; });
}

void UIProgressBarNew::CaptureSlicedDimensions() {
    // The sprite's current size is taken as the full one, so capturing again after a resize would
    // make a shrunken bar the new maximum.
    if (initializedSlicedSpriteDimensions) return;
    if (slicedSpriteBar)
        if (auto* s = slicedSpriteBar->GetComponent<engine::SlicedSprite>()) {
            fullSlicedSpriteDimensions = s->dimensions;
            // The empty bar is exactly as wide as its two end caps.
            const engine::SpriteDefinition* def = s->CurrentSprite();
            const float texelWidth = def ? static_cast<float>(def->w) : 0.0f;
            // For a sprite 20 wide with borders of 0.25 on each side, the empty bar is 20 * 0.5 =
            // 10 wide.
            emptySlicedSpriteDimensions = {texelWidth * (s->borderLeft + s->borderRight),
                                           fullSlicedSpriteDimensions.y};
        }
    initializedSlicedSpriteDimensions = true;
}

void UIProgressBarNew::SetValue(float v) {
    percent = std::clamp(v, 0.0f, 1.0f);
    if (!_clippedSpriteBar && clippedSpriteBar)
        _clippedSpriteBar = clippedSpriteBar->GetComponent<engine::ClippedSprite>();
    if (!_slicedSpriteBar && slicedSpriteBar)
        _slicedSpriteBar = slicedSpriteBar->GetComponent<engine::SlicedSprite>();

    if (engine::ClippedSprite* c = _clippedSpriteBar) {
        c->clipTopRight = {percent, 1};
    } else if (scalableBar) {
        engine::Vec3 s = scalableBar->transform().localScale();
        s.x = percent;
        scalableBar->transform().SetLocalScale(s);
    } else if (engine::SlicedSprite* s = _slicedSpriteBar) {
        CaptureSlicedDimensions();
        // Blends from empty to full width: with 10 and 100, a value of 0.5 gives 10 + 90 * 0.5 =
        // 55.
        currentDimensions = {emptySlicedSpriteDimensions.x +
                                 (fullSlicedSpriteDimensions.x - emptySlicedSpriteDimensions.x) * percent,
                             fullSlicedSpriteDimensions.y};
        s->dimensions = currentDimensions;
    }

    // The exact comparison holds because the clamp yields 1.0f itself for anything at or above it.
    if (!isProgressComplete && percent == 1.0f) {
        // Set before the handlers run, so one that calls SetValue(1) again does not set off a
        // second round.
        isProgressComplete = true;
        // Copy: a handler may unsubscribe itself.
        auto handlers = OnProgressComplete;
        for (auto& [token, h] : handlers)
            if (h) h();
        if (sendMessageTarget && !SendMessageOnProgressCompleteMethodName.empty())
            engine::SendMessage(*sendMessageTarget, SendMessageOnProgressCompleteMethodName, this);
    } else if (isProgressComplete && percent < 1.0f) {
        isProgressComplete = false;
    }
}
