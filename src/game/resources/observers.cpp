/*
 * Binds pictures, texts and animations to their objects through the shared ResourceManager. Start
 * leads to StartEvent, which asks the manager for the component, applies the observer's own fields
 * to it and then sets isRendered; if the collection is not loaded, the flag stays down.
 * RenderingChecker reads that flag to decide when a scene may be uncovered, so it goes up last.
 * Later setters act on the bound component, and AnimatorObserver also binds on demand, as a call
 * may reach it before its Start.
 */
#include "game/resources/observers.h"

#include "game/resources/resource_manager.h"
#include "platform/log/log.h"

using engine::Log;

GLOMPER_REGISTER_COMPONENT(BaseObserver, [](auto& t) {
    t.Field("collectionName", &BaseObserver::collectionName)
        .Field("sortingName", &BaseObserver::sortingName)
        .Field("sortingOrder", &BaseObserver::sortingOrder)
        .Field("isRendered", &BaseObserver::isRendered)
        .Field("color", &BaseObserver::color)
        .Field("spriteScaleRatio", &BaseObserver::spriteScaleRatio);
});
GLOMPER_REGISTER_COMPONENT(SpriteObserver, [](auto& t) {
    t.template Base<BaseObserver>().Field("spriteName", &SpriteObserver::spriteName);
});
GLOMPER_REGISTER_COMPONENT(SlicedSpriteObserver, [](auto& t) {
    t.template Base<BaseObserver>()
        .Field("spriteName", &SlicedSpriteObserver::spriteName)
        .Field("dimessions", &SlicedSpriteObserver::dimessions)
        .Field("anchor", &SlicedSpriteObserver::anchor)
        .Field("border", &SlicedSpriteObserver::border);
});
GLOMPER_REGISTER_COMPONENT(ClippedSpriteObserver, [](auto& t) {
    t.template Base<BaseObserver>()
        .Field("spriteName", &ClippedSpriteObserver::spriteName)
        .Field("clipRect", &ClippedSpriteObserver::clipRect);
});
GLOMPER_REGISTER_COMPONENT(TextMeshObserver, [](auto& t) {
    t.template Base<BaseObserver>()
        .Field("text", &TextMeshObserver::text)
        .Field("fontName", &TextMeshObserver::fontName)
        .Field("anchor", &TextMeshObserver::anchor)
        .Field("maxChars", &TextMeshObserver::maxChars)
        .Field("lineSpacing", &TextMeshObserver::lineSpacing)
        .Field("spacing", &TextMeshObserver::spacing)
        .Field("kerning", &TextMeshObserver::kerning)
        .Field("formatting", &TextMeshObserver::formatting)
        .Field("wordWrapLength", &TextMeshObserver::wordWrapLength);
});
GLOMPER_REGISTER_COMPONENT(AnimatorObserver, [](auto& t) {
    t.template Base<BaseObserver>()
        .Field("animationLib", &AnimatorObserver::animationLib)
        .Field("animationName", &AnimatorObserver::animationName)
        .Field("isPlay", &AnimatorObserver::isPlay);
});

// The list is created by the first push_back, so a dump without this key means that no dumped
// observer is still waiting.
void BaseObserver::OnDumpState(nlohmann::ordered_json& root) const {
    // Unrendered observers are what keeps a scene covered: list them.
    if (!isRendered) root["unrenderedObservers"].push_back(gameObject().Path());
}

// ---- sprites

void SpriteObserver::StartEvent() {
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) {
        Log::Error("ResourceManager.Instance NULL");
        return;
    }
    // The callback runs inside this call, once the sprite is built and scaled. It is skipped when
    // the collection is missing, and isRendered then stays false.
    auto* sprite = rm->SetSprite(&gameObject(), collectionName, spriteName, spriteScaleRatio, [this] {
        ResourceManager::SetSortingLayer(&gameObject(), sortingName, sortingOrder);
        if (auto* s = GetComponent<engine::Sprite>()) s->SetColor(color);
        isRendered = true;
    });
    if (!sprite)
        Log::Info("SpriteObserver: collection " + collectionName + " not loaded for " + gameObject().Path());
}

// The colour is kept here too, so one set before the sprite exists is applied by StartEvent.
void SpriteObserver::SetColor(engine::Color newColor) {
    color = newColor;
    if (auto* s = GetComponent<engine::Sprite>()) s->SetColor(color);
}

void SlicedSpriteObserver::StartEvent() {
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) return;
    auto* sprite = rm->SetSlicedSprite(&gameObject(), collectionName, spriteName, spriteScaleRatio, [this] {
        // Not tested for null: the manager has fetched or added this component before it runs the
        // callback.
        auto* s = GetComponent<engine::SlicedSprite>();
        ResourceManager::SetSortingLayer(&gameObject(), sortingName, sortingOrder);
        s->SetColor(color);
        s->dimensions = dimessions;
        s->anchor = anchor;
        // The border is given in texels but the sprite takes fractions, so the size of the current
        // definition is needed; without a definition the sprite's borders keep their values. The
        // result comes in the border's own order: left, right, top, bottom.
        if (const engine::SpriteDefinition* def = s->CurrentSprite()) {
            const engine::Vec4 f = engine::SlicedSprite::BorderFractions(def->texelDimensions(), border);
            s->borderLeft = f.x;
            s->borderRight = f.y;
            s->borderTop = f.z;
            s->borderBottom = f.w;
        }
        isRendered = true;
    });
    if (!sprite)
        Log::Info("SlicedSpriteObserver: collection " + collectionName + " not loaded for " +
                  gameObject().Path());
}

void SlicedSpriteObserver::SetColor(engine::Color newColor) {
    color = newColor;
    if (auto* s = GetComponent<engine::SlicedSprite>()) s->SetColor(color);
}

void ClippedSpriteObserver::StartEvent() {
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) return;
    auto* sprite = rm->SetClippedSprite(&gameObject(), collectionName, spriteName, spriteScaleRatio, [this] {
        auto* s = GetComponent<engine::ClippedSprite>();
        s->SetColor(color);
        ResourceManager::SetSortingLayer(&gameObject(), sortingName, sortingOrder);
        s->SetClipRect(clipRect);
        isRendered = true;
    });
    if (!sprite)
        Log::Info("ClippedSpriteObserver: collection " + collectionName + " not loaded for " +
                  gameObject().Path());
}

// ---- text

engine::TextMesh* TextMeshObserver::mesh() const {
    return GetComponent<engine::TextMesh>();
}

void TextMeshObserver::StartEvent() {
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) return;
    // SetTextMesh ignores its callback argument, so the fields are set here after it returns, not
    // in a lambda as for the sprites.
    engine::TextMesh* t = rm->SetTextMesh(&gameObject(), collectionName, fontName, spriteScaleRatio);
    if (!t) {
        Log::Info("TextMeshObserver: collection " + collectionName + " not loaded for " +
                  gameObject().Path());
        return;
    }
    ResourceManager::SetSortingLayer(&gameObject(), sortingName, sortingOrder);
    t->SetColor(color);
    t->anchor = anchor;
    t->SetText(text);
    t->maxChars = maxChars;
    t->lineSpacing = lineSpacing;
    t->spacing = spacing;
    t->kerning = kerning;
    t->formatting = formatting;
    t->wordWrapWidth = wordWrapLength;
    // Comes after all the fields are set, so that one commit covers them together.
    t->Commit();
    // Marked even without a font: a missing font must not keep the scene covered.
    isRendered = true;
}

void TextMeshObserver::SetColor(engine::Color newColor) {
    color = newColor;
    if (auto* t = mesh()) t->SetColor(color);
}
// With no mesh yet the text is just stored, and StartEvent hands it over later.
void TextMeshObserver::SetText(const std::string& newText) {
    text = newText;
    if (auto* t = mesh()) t->SetText(text);
}
void TextMeshObserver::SetAnchor(engine::TextAnchor newAnchor) {
    if (auto* t = mesh()) t->anchor = newAnchor;
}
void TextMeshObserver::SetMaxchars(int n) {
    maxChars = n;
    if (auto* t = mesh()) t->maxChars = n;
}
void TextMeshObserver::SetLineSpacing(float v) {
    lineSpacing = v;
    if (auto* t = mesh()) t->lineSpacing = v;
}
void TextMeshObserver::SetSpacing(float v) {
    spacing = v;
    if (auto* t = mesh()) t->spacing = v;
}
void TextMeshObserver::SetKerning(bool on) {
    kerning = on;
    if (auto* t = mesh()) t->kerning = on;
}
void TextMeshObserver::SetFormatting(bool on) {
    formatting = on;
    if (auto* t = mesh()) {
        t->formatting = on;
        // wordWrapLength has no setter of its own, so a value changed after the start reaches the
        // live mesh here.
        t->wordWrapWidth = wordWrapLength;
    }
}

// ---- animation

engine::AnimatedSprite* AnimatorObserver::Bind() {
    // Without a manager the result is null, the same as for a missing collection or library.
    ResourceManager* rm = ResourceManager::Instance();
    engine::AnimatedSprite* a =
        rm ? rm->SetAnimatorSprite(&gameObject(), collectionName, animationLib, animationName) : nullptr;
    // A failed try leaves this false, so the next call through Bound tries again.
    bound_ = a != nullptr;
    return a;
}

engine::AnimatedSprite* AnimatorObserver::Bound() {
    // The component is looked up on each call, so if it has gone from the object the binding is
    // made anew.
    if (bound_)
        if (auto* a = GetComponent<engine::AnimatedSprite>()) return a;
    // Not bound yet (or the collection was missing until now): calls before that find nothing to act on.
    return Bind();
}

void AnimatorObserver::StartEvent() {
    // Bound and not Bind: an earlier call may already have started a clip, which must keep its
    // place.
    engine::AnimatedSprite* a = Bound();
    ResourceManager::SetSortingLayer(&gameObject(), sortingName, sortingOrder);
    if (!a) {
        Log::Info("AnimatorObserver NULL " + gameObject().name());
        return;
    }
    // Without isPlay nothing here starts the clip; binding has already put its first frame on
    // show.
    if (isPlay) a->Play();
    if (engine::BaseSprite* s = a->sprite()) s->SetScale(spriteScaleRatio);
    // Reached even when the clip name was not found, as the manager still returns the animator
    // then. A missing collection or library has left the method above, with the flag down.
    isRendered = true;
}

void AnimatorObserver::Play() {
    if (auto* a = Bound()) a->Play();
}
void AnimatorObserver::Play(const std::string& clipName) {
    if (auto* a = Bound()) a->Play(clipName);
}
void AnimatorObserver::StopAndResetFrame() {
    if (auto* a = Bound()) a->StopAndResetFrame();
}
// Even a query may bind the sprite on the way; with nothing bound the answer is false.
bool AnimatorObserver::Playing() {
    auto* a = Bound();
    return a && a->Playing();
}
bool AnimatorObserver::IsPlaying(const std::string& clipName) {
    auto* a = Bound();
    return a && a->IsPlaying(clipName);
}
void AnimatorObserver::SetAnimationComplete(
    std::function<void(engine::AnimatedSprite*, const engine::AnimationClip*)> handler) {
    // There is one handler at a time: a new one takes the place of the last.
    if (auto* a = Bound()) a->AnimationCompleted = std::move(handler);
}
void AnimatorObserver::SetAnimation(const std::string& _name, bool _isPlay) {
    // A new clip name does need the binding again: it becomes the default clip.
    animationName = _name;
    // Calls Bind directly, since Bound would return the existing sprite and leave the old clip as
    // its default.
    auto* a = Bind();
    if (a && _isPlay) a->Play();
}
