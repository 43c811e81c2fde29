// The data folder after a build: every collection, animation library and font the game asks for
// is there, well formed, and its atlases hold each sprite where the definition says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/render/qoi.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GLOMPER_DATA_DIR;
// Width in pixels of the band of repeated edge pixels around a sprite. It sets the least distance
// from a sprite to the page edge and, doubled, the least gap between two sprites, since each
// brings its own band.
constexpr int kBorder = 2;

// Throws instead of recording an expectation, so a missing or malformed file ends the calling test
// at once and gtest reports the exception as a failure.
nlohmann::json Load(const fs::path& p) {
    std::ifstream in(p);
    if (!in) throw std::runtime_error("missing " + p.string());
    return nlohmann::json::parse(in);
}

// The names double as file names and as the expected "name" inside each definition. The first two
// tests both walk this list, so a collection left out of it is neither checked nor known to the
// frame lookups.
std::vector<std::string> GameCollections() {
    std::vector<std::string> names = {"MainCollection",   "UICollection",           "FontCollection",
                                      "CommonCollection", "Background01Collection", "KillerCollection",
                                      "RopeCollection",   "AnchorCollection"};
    // Level numbers are padded to two digits: 7 gives Level07Collection, 12 gives
    // Level12Collection.
    for (int i = 1; i <= 20; ++i)
        names.push_back(std::string("Level") + (i < 10 ? "0" : "") + std::to_string(i) + "Collection");
    return names;
}

struct Page {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // Pixels are stored row by row, four bytes each: on a page 10 wide, pixel (3, 2) starts at
    // byte (2 * 10 + 3) * 4 = 92. There is no bounds check, so callers must prove the coordinates
    // lie on the page first.
    const unsigned char* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

// A file that cannot be opened leaves the byte vector empty, so it is refused only through Decode,
// whose error text goes into the exception.
Page LoadPage(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Page page;
    std::string error;
    if (!engine::qoi::Decode(bytes.data(), bytes.size(), page.w, page.h, page.px, error))
        throw std::runtime_error("unreadable " + p.string() + ": " + error);
    return page;
}

}  // namespace

TEST(BakedData, EveryCollectionIsCompleteAndItsAtlasesAreSound) {
    for (const std::string& name : GameCollections()) {
        SCOPED_TRACE(name);
        nlohmann::json doc = Load(kData / "Collection" / (name + ".json"));
        EXPECT_EQ(doc["format"], 1);
        EXPECT_EQ(doc["name"], name);
        EXPECT_EQ(doc["pixelsPerUnit"], 64);
        EXPECT_DOUBLE_EQ(doc["texelSize"].get<double>(), 1.0 / 64);
        // Kept in the definition's order, because a sprite's page number is an index into this
        // vector.
        std::vector<Page> pages;
        for (const auto& p : doc["pages"]) {
            pages.push_back(LoadPage(kData / "Collection" / p["file"].get<std::string>()));
            EXPECT_EQ(pages.back().w, p["width"].get<int>());
            EXPECT_EQ(pages.back().h, p["height"].get<int>());
        }
        // A failed ASSERT returns from the whole test, so the collections after this one go
        // unchecked in that run.
        ASSERT_FALSE(pages.empty());
        const auto& sprites = doc["sprites"];
        ASSERT_FALSE(sprites.empty());
        // The strict order below catches neighbouring duplicates; the set also catches equal names
        // that lie apart in an unsorted list.
        std::set<std::string> seen;
        std::string previous;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto& s = sprites[i];
            const std::string sname = s["name"];
            SCOPED_TRACE(sname);
            EXPECT_TRUE(seen.insert(sname).second) << "duplicate";
            EXPECT_LT(previous, sname) << "not sorted";
            previous = sname;
            int page = s["page"], x = s["x"], y = s["y"], w = s["w"], h = s["h"];
            // These are ASSERTs because the page number is used as an index right after; carrying
            // on with a bad one would read outside the vector.
            ASSERT_GE(page, 0);
            ASSERT_LT(static_cast<size_t>(page), pages.size());
            const Page& pg = pages[page];
            ASSERT_GT(w, 0);
            ASSERT_GT(h, 0);
            // The sprite must fit with its border inside the page: one 10 wide at x = 2 needs a
            // page at least 14 wide. The pixel reads further down rely on these four checks to
            // stay in bounds.
            ASSERT_GE(x, kBorder);
            ASSERT_GE(y, kBorder);
            ASSERT_LE(x + w + kBorder, pg.w);
            ASSERT_LE(y + h + kBorder, pg.h);
            // Sizes are in units of 64 pixels, so a sprite 96 pixels wide must state 1.5.
            EXPECT_DOUBLE_EQ(s["size"][0].get<double>(), w / 64.0);
            EXPECT_DOUBLE_EQ(s["size"][1].get<double>(), h / 64.0);
            for (int k = 0; k < 2; ++k) {
                double a = s["anchor"][k];
                EXPECT_TRUE(a >= -1 && a <= 2) << "anchor " << a;
            }
            // Starting after i compares each pair once. Sprites on different pages may share
            // coordinates.
            for (size_t j = i + 1; j < sprites.size(); ++j) {
                const auto& o = sprites[j];
                if (o["page"] != page) continue;
                int ox = o["x"], oy = o["y"], ow = o["w"], oh = o["h"];
                // One axis with a wide enough gap is enough. With x = 2 and w = 10 the next sprite
                // may start at 16: columns 12 and 13 are this one's border, 14 and 15 the other's.
                bool apart = x + w + 2 * kBorder <= ox || ox + ow + 2 * kBorder <= x ||
                             y + h + 2 * kBorder <= oy || oy + oh + 2 * kBorder <= y;
                EXPECT_TRUE(apart) << "too close to " << o["name"];
            }
            // The border repeats the edge pixels, so filtering at the edge never sees a neighbour.
            bool extruded = true;
            // The flag stops the loops at the first mismatch, so a bad border gives one failure
            // per sprite, not one per pixel.
            for (int d = 1; d <= kBorder && extruded; ++d) {
                for (int xx = x; xx < x + w && extruded; ++xx) {
                    // Compares all four bytes with the nearest edge pixel: for d = 1 row y - 1
                    // against row y, and row y + h against row y + h - 1.
                    extruded = std::equal(pg.at(xx, y - d), pg.at(xx, y - d) + 4, pg.at(xx, y)) &&
                               std::equal(pg.at(xx, y + h - 1 + d), pg.at(xx, y + h - 1 + d) + 4,
                                          pg.at(xx, y + h - 1));
                }
                // The same for the left and right columns. Rows run only from y to y + h - 1, so
                // the corners of the border are not compared.
                for (int yy = y; yy < y + h && extruded; ++yy) {
                    extruded = std::equal(pg.at(x - d, yy), pg.at(x - d, yy) + 4, pg.at(x, yy)) &&
                               std::equal(pg.at(x + w - 1 + d, yy), pg.at(x + w - 1 + d, yy) + 4,
                                          pg.at(x + w - 1, yy));
                }
            }
            EXPECT_TRUE(extruded);
            // Byte 3 is alpha; a single pixel that is not fully transparent is enough.
            bool visible = false;
            for (int yy = y; yy < y + h && !visible; ++yy)
                for (int xx = x; xx < x + w && !visible; ++xx) visible = pg.at(xx, yy)[3] > 0;
            EXPECT_TRUE(visible) << "sprite is blank in the atlas";
        }
    }
}

// The names other code asks for by string: a typo here is a picture that silently never shows.
TEST(BakedData, NamedClipsAndSpritesExist) {
    // Grouped by collection, because an animation frame names its sprite by collection and name
    // together.
    std::map<std::string, std::set<std::string>> sprites;
    for (const std::string& name : GameCollections()) {
        nlohmann::json doc = Load(kData / "Collection" / (name + ".json"));
        for (const auto& s : doc["sprites"]) sprites[name].insert(s["name"]);
    }

    // Clips a library must hold at least. Extra clips are allowed, but their rate, wrap and frames
    // are checked too.
    struct Lib {
        const char* name;
        std::vector<const char*> clips;
    };
    std::vector<Lib> libs = {
        {"CommonAnimation",
         {"Flag Animation", "Burn Flag Animation", "Up Screw Loop Animation", "Up Screw Start Animation",
          "Up Screw Stop Animation", "Back Screw Right Loop Animation", "Back Screw Left Loop Animation",
          "Open Door Animation", "Close Door Animation", "Glomper Death Animation", "Splash Animation",
          "Explosion Animation", "Crack Animation", "Disappear Animation", "Magnet On Animation",
          "Magnet Work Animation", "Magnet Off Animation", "Fire Out Animation", "Cage Animation"}},
        {"Level20Animation", {"Glomper Death Animation", "Count Animation"}},
        {"UIAnimation", {"Loading Animation"}},
        {"MainAnimation", {"Story Animation"}},
    };
    for (const Lib& lib : libs) {
        SCOPED_TRACE(lib.name);
        nlohmann::json doc = Load(kData / "Animation" / (std::string(lib.name) + ".json"));
        EXPECT_EQ(doc["format"], 1);
        std::set<std::string> clips;
        for (const auto& c : doc["clips"]) {
            clips.insert(c["name"]);
            EXPECT_GT(c["fps"].get<double>(), 0);
            EXPECT_TRUE(c["wrap"] == "once" || c["wrap"] == "loop");
            ASSERT_FALSE(c["frames"].empty());
            // A frame is a pair of collection and sprite name. An unknown collection makes
            // operator[] add an empty set, so the lookup fails as an expectation and does not
            // throw.
            for (const auto& fr : c["frames"])
                EXPECT_TRUE(sprites[fr[0]].count(fr[1])) << c["name"] << ": " << fr[0] << "/" << fr[1];
        }
        for (const char* c : lib.clips) EXPECT_TRUE(clips.count(c)) << c;
    }

    // Face parts the ball's rig animates, and the pieces every level needs.
    for (const char* s :
         {"ball_body", "ball_eye_open", "ball_eye_closed", "ball_eye_dead", "ball_pupil", "ball_mouth_smile",
          "ball_full", "ball_dead", "star", "goal_pole", "checkpoint_unchecked", "checkpoint_checked",
          "spikes", "ground_fill", "ground_edge", "water_body", "box_wood"})
        EXPECT_TRUE(sprites["CommonCollection"].count(s)) << s;
    for (const char* s : {"btn_play",
                          "btn_pause",
                          "btn_resume",
                          "btn_restart",
                          "btn_menu",
                          "btn_next",
                          "btn_skip",
                          "btn_sound_on",
                          "btn_sound_off",
                          "btn_rate",
                          "btn_more",
                          "btn_back",
                          "level_button_locked",
                          "level_button_unlocked",
                          "panel_pause",
                          "panel_gameover",
                          "panel_complete",
                          "panel_dialog",
                          "star_full",
                          "star_empty",
                          "dpad_left",
                          "dpad_right",
                          "btn_a",
                          "btn_b",
                          "loading_panel",
                          "progress_bg",
                          "progress_fill"})
        EXPECT_TRUE(sprites["UICollection"].count(s)) << s;
    // The lookup is tied to this one collection; a sprite of the same name in another does not
    // satisfy it.
    for (const char* s : {"boss_full", "boss_dead", "captive_full", "captive_dead"})
        EXPECT_TRUE(sprites["Level20Collection"].count(s)) << s;
}

TEST(BakedData, FontsCoverPrintableAsciiInsideTheirPage) {
    for (const char* name : {"TitleFont", "HudFont", "ButtonFont", "TextFont"}) {
        SCOPED_TRACE(name);
        nlohmann::json doc = Load(kData / "Font" / (std::string(name) + ".json"));
        EXPECT_EQ(doc["format"], 1);
        // The page path is taken relative to the font folder, so a font that shares a collection's
        // page through "../Collection/" loads here as well.
        Page page = LoadPage(kData / "Font" / doc["page"]["file"].get<std::string>());
        EXPECT_EQ(page.w, doc["page"]["width"].get<int>());
        EXPECT_EQ(page.h, doc["page"]["height"].get<int>());
        EXPECT_GT(doc["lineHeight"].get<int>(), 0);
        EXPECT_GT(doc["base"].get<int>(), 0);
        EXPECT_LE(doc["base"].get<int>(), doc["lineHeight"].get<int>());
        std::set<int> ids;
        // Starting at -1 lets id 0 pass. Ids must then rise strictly, which also rules out
        // duplicates.
        int previous = -1;
        for (const auto& g : doc["glyphs"]) {
            int id = g["id"], x = g["x"], y = g["y"], w = g["w"], h = g["h"];
            EXPECT_GT(id, previous);
            previous = id;
            ids.insert(id);
            EXPECT_GT(g["xadvance"].get<int>(), 0) << id;
            // A glyph without width has no picture to place, so its rectangle is skipped; its
            // advance has already been checked.
            if (w == 0) continue;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= page.w && y + h <= page.h) << id;
        }
        // From space (32) to tilde (126), 95 characters in all.
        for (int c = 32; c <= 126; ++c) EXPECT_TRUE(ids.count(c)) << "missing " << c;
        // Both halves of a pair must be glyphs of this font, and a pair that shifts nothing is not
        // allowed in the table.
        for (const auto& k : doc["kerning"]) {
            EXPECT_TRUE(ids.count(k["first"].get<int>()));
            EXPECT_TRUE(ids.count(k["second"].get<int>()));
            EXPECT_NE(k["amount"].get<int>(), 0);
        }
    }
}
