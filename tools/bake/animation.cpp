/*
 * Turns a line-based text description of sprite animations into one JSON definition. BakeAnimation
 * collects clips in file order and resolves each frame token as soon as it is read, so a
 * collection line affects the frames lines below it. Expand turns ranges into plain names, which
 * are checked against the baked collection definitions; those must therefore exist first. Checks
 * that need a whole clip wait until the last line has been read, and the output is written last,
 * so a bad source leaves the previous definition alone.
 */
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "bake.hpp"

namespace bake {

namespace {

// Returns an empty string when there is nothing but blanks. The carriage return counts as one
// because getline leaves it at the end of lines with CRLF endings.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "name_{0..3}" -> name_0 name_1 name_2 name_3 (a descending range runs backwards).
std::vector<std::string> Expand(const std::string& token, const std::string& where) {
    size_t open = token.find('{');
    if (open == std::string::npos) return {token};
    size_t close = token.find('}', open);
    size_t dots = token.find("..", open);
    if (close == std::string::npos || dots == std::string::npos || dots > close)
        throw Error(where + ": bad range in \"" + token + "\" (write name_{0..5})");
    int a = 0, b = 0;
    try {
        // stoi stops at the first character it cannot use, so "3x" would pass as 3; comparing the
        // used length refuses it. The throw lands in the catch below and gives the same message as
        // a missing number.
        size_t used = 0;
        std::string sa = token.substr(open + 1, dots - open - 1),
                    sb = token.substr(dots + 2, close - dots - 2);
        a = std::stoi(sa, &used);
        if (used != sa.size()) throw std::invalid_argument(sa);
        b = std::stoi(sb, &used);
        if (used != sb.size()) throw std::invalid_argument(sb);
    } catch (const std::exception&) {
        throw Error(where + ": bad range in \"" + token + "\" (write name_{0..5})");
    }
    if (std::abs(b - a) > 1000) throw Error(where + ": range in \"" + token + "\" is too long");
    std::string head = token.substr(0, open), tail = token.substr(close + 1);
    std::vector<std::string> out;
    // The end test comes after the push, so {4..4} gives one name and both directions include
    // their last number. Leading zeros are lost: {08..10} gives 8, 9, 10.
    for (int i = a;; i += (b >= a ? 1 : -1)) {
        // The tail may hold further ranges, and the rightmost turns fastest: a{0..1}_{0..1} gives
        // a0_0, a0_1, a1_0, a1_1.
        for (const std::string& rest : Expand(tail, where)) out.push_back(head + std::to_string(i) + rest);
        if (i == b) break;
    }
    return out;
}

struct Clip {
    std::string name;
    // Zero means no fps line was seen; the final pass refuses it.
    double fps = 0;
    std::string wrap = "once";
    std::vector<std::pair<std::string, std::string>> frames;
    std::string where;  // file:line of the header, for errors about the whole clip
};

}  // namespace

void BakeAnimation(const fs::path& src, const fs::path& collectionDir, const fs::path& outDir) {
    const std::string name = src.stem().string();
    if (!ValidName(name))
        throw Error(src.string() + ": library names may only use letters, digits, '_' and '-'");
    const std::string text = ReadFile(src);
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::string defaultCollection;
    std::vector<Clip> clips;
    std::set<std::string> clipNames;
    std::map<std::string, std::set<std::string>> known;  // collection -> sprite names, read on demand

    // Loads a collection's sprite names on first use and keeps them until the bake ends. The
    // returned reference stays valid while more collections are added, because std::map does not
    // move its entries.
    auto spritesOf = [&](const std::string& coll, const std::string& where) -> const std::set<std::string>& {
        auto it = known.find(coll);
        if (it != known.end()) return it->second;
        fs::path def = collectionDir / (coll + ".json");
        if (!fs::exists(def))
            throw Error(where + ": unknown collection \"" + coll + "\" (no " + def.string() + ")");
        std::set<std::string> names;
        try {
            auto doc = nlohmann::json::parse(ReadFile(def));
            for (const auto& s : doc.at("sprites")) names.insert(s.at("name").get<std::string>());
        } catch (const nlohmann::json::exception& e) {
            throw Error(def.string() + ": unreadable collection definition: " + e.what());
        }
        return known.emplace(coll, std::move(names)).first->second;
    };

    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = src.string() + ":" + std::to_string(lineNo);
        // A # cuts the line wherever it stands, so neither clip names nor values can contain one.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            // A lone [ fails this test, so the length minus two below cannot wrap around.
            if (line.back() != ']') throw Error(where + ": clip header must be [Clip Name]");
            Clip c;
            c.name = Trim(line.substr(1, line.size() - 2));
            c.where = where;
            if (c.name.empty()) throw Error(where + ": empty clip name");
            if (!clipNames.insert(c.name).second)
                throw Error(where + ": clip \"" + c.name + "\" defined twice");
            clips.push_back(std::move(c));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) throw Error(where + ": expected key = value");
        std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        // Handled before the check for an open clip so it may stand above the first header. The
        // value lasts until the next collection line, across clip headers too.
        if (key == "collection") {
            if (!ValidName(value)) throw Error(where + ": bad collection name \"" + value + "\"");
            defaultCollection = value;
            continue;
        }
        if (clips.empty())
            throw Error(where + ": \"" + key + "\" outside a clip (start one with [Clip Name])");
        Clip& c = clips.back();
        if (key == "fps") {
            try {
                size_t used = 0;
                c.fps = std::stod(value, &used);
                if (used != value.size()) throw std::invalid_argument(value);
            } catch (const std::exception&) {
                throw Error(where + ": fps must be a number, got \"" + value + "\"");
            }
            // The negated comparison also refuses NaN, which stod accepts.
            if (!(c.fps > 0) || !std::isfinite(c.fps) || c.fps > 1000)
                throw Error(where + ": fps must be above 0 (at most 1000)");
        } else if (key == "wrap") {
            if (value != "once" && value != "loop")
                throw Error(where + ": wrap must be once or loop, got \"" + value + "\"");
            c.wrap = value;
        } else if (key == "frames") {
            // Frames are appended, so several frames lines in one clip add up in order, while a
            // repeated fps or wrap replaces the earlier value.
            std::istringstream tokens(value);
            std::string token;
            while (tokens >> token) {
                for (const std::string& t : Expand(token, where)) {
                    std::string coll = defaultCollection, sprite = t;
                    // Split after expansion, so a range may follow the slash: hud/coin_{0..2}
                    // names three sprites of hud, whatever the default collection is.
                    if (size_t slash = t.find('/'); slash != std::string::npos) {
                        coll = t.substr(0, slash);
                        sprite = t.substr(slash + 1);
                    }
                    if (coll.empty())
                        throw Error(where + ": frame \"" + t +
                                    "\" names no collection (set collection = ...)");
                    if (!ValidName(coll)) throw Error(where + ": bad collection name in frame \"" + t + "\"");
                    if (!spritesOf(coll, where).count(sprite))
                        throw Error(where + ": collection \"" + coll + "\" has no sprite \"" + sprite + "\"");
                    c.frames.emplace_back(coll, sprite);
                }
            }
        } else {
            throw Error(where + ": unknown key \"" + key + "\" (fps, wrap, frames, collection)");
        }
    }
    if (clips.empty()) throw Error(src.string() + ": no clips");
    nlohmann::ordered_json doc;
    doc["format"] = 1;
    doc["name"] = name;
    doc["clips"] = nlohmann::ordered_json::array();
    for (const Clip& c : clips) {
        if (c.fps <= 0) throw Error(c.where + ": clip \"" + c.name + "\" has no fps");
        if (c.frames.empty()) throw Error(c.where + ": clip \"" + c.name + "\" has no frames");
        nlohmann::ordered_json frames = nlohmann::ordered_json::array();
        // A pair of plain strings becomes a two-element array such as ["hud", "coin_0"]. The next
        // push holds pairs that each start with a string key, which nlohmann::json reads as an
        // object.
        for (const auto& [coll, sprite] : c.frames) frames.push_back({coll, sprite});
        doc["clips"].push_back({{"name", c.name}, {"fps", c.fps}, {"wrap", c.wrap}, {"frames", frames}});
    }
    WriteFileAtomic(outDir / (name + ".json"), doc.dump(1) + "\n");
}

}  // namespace bake
