/*
 * Turns a collection's JSON text into sprite definitions and looks sprites up by name. Parsing
 * reads the pages first, then the sprites that refer to them by index, and last derives texture
 * coordinates from both. Page images are not opened here: their file names and sizes go back to
 * the caller in two parallel lists. Lookups by name go through an index, with -1 standing for a
 * miss.
 */
#include "platform/toolkit/collection.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/json/json.h"

namespace engine {

int SpriteCollection::GetSpriteIdByName(const std::string& sprite) const {
    // The binary search lands on the first name not less than the wanted one, so equality still
    // has to be tested. A miss also pays for the full scan below.
    auto it = std::lower_bound(sprites.begin(), sprites.end(), sprite,
                               [](const SpriteDefinition& d, const std::string& n) { return d.name < n; });
    if (it != sprites.end() && it->name == sprite) return static_cast<int>(it - sprites.begin());
    // Not sorted after all (hand-made collections): fall back to a scan.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].name == sprite) return static_cast<int>(i);
    return -1;
}

// A miss passes -1 to Get, which turns it into null. The pointer points into `sprites`, so
// resizing that vector invalidates it.
const SpriteDefinition* SpriteCollection::Find(const std::string& sprite) const {
    return Get(GetSpriteIdByName(sprite));
}

// Results are appended as they are read, so after a false return `out` and both page lists may
// hold part of the data.
bool SpriteCollection::ParseDefinition(const std::string& text, SpriteCollection& out,
                                       std::vector<std::string>& pageFiles, std::vector<Vec2>& pageSizes,
                                       std::string& error) {
    auto doc = json::ReadDocument(text, json::kBakedDataLimits);
    if (!doc.ok()) return error = doc.error, false;
    const nlohmann::json& j = *doc.value;
    if (!j.is_object()) return error = "not a JSON object", false;
    try {
        if (j.at("format").get<int>() != 1) return error = "unsupported format", false;
        out.name = j.at("name").get<std::string>();
        out.pixelsPerUnit = j.value("pixelsPerUnit", 64);
        // A pixelsPerUnit of zero or less falls back to 64 here, which avoids dividing by zero;
        // the stored field keeps the value read.
        out.texelSize =
            j.value("texelSize", 1.0f / static_cast<float>(out.pixelsPerUnit > 0 ? out.pixelsPerUnit : 64));
        for (auto& p : j.at("pages")) {
            std::string file = p.at("file").get<std::string>();
            if (file.find('/') != std::string::npos || file.find("..") != std::string::npos)
                return error = "page file '" + file + "' leaves the collection folder", false;
            int w = p.at("width").get<int>(), h = p.at("height").get<int>();
            if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return error = "bad page size", false;
            pageFiles.push_back(file);
            pageSizes.push_back({static_cast<float>(w), static_cast<float>(h)});
        }
        for (auto& s : j.at("sprites")) {
            SpriteDefinition d;
            d.name = s.at("name").get<std::string>();
            d.page = s.at("page").get<int>();
            d.x = s.at("x").get<int>();
            d.y = s.at("y").get<int>();
            d.w = s.at("w").get<int>();
            d.h = s.at("h").get<int>();
            auto a = s.at("anchor");
            d.anchor = {a.at(0).get<float>(), a.at(1).get<float>()};
            auto z = s.at("size");
            d.size = {z.at(0).get<float>(), z.at(1).get<float>()};
            // With two pages only 0 and 1 pass, which is why the pages must be read before the
            // sprites.
            if (d.page < 0 || d.page >= static_cast<int>(pageSizes.size()))
                return error = "sprite " + d.name + ": bad page", false;
            out.sprites.push_back(std::move(d));
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    out.ComputeUvs(pageSizes);
    return true;
}

void SpriteCollection::ComputeUvs(const std::vector<Vec2>& pageSizes) {
    for (auto& d : sprites) {
        if (d.page < 0 || d.page >= static_cast<int>(pageSizes.size())) continue;
        Vec2 ps = pageSizes[static_cast<std::size_t>(d.page)];
        d.u0 = static_cast<float>(d.x) / ps.x;
        d.u1 = static_cast<float>(d.x + d.w) / ps.x;
        // Pages are uploaded bottom row first: v = 0 is the page's bottom.
        d.v1 = 1.0f - static_cast<float>(d.y) / ps.y;
        // On a page 256 high, a sprite at y 64 with h 32 gets v1 = 0.75 and v0 = 0.625.
        d.v0 = 1.0f - static_cast<float>(d.y + d.h) / ps.y;
    }
}

}  // namespace engine
