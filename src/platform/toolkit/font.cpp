/*
 * Reads a bitmap font's metrics, glyph rectangles and kerning pairs from JSON, and answers lookups
 * of glyphs and pair adjustments. The page image is not loaded: its file name is handed back
 * through `pageFile`.
 */
#include "platform/toolkit/font.h"

#include <nlohmann/json.hpp>

#include "platform/json/json.h"

namespace engine {

const Glyph* Font::FindGlyph(int cp) const {
    auto it = glyphs.find(cp);
    return it == glyphs.end() ? nullptr : &it->second;
}

// The pair is ordered: (a, b) and (b, a) are separate entries, and a pair without one adds
// nothing.
int Font::Kerning(int a, int b) const {
    auto it = kerning.find({a, b});
    return it == kerning.end() ? 0 : it->second;
}

// Fields are written straight into `out`, so a false return can leave it partly filled.
bool Font::Parse(const std::string& text, Font& out, std::string& pageFile, std::string& error) {
    auto doc = json::ReadDocument(text, json::kBakedDataLimits);
    if (!doc.ok()) return error = doc.error, false;
    const nlohmann::json& j = *doc.value;
    if (!j.is_object()) return error = "not a JSON object", false;
    try {
        if (j.at("format").get<int>() != 1) return error = "unsupported format", false;
        out.name = j.at("name").get<std::string>();
        out.size = j.at("size").get<int>();
        out.pixelsPerUnit = j.value("pixelsPerUnit", 64);
        out.lineHeight = j.at("lineHeight").get<int>();
        out.base = j.at("base").get<int>();
        auto& p = j.at("page");
        pageFile = p.at("file").get<std::string>();
        // A font drawn with a collection may keep its glyphs on that collection's page.
        const std::string shared = "../Collection/";
        // Only the leading shared prefix is taken off for the check; `pageFile` itself keeps it.
        // "../Collection/a.png" is tested as "a.png" and passes, while "../Collection/../a.png"
        // leaves "../a.png" and is refused.
        const std::string plain =
            pageFile.compare(0, shared.size(), shared) == 0 ? pageFile.substr(shared.size()) : pageFile;
        if (plain.empty() || plain.find('/') != std::string::npos || plain.find("..") != std::string::npos)
            return error = "page file leaves the font folder", false;
        out.pageWidth = p.at("width").get<int>();
        out.pageHeight = p.at("height").get<int>();
        for (auto& g : j.at("glyphs")) {
            Glyph gl{g.at("id").get<int>(),      g.at("x").get<int>(),       g.at("y").get<int>(),
                     g.at("w").get<int>(),       g.at("h").get<int>(),       g.at("xoffset").get<int>(),
                     g.at("yoffset").get<int>(), g.at("xadvance").get<int>()};
            // A repeated id replaces the earlier glyph.
            out.glyphs[gl.id] = gl;
        }
        if (j.contains("kerning"))
            for (auto& k : j.at("kerning"))
                out.kerning[{k.at("first").get<int>(), k.at("second").get<int>()}] =
                    k.at("amount").get<int>();
    } catch (const std::exception& e) {
        // A missing required key or a value of the wrong type throws, and ends up here as the
        // error message.
        error = e.what();
        return false;
    }
    // A missing pixelsPerUnit has become 64 by now and passes; an explicit 0 fails.
    if (out.pixelsPerUnit <= 0 || out.pageWidth <= 0 || out.pageHeight <= 0)
        return error = "bad font sizes", false;
    return true;
}

}  // namespace engine
