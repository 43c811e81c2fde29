#pragma once
// A bar showing a value from 0 to 1 with a clipped sprite, a scaled transform or a sliced sprite (the first
// one configured), reporting once each time the value rises to 1.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/registry.h"
#include "platform/toolkit/sprite.h"

class UIProgressBarNew : public engine::Component {
    GLOMPER_COMPONENT(UIProgressBarNew)
  public:
    engine::SceneObject* scalableBar = nullptr;
    engine::SceneObject* clippedSpriteBar = nullptr;
    engine::SceneObject* slicedSpriteBar = nullptr;
    engine::SceneObject* sendMessageTarget = nullptr;
    std::string SendMessageOnProgressCompleteMethodName;

    float Value() const { return percent; }
    void SetValue(float v);

    // Returns a token for removing the handler again.
    int AddOnProgressComplete(std::function<void()> handler);
    void RemoveOnProgressComplete(int token);

    void Start() override;

  private:
    void CaptureSlicedDimensions();

    std::vector<std::pair<int, std::function<void()>>> OnProgressComplete;
    int nextToken_ = 1;
    bool initializedSlicedSpriteDimensions = false;
    engine::Vec2 emptySlicedSpriteDimensions{0, 0};
    engine::Vec2 fullSlicedSpriteDimensions{0, 0};
    engine::Vec2 currentDimensions{0, 0};
    float percent = 0;
    bool isProgressComplete = false;
    engine::Ref<engine::ClippedSprite> _clippedSpriteBar;
    engine::Ref<engine::SlicedSprite> _slicedSpriteBar;
};
