#pragma once
// Text drawn with a bitmap font. With `formatting` on, "^C" plus 8 hex digits (RRGGBBAA) changes the
// colour of the following characters and "^^" writes a caret.
#include <string>

#include "platform/render/draw_list.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/sprite.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
struct EnumNames<TextAnchor> {
    static const std::vector<std::pair<const char*, int>>& Get();
};

class TextMesh : public Renderable {
    GLOMPER_COMPONENT(TextMesh)
  public:
    std::string fontName;  // scene data: loaded at Awake ("Font/<fontName> data") when no font was bound
    std::string text;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int maxChars = 64;
    float lineSpacing = 0;  // extra world units between lines
    float spacing = 0;      // extra world units between characters
    bool kerning = false;
    bool formatting = false;
    int wordWrapWidth = 0;  // wrap width in font pixels; 0: no wrapping
    Color color = Color::White();
    Vec3 scale{1, 1, 1};

    void Awake() override;
    void SetFont(FontPtr f) { font_ = std::move(f); }
    const FontPtr& font() const { return font_; }
    void SetText(const std::string& t) { text = t; }
    void SetColor(Color c) { color = c; }
    void SetScale(Vec3 s) { scale = s; }
    void Commit() {}
    void ForceBuild() {}

    // The lines after wrapping and the character limit (formatting codes removed).
    std::vector<std::string> Layout() const;
    // Local bounds of the laid-out text at the current scale.
    Rect LocalBounds() const;

    void Emit(DrawList& out) override;
    int spriteCount() const override;
    bool visible() const override;

  private:
    FontPtr font_;
};

}  // namespace engine
