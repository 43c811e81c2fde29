// The baker itself: packing geometry, a bake that reads back exactly, and loud failures.
#include "bake.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/io/paths.h"
#include "platform/render/draw_list.h"
#include "platform/render/qoi.h"
#include "platform/toolkit/resources.h"

namespace fs = std::filesystem;

// Fontconfig keeps process-lifetime caches that the leak checker would report.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its plain C name and reads one pattern per line from
    // the string.
    return "leak:libfontconfig\nleak:libpango\n";
}

namespace {

// A scratch folder removed at the end of its scope, including when a failed ASSERT returns early
// from the test. The process id keeps test processes running side by side apart, and the counter
// separates the folders within one process.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("glomper_bake_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a run that died before its cleanup may have left a folder of
        // the same name.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    static inline int counter = 0;
};

// Replaces any earlier content. The stream is a temporary that closes at the end of its statement,
// so the text is on disk before a baker, even one in another process, reads it.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// The view box equals the size, so shapes in the body are given in pixels. The extra text lands
// inside the opening tag and must bring its own leading space.
std::string Svg(int w, int h, const std::string& body, const std::string& extra = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"" +
           extra + ">" + body + "</svg>";
}

// The status stays -1 when the baker could not be started or gave no exit code, a value that no
// test here expects.
struct RunResult {
    int status = -1;
    std::string output;
};

// Runs the baker executable and collects what it prints, as the build would see it.
RunResult RunBaker(const std::string& args) {
    // Only the executable is quoted here, so callers quote their own paths. Error output is joined
    // to standard output because the pipe carries only the latter.
    std::string cmd = std::string("'") + GLOMPER_BAKE_EXE + "' " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    // The result is a wait status, not an exit code: it has to be unpacked, and a child ended by a
    // signal has no exit code at all.
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// True when two rects on one page are closer than the gap on both axes. With a at x 2, width 10
// and a gap of 4, a neighbour at x 15 is too close and one at x 16 is just far enough, if their
// rows also meet. Rects on different pages never overlap.
bool Overlap(const bake::PackRect& a, const bake::PackRect& b, int gap) {
    return a.page == b.page && a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap &&
           b.y < a.y + a.h + gap;
}

}  // namespace

// Runs each set of sizes through the packer and works out the expected page sizes from the placed
// rects, so no particular layout is required, only the rules any layout must keep.
TEST(Pack, KeepsRectsApartInsidePagesCutToWhatTheyHold) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        size_t pages;
    };
    std::vector<std::pair<int, int>> many;
    // Fixed arithmetic gives varied but repeatable sizes, 8 to 127 wide and 8 to 97 high: the
    // second is 45 by 61, the third 82 by 24.
    for (int i = 0; i < 300; ++i) many.push_back({8 + (i * 37) % 120, 8 + (i * 53) % 90});
    // Five 1200 px squares cannot share a 2048 page, so each gets its own.
    std::vector<std::pair<int, int>> huge(5, {1200, 1200});
    // The last case is the widest sprite that still fits: its width plus a border on both sides is
    // exactly the page limit.
    std::vector<Case> cases = {
        {"one sprite", {{64, 64}}, 1},
        {"mixed sizes", many, 1},
        {"wide strips", {{1800, 224}, {1600, 288}, {1400, 200}, {512, 640}}, 1},
        {"more than a page", huge, 5},
        {"exactly the largest", {{bake::kMaxPage - 2 * bake::kBorder, 16}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bake::PackRect> rects;
        std::vector<std::string> names;
        for (auto [w, h] : c.sizes) {
            // Width and height go in; position and page start at zero and are filled in by the
            // packer, which takes the rects by reference.
            rects.push_back({w, h, 0, 0, 0});
            names.push_back("r" + std::to_string(names.size()));
        }
        std::vector<bake::PageSize> pages = bake::Pack(rects, bake::kBorder, names);
        // Has to stop the test on a mismatch, because the checks below index the pages by number.
        ASSERT_EQ(pages.size(), c.pages);
        // Each page ends at the last rect's border, rounded up to a multiple of 4: no empty rows or
        // columns beyond that are stored or uploaded.
        std::vector<bake::PageSize> used(pages.size());
        for (const bake::PackRect& r : rects) {
            // The cast turns a negative page number into a huge one, so a single comparison covers
            // both ends of the range.
            ASSERT_LT(static_cast<size_t>(r.page), pages.size());
            used[r.page].w = std::max(used[r.page].w, r.x + r.w + bake::kBorder);
            used[r.page].h = std::max(used[r.page].h, r.y + r.h + bake::kBorder);
        }
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p));
            // Rounds up to a multiple of 4: 70 becomes 73 / 4 * 4 = 72, while 72 stays 72.
            EXPECT_EQ(pages[p].w, (used[p].w + 3) / 4 * 4);
            EXPECT_EQ(pages[p].h, (used[p].h + 3) / 4 * 4);
            EXPECT_LE(pages[p].w, bake::kMaxPage);
            EXPECT_LE(pages[p].h, bake::kMaxPage);
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            const bake::PackRect& r = rects[i];
            EXPECT_GE(r.x, bake::kBorder);
            EXPECT_GE(r.y, bake::kBorder);
            EXPECT_LE(r.x + r.w + bake::kBorder, pages[r.page].w);
            EXPECT_LE(r.y + r.h + bake::kBorder, pages[r.page].h);
            // Starting at i + 1 visits each pair once and never compares a rect with itself. The
            // gap is two borders because each neighbour has a border of its own.
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(r, rects[j], 2 * bake::kBorder))
                    << "rects " << i << " and " << j << " touch";
        }
    }
}

TEST(Pack, RejectsWhatCannotFitAndNamesIt) {
    // The second rect is as wide as the page limit, which leaves no room for its borders.
    std::vector<bake::PackRect> rects = {{64, 64, 0, 0, 0}, {bake::kMaxPage, 10, 0, 0, 0}};
    try {
        bake::Pack(rects, bake::kBorder, {"small.svg", "giant.svg"});
        FAIL() << "expected an error";
    } catch (const bake::Error& e) {
        // Names match rects by position, so the message must carry the second name. An exception
        // of another type is not caught here and fails the test as well.
        EXPECT_NE(std::string(e.what()).find("giant.svg"), std::string::npos) << e.what();
    }
}

// A collection baked to disk reads back as the same sprites: names, rects, anchors, world sizes
// and the very pixels, with the border repeating each sprite's edge.
TEST(BakeCollection, DefinitionsAndPixelsRoundTrip) {
    TempDir tmp;
    fs::path src = tmp.path / "src" / "Probe";
    // This box sets its own anchor, while the dot below has none and so shows the default.
    Write(src / "red_box.svg",
          Svg(40, 24, "<rect width=\"40\" height=\"24\" fill=\"#ff0000\"/>", " data-anchor=\"0.25 0\""));
    Write(src / "blue_dot.svg", Svg(30, 30, "<circle cx=\"15\" cy=\"15\" r=\"12\" fill=\"#0000ff\"/>"));
    // A file of another type in the source folder must be passed over: the result still counts two
    // sprites.
    Write(src / "notes.txt", "not a sprite");
    bake::CollectionResult res = bake::BakeCollection("Probe", src, tmp.path / "out", 2);
    EXPECT_EQ(res.sprites, 2);
    EXPECT_EQ(res.pages, 1);

    std::ifstream in(tmp.path / "out" / "Probe.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["format"], 1);
    EXPECT_EQ(doc["name"], "Probe");
    EXPECT_EQ(doc["pixelsPerUnit"], 64);
    // World sizes follow from 64 pixels per unit: the 40 by 24 box measures 0.625 by 0.375 units.
    EXPECT_DOUBLE_EQ(doc["texelSize"].get<double>(), 1.0 / 64);
    ASSERT_EQ(doc["pages"].size(), 1u);
    ASSERT_EQ(doc["sprites"].size(), 2u);
    EXPECT_EQ(doc["sprites"][0]["name"], "blue_dot");  // sorted by name
    const auto& box = doc["sprites"][1];
    EXPECT_EQ(box["name"], "red_box");
    EXPECT_EQ(box["w"], 40);
    EXPECT_EQ(box["h"], 24);
    EXPECT_DOUBLE_EQ(box["anchor"][0].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(box["anchor"][1].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(box["size"][0].get<double>(), 40.0 / 64);
    EXPECT_DOUBLE_EQ(box["size"][1].get<double>(), 24.0 / 64);
    EXPECT_DOUBLE_EQ(doc["sprites"][0]["anchor"][0].get<double>(), 0.5);

    int pw = 0, ph = 0;
    fs::path page = tmp.path / "out" / doc["pages"][0]["file"].get<std::string>();
    std::ifstream pageFile(page, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration. The same statement also declares the empty pixel buffer that the decoder fills.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(pageFile)),
                                    std::istreambuf_iterator<char>()),
        pixels;
    std::string error;
    ASSERT_TRUE(engine::qoi::Decode(bytes.data(), bytes.size(), pw, ph, pixels, error)) << error;
    const std::uint8_t* px = pixels.data();
    EXPECT_EQ(pw, doc["pages"][0]["width"].get<int>());
    EXPECT_EQ(ph, doc["pages"][0]["height"].get<int>());
    // Four bytes per pixel, row after row: in a page 100 wide, pixel (3, 2) starts at byte (2 *
    // 100 + 3) * 4 = 812. The cast comes first so the product is computed in the wider type.
    auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * pw + x) * 4; };
    int bx = box["x"], by = box["y"];
    // Inside and on the border ring the box is solid red.
    for (int y = by - bake::kBorder; y < by + 24 + bake::kBorder; ++y) {
        for (int x = bx - bake::kBorder; x < bx + 40 + bake::kBorder; ++x) {
            const unsigned char* p = at(x, y);
            // An ASSERT rather than an EXPECT, so a misplaced box reports its first wrong pixel
            // instead of a thousand of them.
            ASSERT_TRUE(p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 255) << "pixel " << x << "," << y;
        }
    }
    // The dot's centre is opaque blue and its corner transparent, exactly where the rect says.
    int dx = doc["sprites"][0]["x"], dy = doc["sprites"][0]["y"];
    // The circle has radius 12 around (15, 15) in a 30 pixel square. The corner lies about 21
    // pixels from the centre, well outside it, so its alpha must be 0.
    EXPECT_EQ(at(dx + 15, dy + 15)[2], 255);
    EXPECT_EQ(at(dx + 15, dy + 15)[3], 255);
    EXPECT_EQ(at(dx, dy)[3], 0);
}

TEST(BakeCollection, RebakeDropsStalePages) {
    TempDir tmp;
    fs::path src = tmp.path / "Shrink";
    Write(src / "a.svg", Svg(16, 16, "<rect width=\"16\" height=\"16\" fill=\"#00ff00\"/>"));
    // Stands for a page left by an earlier, larger bake. The other collection's name also begins
    // with Shrink, so a cleanup that matched the bare prefix would delete its page too.
    Write(tmp.path / "out" / "Shrink_3.qoi", "old");
    Write(tmp.path / "out" / "Shrinkage_3.qoi", "someone else's");
    bake::BakeCollection("Shrink", src, tmp.path / "out");
    EXPECT_TRUE(fs::exists(tmp.path / "out" / "Shrink_0.qoi"));
    EXPECT_FALSE(fs::exists(tmp.path / "out" / "Shrink_3.qoi"));
    EXPECT_TRUE(fs::exists(tmp.path / "out" / "Shrinkage_3.qoi"));
}

// Bad sources must stop the build: a non-zero exit, a message naming the file, and no definition
// left behind for the build to mistake as up to date.
TEST(BakerExecutable, BadInputFailsLoudlyNamingTheFile) {
    struct Case {
        const char* what;
        std::string file;  // written under the collection folder (empty = none)
        std::string content;
        std::string expect;  // must appear in the message
    };
    // Each message must name the offending file, apart from the last case, where there is no file
    // to name. In the second case the space after the control bytes also ends the hex escape.
    std::vector<Case> cases = {
        {"broken XML", "broken.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect", "broken.svg"},
        {"not SVG at all", "garbage.svg", "\x01\x02 hello", "garbage.svg"},
        {"no size", "nosize.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>", "nosize.svg"},
        {"draws nothing", "empty.svg", Svg(10, 10, ""), "empty.svg"},
        {"bad anchor", "anchor.svg",
         Svg(10, 10, "<rect width=\"10\" height=\"10\"/>", " data-anchor=\"left\""), "anchor.svg"},
        {"too large", "huge.svg", Svg(4000, 10, "<rect width=\"4000\" height=\"10\"/>"), "huge.svg"},
        {"bad sprite name", "bad name.svg", Svg(10, 10, "<rect width=\"10\" height=\"10\"/>"),
         "bad name.svg"},
        {"empty folder", "", "", "no .svg sprites"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so neither sources nor output of one case can affect the
        // next.
        TempDir tmp;
        fs::path src = tmp.path / "Bad";
        fs::create_directories(src);
        // A valid sprite sits beside the bad one: a single bad source must fail the whole
        // collection rather than be skipped.
        Write(src / "good.svg", Svg(10, 10, "<rect width=\"10\" height=\"10\" fill=\"#123456\"/>"));
        // The case without a file removes the good sprite as well, leaving a folder that exists
        // but is empty. A folder that does not exist is tried after the loop.
        if (c.file.empty())
            fs::remove(src / "good.svg");
        else
            Write(src / c.file, c.content);
        RunResult r = RunBaker("collection Bad '" + src.string() + "' '" + (tmp.path / "out").string() + "'");
        // Exactly 1 rather than any non-zero value: a shell that cannot find the executable
        // reports 127, which must not pass for a proper error.
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(tmp.path / "out" / "Bad.json"));
    }
    TempDir tmp;
    RunResult missing =
        RunBaker("collection Gone '" + (tmp.path / "nowhere").string() + "' '" + tmp.path.string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("nowhere"), std::string::npos) << missing.output;
}

TEST(BakeAnimation, ExpandsRangesAndChecksEveryFrame) {
    TempDir tmp;
    fs::path src = tmp.path / "Pics";
    for (int i = 0; i < 3; ++i)
        Write(src / ("f_" + std::to_string(i) + ".svg"), Svg(8, 8, "<rect width=\"8\" height=\"8\"/>"));
    // The frames are checked against the baked collection, so this has to come before the
    // animation.
    bake::BakeCollection("Pics", src, tmp.path / "Collection");
    // Covers the format's variations: comments on their own line and after a value, keys with and
    // without spaces around the sign, a default collection for bare names and a frame that names
    // its collection itself.
    Write(tmp.path / "Lib.txt",
          "# test library\ncollection = Pics\n\n[Spin Around]\nfps = 12.5\nwrap = loop\nframes = f_{0..2} "
          "f_{2..0}  # there and back\n"
          "[Once]\nfps=1\nframes = Pics/f_1\n");
    bake::BakeAnimation(tmp.path / "Lib.txt", tmp.path / "Collection", tmp.path / "Animation");
    std::ifstream in(tmp.path / "Animation" / "Lib.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["format"], 1);
    EXPECT_EQ(doc["name"], "Lib");
    ASSERT_EQ(doc["clips"].size(), 2u);
    const auto& spin = doc["clips"][0];
    EXPECT_EQ(spin["name"], "Spin Around");
    EXPECT_DOUBLE_EQ(spin["fps"].get<double>(), 12.5);
    EXPECT_EQ(spin["wrap"], "loop");
    std::vector<std::string> names;
    // Each frame is stored as a pair of collection and sprite name.
    for (const auto& fr : spin["frames"]) {
        EXPECT_EQ(fr[0], "Pics");
        names.push_back(fr[1]);
    }
    // Ranges include both ends and may count down, so f_2 appears twice where the two ranges meet.
    EXPECT_EQ(names, (std::vector<std::string>{"f_0", "f_1", "f_2", "f_2", "f_1", "f_0"}));
    // The second clip sets no wrap, so this is the default.
    EXPECT_EQ(doc["clips"][1]["wrap"], "once");

    struct Bad {
        const char* what;
        std::string text;
        std::string expect;
    };
    // The expected texts ending in :4 check the reported line as well: the wrong frames or wrap
    // entry is the fourth line of its text. The path in the last case leads to a collection that
    // really exists, so it must be refused for its form and not because nothing was found.
    std::vector<Bad> bad = {
        {"unknown sprite", "collection = Pics\n[A]\nfps = 1\nframes = f_9\n", "Bad.txt:4"},
        {"unknown collection", "[A]\nfps = 1\nframes = Nope/f_0\n", "Nope"},
        {"missing fps", "collection = Pics\n[A]\nframes = f_0\n", "no fps"},
        {"no frames", "collection = Pics\n[A]\nfps = 3\n", "no frames"},
        {"bad wrap", "collection = Pics\n[A]\nfps = 3\nwrap = bounce\nframes = f_0\n", "Bad.txt:4"},
        {"duplicate clip", "collection = Pics\n[A]\nfps = 3\nframes = f_0\n[A]\n", "twice"},
        {"key outside clip", "fps = 3\n", "outside a clip"},
        {"bad range", "collection = Pics\n[A]\nfps = 3\nframes = f_{0..x}\n", "bad range"},
        {"path as collection", "[A]\nfps = 3\nframes = ../Collection/Pics/f_0\n", "bad collection name"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        // All cases share one file name and output folder. The text is replaced each time, but a
        // definition written by a case that wrongly succeeds can make the later checks fail too.
        Write(tmp.path / "Bad.txt", b.text);
        RunResult r =
            RunBaker("animation '" + (tmp.path / "Bad.txt").string() + "' '" +
                     (tmp.path / "Collection").string() + "' '" + (tmp.path / "Animation").string() + "'");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(b.expect), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(tmp.path / "Animation" / "Bad.json"));
    }
}

// Collections and a font baked as one atlas: one page for all, each definition naming it, and the game's
// loader handing out one texture for it, so sprites and text from all of them batch into one draw call.
TEST(BakeAtlas, CollectionsAndAFontShareOnePageAndOneTexture) {
    TempDir tmp;
    const fs::path data = tmp.path / "data";
    Write(tmp.path / "Main" / "red.svg", Svg(20, 20, "<rect width=\"20\" height=\"20\" fill=\"#ff0000\"/>"));
    Write(tmp.path / "Hooks" / "blue.svg",
          Svg(10, 30, "<rect width=\"10\" height=\"30\" fill=\"#0000ff\"/>"));
    // Pages left from when the collection and the font were baked separately. Their content is not
    // a real image, as only their removal is checked.
    Write(data / "Collection" / "Hooks_0.qoi", "its page from before it joined");
    Write(data / "Font" / "Probe.qoi", "its page from before it joined");
    bake::AtlasSpec spec;
    // The shared page is named after Main, the first collection listed here.
    spec.collections = {{"Main", tmp.path / "Main"}, {"Hooks", tmp.path / "Hooks"}};
    spec.fonts = {{"Probe", fs::path(GLOMPER_FONT_DIR) / "DejaVuSans-Bold.ttf", 20, 2}};
    bake::BakeAtlas(spec, data / "Collection", data / "Font", 2);

    EXPECT_FALSE(fs::exists(data / "Collection" / "Hooks_0.qoi"));
    EXPECT_FALSE(fs::exists(data / "Font" / "Probe.qoi"));
    auto json = [](const fs::path& p) { return nlohmann::json::parse(std::ifstream(p)); };
    const nlohmann::json main = json(data / "Collection" / "Main.json"),
                         hooks = json(data / "Collection" / "Hooks.json"),
                         font = json(data / "Font" / "Probe.json");
    ASSERT_EQ(main["pages"].size(), 1u);
    EXPECT_EQ(main["pages"], hooks["pages"]);
    EXPECT_EQ(main["pages"][0]["file"], "Main_0.qoi");
    // The path is relative to the font's own folder, so it climbs out and into the collections'
    // folder.
    EXPECT_EQ(font["page"]["file"], "../Collection/Main_0.qoi");
    EXPECT_EQ(font["page"]["width"], main["pages"][0]["width"]);
    // Nothing on the page covers anything else: sprites with their extruded border, glyphs with their gap.
    std::vector<bake::PackRect> placed;
    for (const nlohmann::json* doc : {&main, &hooks})
        for (const auto& s : (*doc)["sprites"]) placed.push_back({s["w"], s["h"], s["x"], s["y"], 0});
    // Glyphs of zero width, such as a space, occupy no place on the page and would only confuse
    // the overlap check.
    for (const auto& g : font["glyphs"])
        if (g["w"].get<int>() > 0) placed.push_back({g["w"], g["h"], g["x"], g["y"], 0});
    // Guards against a nearly empty list passing the pair check: beyond the two sprites, at least
    // 89 glyphs must have been placed.
    ASSERT_GT(placed.size(), 90u);
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            ASSERT_FALSE(Overlap(placed[i], placed[j], 2 * bake::kBorder)) << i << " and " << j;

    // The data folder and the store are shared by the whole process. The store is emptied so that
    // the loads below read the new files and not resources cached by an earlier test.
    engine::Paths::SetDataDir(data.string());
    engine::ResourceStore::Clear();
    auto a = engine::ResourceStore::LoadCollection("Collection/Main");
    auto b = engine::ResourceStore::LoadCollection("Collection/Hooks");
    auto f = engine::ResourceStore::LoadFont("Font/Probe data");
    // Put back before the first ASSERT, which could leave the test early and have later tests look
    // for data in a deleted folder.
    engine::Paths::SetDataDir(GLOMPER_DATA_DIR);
    ASSERT_TRUE(a && b && f);
    ASSERT_EQ(a->textures.size(), 1u);
    // Compares the texture pointers, not their pixels: two equal copies of the page would fail, as
    // they would still split the batch.
    EXPECT_EQ(a->textures[0], b->textures[0]);
    EXPECT_EQ(a->textures[0], f->texture);
    EXPECT_EQ(a->textures[0]->name(), "Main_0");
    // Interleaved along the sorting orders, they still make a single batch.
    engine::DrawList list;
    // One zero vertex serves for all four corners, since the test counts batches and draws
    // nothing.
    const engine::Vertex v{};
    // The six quads take their textures in turn from Main, Hooks and the font. Were these
    // different textures, no two neighbours in the sorting order could be joined.
    for (int order = 0; order < 6; ++order) {
        engine::DrawState s;
        s.order = order;
        s.texture = order % 3 == 0   ? a->textures[0].get()
                    : order % 3 == 1 ? b->textures[0].get()
                                     : f->texture.get();
        list.AddQuad(s, v, v, v, v);
    }
    list.Build();
    EXPECT_EQ(list.batches().size(), 1u);
    // Drops the resources loaded from the scratch folder so that later tests do not receive them
    // from the cache.
    engine::ResourceStore::Clear();
}
