// Every baked definition reads cleanly through the runtime toolkit's own parsers, so the baker and
// the game cannot drift apart on the format.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/toolkit/animation.h"
#include "platform/toolkit/collection.h"
#include "platform/toolkit/font.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<fs::path> Files(const char* folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(GLOMPER_DATA_DIR) / folder))
        if (e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(ToolkitContract, BakedCollectionsAnimationsAndFontsParse) {
    std::map<std::string, engine::SpriteCollection> collections;
    for (const fs::path& p : Files("Collection")) {
        SCOPED_TRACE(p.string());
        engine::SpriteCollection c;
        std::vector<std::string> pages;
        std::vector<engine::Vec2> sizes;
        std::string error;
        ASSERT_TRUE(engine::SpriteCollection::ParseDefinition(Slurp(p), c, pages, sizes, error)) << error;
        EXPECT_EQ(c.name, p.stem().string());
        for (const std::string& page : pages) EXPECT_TRUE(fs::exists(p.parent_path() / page)) << page;
        // The runtime looks sprites up by name; every sprite must be found as itself.
        for (size_t i = 0; i < c.sprites.size(); ++i)
            EXPECT_EQ(c.GetSpriteIdByName(c.sprites[i].name), static_cast<int>(i));
        collections.emplace(c.name, std::move(c));
    }
    EXPECT_GE(collections.size(), 28u);
    for (const fs::path& p : Files("Animation")) {
        SCOPED_TRACE(p.string());
        engine::AnimationLibrary lib;
        std::string error;
        ASSERT_TRUE(engine::AnimationLibrary::Parse(Slurp(p), lib, error)) << error;
        EXPECT_FALSE(lib.clips.empty());
    }
    for (const fs::path& p : Files("Font")) {
        SCOPED_TRACE(p.string());
        engine::Font font;
        std::string page, error;
        ASSERT_TRUE(engine::Font::Parse(Slurp(p), font, page, error)) << error;
        EXPECT_TRUE(fs::exists(p.parent_path() / page)) << page;
    }
}

// A baked file cut short by a NUL (a torn write, a bad copy) once parsed as whatever came before it.
TEST(ToolkitContract, ABakedFileWithANulOrTextAfterItsValueIsRefused) {
    const std::string collection = Slurp(Files("Collection").front()),
                      animation = Slurp(Files("Animation").front()), font = Slurp(Files("Font").front());
    for (const std::string& tail : {std::string("\0garbage", 8), std::string(" {\"x\": 1}")}) {
        SCOPED_TRACE(tail.substr(1));
        engine::SpriteCollection c;
        std::vector<std::string> pages;
        std::vector<engine::Vec2> sizes;
        std::string error;
        EXPECT_FALSE(engine::SpriteCollection::ParseDefinition(collection + tail, c, pages, sizes, error));
        EXPECT_NE(error, "");
        engine::AnimationLibrary lib;
        error.clear();
        EXPECT_FALSE(engine::AnimationLibrary::Parse(animation + tail, lib, error));
        EXPECT_NE(error, "");
        engine::Font f;
        std::string page;
        error.clear();
        EXPECT_FALSE(engine::Font::Parse(font + tail, f, page, error));
        EXPECT_NE(error, "");
    }
}

// A font may keep its glyphs on a collection's page (drawn with it, it batches with it), and its page may
// lie nowhere else outside the font folder.
TEST(ToolkitContract, AFontPageIsItsOwnFileOrACollectionsPage) {
    const std::string font = Slurp(Files("Font").front());
    const std::pair<std::string, bool> cases[] = {
        {"Own.qoi", true},         {"../Collection/UICollection_0.qoi", true},
        {"../Sound/x.qoi", false}, {"../Collection/../../secret.qoi", false},
        {"../Collection/", false}, {"/etc/x.qoi", false},
        {"sub/x.qoi", false},
    };
    for (const auto& [file, ok] : cases) {
        SCOPED_TRACE(file);
        std::string text = font;
        const std::string key = "\"file\": \"";
        const auto at = text.find(key) + key.size();
        text.replace(at, text.find('"', at) - at, file);
        engine::Font f;
        std::string page, error;
        EXPECT_EQ(engine::Font::Parse(text, f, page, error), ok) << error;
        if (ok) {
            EXPECT_EQ(page, file);
        }
    }
}
