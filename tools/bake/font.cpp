/*
 * Rasterises a TrueType face with stb_truetype and writes its glyphs as a page image plus a JSON
 * definition with metrics and kerning. RasterizeFont does the part that is independent of a page:
 * it scales the metrics, draws glyphs through Compose and collects kerning. BakeFont packs the
 * result onto a page of its own, while BlitGlyph and WriteFont also serve the bake that shares
 * pages between fonts and collections. Glyph positions reach WriteFont in a list with one entry
 * per glyph, blanks included.
 */
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "bake.hpp"

namespace bake {

namespace {

// Characters every font carries when the face has them: printable ASCII, Latin-1, and a few
// symbols the HUD and dialogs use.
std::vector<int> Charset() {
    std::vector<int> ids;
    for (int c = 32; c <= 126; ++c) ids.push_back(c);
    for (int c = 160; c <= 255; ++c) ids.push_back(c);
    for (int c : {0x2026, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2190, 0x2192, 0x2605,
                  0x2606, 0x2665})
        ids.push_back(c);
    std::sort(ids.begin(), ids.end());  // the definitions list glyphs by code point
    return ids;
}

const std::uint8_t kOutline[3] = {0x22, 0x1a, 0x2e};

// White glyph over a dark outline grown by `outline` pixels (a disc, so corners stay round).
Image Compose(const std::vector<std::uint8_t>& cov, int w, int h, int outline) {
    int W = w + 2 * outline, H = h + 2 * outline;
    Image img(W, H);
    // Soft disc: full weight inside the radius, fading over the last pixel so the rim is smooth.
    struct Tap {
        int dx, dy;
        float w;
    };
    std::vector<Tap> disc;
    // With outline 0 the condition fails at once, the disc stays empty and ring stays 0 for the
    // whole image.
    for (int dy = -outline - 1; outline > 0 && dy <= outline + 1; ++dy) {
        for (int dx = -outline - 1; dx <= outline + 1; ++dx) {
            float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // For outline 2 the weight is 1 up to a distance of 1.5, 0.5 at 2 and 0 from 2.5 on.
            float wgt = std::clamp(static_cast<float>(outline) + 0.5f - d, 0.0f, 1.0f);
            if (wgt > 0) disc.push_back({dx, dy, wgt});
        }
    }
    auto coverage = [&](int x, int y) -> int {
        // Callers pass output coordinates; the shift maps them to the smaller coverage bitmap.
        // Whatever lies outside counts as empty, so taps may reach past the edge.
        x -= outline, y -= outline;
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return cov[static_cast<size_t>(y) * w + x];
    };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            int fill = coverage(x, y);
            int ring = 0;
            // The strongest tap wins rather than the sum, which keeps ring within 0 to 255 and
            // gives the glyph's shape widened by the disc.
            for (const Tap& t : disc)
                ring = std::max(ring, static_cast<int>(coverage(x + t.dx, y + t.dy) * t.w + 0.5f));
            // "Over" of white with alpha `fill` onto the outline with alpha `ring`.
            float af = fill / 255.0f, ao = ring / 255.0f;
            float a = af + ao * (1 - af);
            std::uint8_t* p = img.at(x, y);
            // Leaving here avoids a division by zero and keeps the pixel all zero.
            if (a <= 0) continue;
            for (int c = 0; c < 3; ++c) {
                // Dividing by a gives straight alpha. With fill 128 and ring 255, af is 0.502 and
                // a is 1, so red is 128 + 34 * 0.498 = 144.9, stored as 145.
                float v = (255.0f * af + kOutline[c] * ao * (1 - af)) / a;
                p[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
            }
            p[3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
    return img;
}

}  // namespace

RasterFont RasterizeFont(const FontSpec& spec) {
    if (!ValidName(spec.name))
        throw Error("font name \"" + spec.name + "\" may only use letters, digits, '_' and '-'");
    if (spec.size < 6 || spec.size > 256) throw Error(spec.name + ": font size must be 6 to 256 px");
    if (spec.outline < 0 || spec.outline > 16) throw Error(spec.name + ": outline must be 0 to 16 px");
    // stb keeps a pointer into this buffer through info, so data must live as long as the calls
    // below.
    const std::string data = ReadFile(spec.ttf);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    stbtt_fontinfo info;
    int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes, offset))
        throw Error(spec.ttf.string() + ": not a TrueType font");

    RasterFont font;
    font.spec = spec;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // stb reports descent as a negative number, so the difference is the full height. With ascent
    // 1500, descent -500 and size 32 the scale is 0.016, and outline 2 makes base 24 + 2 = 26.
    const float scale = static_cast<float>(spec.size) / static_cast<float>(ascent - descent);
    const int o = spec.outline;
    font.base = static_cast<int>(std::lround(ascent * scale)) + o;
    font.lineHeight = static_cast<int>(std::lround((ascent - descent + lineGap) * scale)) + 2 * o;

    for (int id : Charset()) {
        int gi = stbtt_FindGlyphIndex(&info, id);
        // Glyph 0 means the face lacks the character. The space is kept regardless, since text
        // needs its advance.
        if (gi == 0 && id != 32) continue;
        FontGlyph g;
        g.id = id;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, gi, &adv, &lsb);
        g.xadvance = static_cast<int>(std::lround(adv * scale)) + o;
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&info, gi, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0 && !stbtt_IsGlyphEmpty(&info, gi)) {
            int w = x1 - x0, h = y1 - y0;
            std::vector<std::uint8_t> cov(static_cast<size_t>(w) * h);
            stbtt_MakeGlyphBitmap(&info, cov.data(), w, h, w, scale, scale, gi);
            g.image = Compose(cov, w, h, o);
            BleedAlpha(g.image, 2);
            // The outline sits half a stroke left of the pen so outlined text keeps its rhythm.
            g.xoffset = x0 - o + o / 2;
            // y0 counts down from the baseline and is negative above it: with base 26, outline 2
            // and y0 of -24 the image starts at 0, the top of the line.
            g.yoffset = font.base + y0 - o;
        }
        font.glyphs.push_back(std::move(g));
    }
    // Kerning depends on which glyph comes first, so both orders of a pair are looked up. Amounts
    // that round to zero pixels are left out.
    for (const FontGlyph& a : font.glyphs) {
        for (const FontGlyph& b : font.glyphs) {
            int k = stbtt_GetCodepointKernAdvance(&info, a.id, b.id);
            int amount = static_cast<int>(std::lround(k * scale));
            if (amount != 0) font.kerning.push_back({a.id, b.id, amount});
        }
    }
    return font;
}

void BlitGlyph(Image& page, const Image& glyph, int x, int y) {
    // Glyphs keep a transparent gap instead of extruded edges: they are never tiled.
    for (int row = 0; row < glyph.h; ++row)
        for (int col = 0; col < glyph.w; ++col) std::copy_n(glyph.at(col, row), 4, page.at(x + col, y + row));
}

void WriteFont(const RasterFont& font, const std::vector<PackRect>& where, const std::string& pageFile,
               PageSize page, const fs::path& outDir) {
    nlohmann::ordered_json doc;
    doc["format"] = 1;
    doc["name"] = font.spec.name;
    // Just the file name, so the definition does not change with the folder the font was read
    // from.
    doc["source"] = font.spec.ttf.filename().string();
    doc["size"] = font.spec.size;
    doc["pixelsPerUnit"] = kPixelsPerUnit;
    doc["lineHeight"] = font.lineHeight;
    doc["base"] = font.base;
    doc["page"] = {{"file", pageFile}, {"width", page.w}, {"height", page.h}};
    doc["glyphs"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const FontGlyph& g = font.glyphs[i];
        // A width of 0 marks a blank, whose entry in where is not read.
        doc["glyphs"].push_back({{"id", g.id},
                                 {"x", g.image.w ? where[i].x : 0},
                                 {"y", g.image.w ? where[i].y : 0},
                                 {"w", g.image.w},
                                 {"h", g.image.h},
                                 {"xoffset", g.xoffset},
                                 {"yoffset", g.yoffset},
                                 {"xadvance", g.xadvance}});
    }
    doc["kerning"] = nlohmann::ordered_json::array();
    for (const auto& k : font.kerning)
        doc["kerning"].push_back({{"first", k[0]}, {"second", k[1]}, {"amount", k[2]}});
    fs::create_directories(outDir);
    WriteFileAtomic(outDir / (font.spec.name + ".json"), doc.dump(1) + "\n");
}

void BakeFont(const FontSpec& spec, const fs::path& outDir) {
    const RasterFont font = RasterizeFont(spec);
    std::vector<PackRect> rects;
    std::vector<std::string> what;
    // index[k] is the glyph behind rect k; skipped blanks make the two numberings drift apart.
    std::vector<size_t> index;
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        if (font.glyphs[i].image.w == 0) continue;
        rects.push_back({font.glyphs[i].image.w, font.glyphs[i].image.h, 0, 0, 0});
        what.push_back(spec.name + " glyph " + std::to_string(font.glyphs[i].id));
        index.push_back(i);
    }
    std::vector<PageSize> pages = Pack(rects, kBorder, what);
    // The definition has a single page entry, so a font that needs a second page is refused before
    // anything is written.
    if (pages.size() != 1)
        throw Error(spec.name + ": glyphs do not fit one " + std::to_string(kMaxPage) + " px page");
    Image page(pages[0].w, pages[0].h);
    std::vector<PackRect> where(font.glyphs.size());
    for (size_t k = 0; k < rects.size(); ++k) {
        BlitGlyph(page, font.glyphs[index[k]].image, rects[k].x, rects[k].y);
        where[index[k]] = rects[k];
    }
    fs::create_directories(outDir);
    // The image goes first, so a new definition does not appear before its page.
    WriteQoi(outDir / (spec.name + ".qoi"), page);
    WriteFont(font, where, spec.name + ".qoi", pages[0], outDir);
}

}  // namespace bake
