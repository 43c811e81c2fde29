/*
 * Turns a string into textured quads, one for each glyph that has an area, using a bitmap font.
 * Text passes through a chain: UTF-8 to code points, formatting codes to colours, characters to
 * wrapped lines, lines to pixel positions around the anchor, and finally pixels to world space.
 * Nothing is kept between calls, so Layout, LocalBounds and Emit each redo the chain and a changed
 * field shows at the next call. A font has to be bound first, by SetFont or by Awake.
 */
#include "platform/toolkit/text_mesh.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/resources.h"

namespace engine {

// The numbers must follow the enumerator order of TextAnchor, because Place splits that same value
// into a row and a column.
const std::vector<std::pair<const char*, int>>& EnumNames<TextAnchor>::Get() {
    static const std::vector<std::pair<const char*, int>> n = {
        {"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8}};
    return n;
}

// "font" fills the name only; Awake turns it into the font that is drawn.
GLOMPER_REGISTER_COMPONENT(TextMesh, [](auto& t) {
    t.template Base<Renderable>()
        .Field("font", &TextMesh::fontName)
        .Field("text", &TextMesh::text)
        .Field("anchor", &TextMesh::anchor)
        .Field("maxChars", &TextMesh::maxChars)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("spacing", &TextMesh::spacing)
        .Field("kerning", &TextMesh::kerning)
        .Field("formatting", &TextMesh::formatting)
        .Field("wordWrapWidth", &TextMesh::wordWrapWidth)
        .Field("color", &TextMesh::color)
        .Field("scale", &TextMesh::scale);
});

namespace {
// Carries its own colour, so lines can be split and moved without replaying the formatting codes.
struct Char {
    int cp;
    Color color;
};

// UTF-8 to code points; a broken sequence reads as '?'.
std::vector<int> Decode(const std::string& s) {
    std::vector<int> out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the count of continuation bytes, or -1 for a byte that cannot start a sequence.
        // Bytes C3 A9 give n = 1, then 3 << 6 | 0x29 = 233.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string counts as broken, which also keeps the loop
        // below from reading past the end.
        bool ok = n >= 0 && i + static_cast<std::size_t>(n) < s.size();
        int cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; ok && k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

// Value of one hex digit, or -1, which makes Characters reject the whole colour code.
int Hex(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters with their colours, formatting codes applied, at most maxChars visible ones.
std::vector<Char> Characters(const TextMesh& t) {
    std::vector<int> cps = Decode(t.text);
    std::vector<Char> out;
    Color cur = t.color;
    int visible = 0;
    // Zero or a negative maxChars means no visible characters, not an unlimited number.
    const int limit = t.maxChars > 0 ? t.maxChars : 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int c = cps[i];
        // A caret that starts neither "^^" nor a complete colour code falls through and is drawn
        // as it is.
        if (t.formatting && c == '^' && i + 1 < cps.size()) {
            if (cps[i + 1] == '^') {
                ++i;
            } else if ((cps[i + 1] == 'C' || cps[i + 1] == 'c') && i + 9 < cps.size()) {
                // A code spans ten characters, from i to i + 9. After a bad digit the rest of v
                // stays unset, so v is read only when ok holds.
                int v[8];
                bool ok = true;
                for (int k = 0; k < 8; ++k)
                    ok = ok && (v[k] = Hex(cps[i + 2 + static_cast<std::size_t>(k)])) >= 0;
                if (ok) {
                    auto ch = [&](int k) { return static_cast<float>(v[k] * 16 + v[k + 1]) / 255.0f; };
                    // Multiplies by the mesh colour, not by cur, so codes replace each other while
                    // a tint or fade of the whole mesh still applies. Digits 80 give 128 / 255,
                    // about 0.5.
                    cur = {ch(0) * t.color.r, ch(2) * t.color.g, ch(4) * t.color.b, ch(6) * t.color.a};
                    // Nine here and one from the loop step over the code, which never counts
                    // towards the limit.
                    i += 9;
                    continue;
                }
            }
        }
        // Line breaks are free: with maxChars 3, "ab\ncd" keeps "ab", the break and "c".
        if (c != '\n') {
            if (visible >= limit) break;
            ++visible;
        }
        out.push_back({c, cur});
    }
    return out;
}

struct Placed {
    const Glyph* g;
    float x, y;  // pixel position of the rect's top-left, y up from the first line's top
    Color color;
};
// Both vectors run in parallel: flush adds one entry to each.
struct LayoutResult {
    std::vector<std::vector<Char>> lines;
    std::vector<float> widths;  // pixels
};

// Pen movement in pixels from cp to the character after it; next is 0 at the end of a line, which
// turns kerning off. Spacing is in world units, so 0.5 at 20 pixels per unit adds 10 pixels.
float Advance(const Font& f, const TextMesh& t, int cp, int next) {
    const Glyph* g = f.FindGlyph(cp);
    float a = g ? static_cast<float>(g->xadvance) : 0;
    if (t.kerning && next) a += static_cast<float>(f.Kerning(cp, next));
    return a + t.spacing * static_cast<float>(f.pixelsPerUnit);
}

// Fills lines greedily and breaks when a character pushes the line past the wrap width. The result
// has at least one line, even for empty text, so Place can rely on n >= 1.
LayoutResult DoLayout(const TextMesh& t, const Font& f) {
    LayoutResult r;
    std::vector<Char> chars = Characters(t);
    std::vector<Char> line;
    auto width = [&](const std::vector<Char>& l) {
        float w = 0;
        for (std::size_t i = 0; i < l.size(); ++i)
            w += Advance(f, t, l[i].cp, i + 1 < l.size() ? l[i + 1].cp : 0);
        return w;
    };
    auto flush = [&] {
        r.widths.push_back(width(line));
        r.lines.push_back(std::move(line));
        // A moved-from vector has no defined content, so it is cleared before the next line uses
        // it.
        line.clear();
    };
    const float wrap = static_cast<float>(t.wordWrapWidth);
    for (const Char& c : chars) {
        if (c.cp == '\n') {
            flush();
            continue;
        }
        line.push_back(c);
        // A blank never triggers a break itself; blanks may hang over the edge until the next
        // other character arrives.
        if (wrap > 0 && c.cp != ' ' && width(line) > wrap) {
            // Break at the last blank; a single word longer than the width stays whole.
            auto blank = std::find_if(line.rbegin(), line.rend(), [](const Char& x) { return x.cp == ' '; });
            if (blank != line.rend()) {
                // Turns the reverse iterator into an index. In "ab cd" the distance to rend is 3,
                // so at = 2: "ab" is flushed, "cd" starts the next line and the blank is dropped.
                std::size_t at = static_cast<std::size_t>(line.rend() - blank) - 1;
                std::vector<Char> rest(line.begin() + static_cast<long>(at) + 1, line.end());
                line.resize(at);
                flush();
                line = std::move(rest);
            }
        }
    }
    flush();
    return r;
}
}  // namespace

void TextMesh::Awake() {
    if (!font_ && !fontName.empty()) {
        // A font bound earlier through SetFont wins over the name. On failure font_ stays null,
        // which the other methods check for.
        font_ = ResourceStore::LoadFont("Font/" + fontName + " data");
        if (!font_)
            Log::Errorf("{}: font '{}' not loaded; its text is not drawn", gameObject().Path(), fontName);
    }
}

bool TextMesh::visible() const {
    return isActiveAndEnabled() && font_ && font_->texture && font_->texture->loaded();
}

std::vector<std::string> TextMesh::Layout() const {
    std::vector<std::string> out;
    if (!font_) return out;
    for (auto& l : DoLayout(*this, *font_).lines) {
        std::string s;
        for (auto& c : l) {
            int cp = c.cp;
            // The reverse of Decode: 233 becomes C3 A9 again.
            if (cp < 0x80)
                s += static_cast<char>(cp);
            else if (cp < 0x800)
                s += static_cast<char>(0xc0 | (cp >> 6)), s += static_cast<char>(0x80 | (cp & 0x3f));
            else if (cp < 0x10000)
                s += static_cast<char>(0xe0 | (cp >> 12)), s += static_cast<char>(0x80 | ((cp >> 6) & 0x3f)),
                    s += static_cast<char>(0x80 | (cp & 0x3f));
            else
                s += static_cast<char>(0xf0 | (cp >> 18)), s += static_cast<char>(0x80 | ((cp >> 12) & 0x3f)),
                    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3f)),
                    s += static_cast<char>(0x80 | (cp & 0x3f));
        }
        out.push_back(std::move(s));
    }
    return out;
}

namespace {
// Positions are relative to the anchor point, which lies at (0, 0).
struct Block {
    std::vector<Placed> glyphs;
    Rect bounds;  // pixels, y up
};

Block Place(const TextMesh& t, const Font& f) {
    Block b;
    LayoutResult lr = DoLayout(t, f);
    // From one line's top to the next. With a line height of 20 and 10 pixels of extra spacing the
    // step is 30, and three lines are 2 * 30 + 20 = 80 high, as the last line adds no spacing.
    const float lineStep =
        static_cast<float>(f.lineHeight) + t.lineSpacing * static_cast<float>(f.pixelsPerUnit);
    const int n = static_cast<int>(lr.lines.size());
    float maxW = 0;
    for (float w : lr.widths) maxW = std::max(maxW, w);
    const float height = static_cast<float>(n - 1) * lineStep + static_cast<float>(f.lineHeight);
    int a = static_cast<int>(t.anchor);
    // MiddleRight is 5, so col = 2 and row = 1.
    int col = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
    float top = row == 0 ? 0 : row == 1 ? height * 0.5f : height;
    for (int i = 0; i < n; ++i) {
        float w = lr.widths[static_cast<std::size_t>(i)];
        // Each line is aligned by its own width, not by the widest line.
        float x = col == 0 ? 0 : col == 1 ? -w * 0.5f : -w;
        float lineTop = top - static_cast<float>(i) * lineStep;
        const auto& line = lr.lines[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < line.size(); ++k) {
            const Glyph* g = f.FindGlyph(line[k].cp);
            if (!g) g = f.FindGlyph('?');
            // Glyphs without an area get no quad, but the pen still advances below. yoffset counts
            // downwards from the line's top, hence the subtraction.
            if (g && g->w > 0 && g->h > 0)
                b.glyphs.push_back({g, x + static_cast<float>(g->xoffset),
                                    lineTop - static_cast<float>(g->yoffset), line[k].color});
            x += Advance(f, t, line[k].cp, k + 1 < line.size() ? line[k + 1].cp : 0);
        }
    }
    float left = col == 0 ? 0 : col == 1 ? -maxW * 0.5f : -maxW;
    b.bounds = {left, top - height, maxW, height};
    return b;
}
}  // namespace

// Gives an empty rect without a font; otherwise the pixel bounds from Place, divided by pixels per
// unit and scaled.
Rect TextMesh::LocalBounds() const {
    if (!font_) return {};
    Block b = Place(*this, *font_);
    float k = 1.0f / static_cast<float>(font_->pixelsPerUnit);
    return {b.bounds.x * k * scale.x, b.bounds.y * k * scale.y, b.bounds.width * k * scale.x,
            b.bounds.height * k * scale.y};
}

int TextMesh::spriteCount() const {
    return 1;
}

void TextMesh::Emit(DrawList& out) {
    if (!font_ || text.empty()) return;
    const Font& f = *font_;
    Block b = Place(*this, f);
    // Text made only of blanks ends here.
    if (b.glyphs.empty()) return;
    Transform& tr = transform();
    const Transform::Axes axes = tr.WorldAxes();
    // The axes are fetched once, so each vertex costs only multiplications and additions.
    const Vec2 o = axes.origin, ex = axes.ex, ey = axes.ey;
    const float k = 1.0f / static_cast<float>(f.pixelsPerUnit);
    const float pw = static_cast<float>(f.pageWidth), ph = static_cast<float>(f.pageHeight);
    DrawState st = BaseState(f.texture.get());
    auto V = [&](float px, float py, float u, float v, std::uint32_t c) {
        Vec2 w = o + ex * (px * k * scale.x) + ey * (py * k * scale.y);
        return Vertex{w.x, w.y, u, v, c};
    };
    for (const Placed& p : b.glyphs) {
        const Glyph& g = *p.g;
        float x0 = p.x, x1 = p.x + static_cast<float>(g.w), y1 = p.y, y0 = p.y - static_cast<float>(g.h);
        float u0 = static_cast<float>(g.x) / pw, u1 = static_cast<float>(g.x + g.w) / pw;
        // Glyph rects count from the top of the page but v counts from the bottom. On a page 256
        // high, y = 64 and h = 32 give v1 = 0.75 and v0 = 0.625.
        float v1 = 1.0f - static_cast<float>(g.y) / ph, v0 = 1.0f - static_cast<float>(g.y + g.h) / ph;
        std::uint32_t c = PackColor(p.color);
        out.AddQuad(st, V(x0, y0, u0, v0, c), V(x0, y1, u0, v1, c), V(x1, y0, u1, v0, c),
                    V(x1, y1, u1, v1, c));
    }
}

}  // namespace engine
