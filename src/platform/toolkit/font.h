/*
 * Holds a bitmap font as data: glyph boxes by codepoint, kerning by ordered pair, and the page
 * texture they are cut from. Parse fills the numbers and hands back the page's file name; the
 * caller then loads that page into `texture`.
 */
#pragma once
// Bitmap fonts baked from TrueType faces (docs/assets.md).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/texture.h"

namespace engine {

struct Glyph {
    int id = 0, x = 0, y = 0, w = 0, h = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

class Font {
  public:
    std::string name;
    int size = 0, pixelsPerUnit = 64, lineHeight = 0, base = 0;
    int pageWidth = 0, pageHeight = 0;
    TexturePtr texture;
    std::unordered_map<int, Glyph> glyphs;
    std::map<std::pair<int, int>, int> kerning;

    const Glyph* FindGlyph(int codepoint) const;
    int Kerning(int first, int second) const;
    static bool Parse(const std::string& jsonText, Font& out, std::string& pageFile, std::string& error);
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
