#pragma once
// Observers: components that bind a sprite, text or animation on their object once its collection is
// loaded. Scenes name the collection and the picture; the binding happens when the scene starts.
#include <functional>
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/registry.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"

class BaseObserver : public engine::Component {
    GLOMPER_COMPONENT(BaseObserver)
  public:
    std::string collectionName;
    std::string sortingName;
    int sortingOrder = 0;
    bool isRendered = false;
    engine::Color color = engine::Color::White();
    engine::Vec3 spriteScaleRatio{1, 1, 1};

    virtual void StartEvent() {}
    virtual void AwakeEvent() {}

    void Awake() override { AwakeEvent(); }
    void Start() override { StartEvent(); }
    void OnDumpState(nlohmann::ordered_json& root) const override;
};

class SpriteObserver : public BaseObserver {
    GLOMPER_COMPONENT(SpriteObserver)
  public:
    std::string spriteName;
    void StartEvent() override;
    void SetColor(engine::Color newColor);
};

class SlicedSpriteObserver : public BaseObserver {
    GLOMPER_COMPONENT(SlicedSpriteObserver)
  public:
    std::string spriteName;
    engine::Vec2 dimessions{64, 64};
    engine::SpriteAnchor anchor = engine::SpriteAnchor::MiddleCenter;
    engine::Vec4 border;  // texels: left, right, top, bottom
    void StartEvent() override;
    void SetColor(engine::Color newColor);
};

class ClippedSpriteObserver : public BaseObserver {
    GLOMPER_COMPONENT(ClippedSpriteObserver)
  public:
    std::string spriteName;
    engine::Rect clipRect{0, 0, 1, 1};
    void StartEvent() override;
};

class TextMeshObserver : public BaseObserver {
    GLOMPER_COMPONENT(TextMeshObserver)
  public:
    std::string text;
    std::string fontName;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    int maxChars = 64;
    float lineSpacing = 0;
    float spacing = 0;
    bool kerning = false;
    bool formatting = false;
    int wordWrapLength = 0;

    void StartEvent() override;
    void SetColor(engine::Color newColor);
    void SetText(const std::string& newText);
    void SetAnchor(engine::TextAnchor newAnchor);
    void SetMaxchars(int n);
    void SetLineSpacing(float v);
    void SetSpacing(float v);
    void SetKerning(bool on);
    void SetFormatting(bool on);

  private:
    engine::TextMesh* mesh() const;
};

class AnimatorObserver : public BaseObserver {
    GLOMPER_COMPONENT(AnimatorObserver)
  public:
    std::string animationLib;
    std::string animationName;
    bool isPlay = false;

    void StartEvent() override;
    void Play();
    void Play(const std::string& clipName);
    void StopAndResetFrame();
    bool Playing();
    bool IsPlaying(const std::string& clipName);
    void SetAnimationComplete(
        std::function<void(engine::AnimatedSprite*, const engine::AnimationClip*)> handler);
    void SetAnimation(const std::string& _name, bool _isPlay);

  private:
    // The animated sprite bound by the first call that found the collection loaded. Later calls act on
    // it as it is: binding again would rewind whatever plays to the first frame of the default clip.
    engine::AnimatedSprite* Bound();
    engine::AnimatedSprite* Bind();
    bool bound_ = false;
};
