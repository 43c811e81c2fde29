// The level check: copies of shipped levels with one fault each are reported with the object's path and
// what is wrong; the shipped levels themselves check clean.
#include "game/levels/level_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/io/paths.h"
#include "platform/render/screen.h"
#include "support/engine_fixture.h"

using Tovelk::Glomper::Game::Level::LevelChecker;
namespace fs = std::filesystem;

namespace {
// Gives each test a data folder of its own in which only the scenes are real files. Scene reads a
// shipped level, Object picks the entry to spoil, Write stores the copy under the level's own
// name, and Lines or LevelChecker::Check then reads it through engine::Paths. The shipped files
// stay as they are.
class LevelCheckerTest : public support::RealLevelTest<::testing::Test> {
  protected:
    LevelCheckerTest() : RealLevelTest("checker") {}
    void SetUp() override {
        RealLevelTest::SetUp();
        oldData_ = engine::Paths::DataDir();
        // The baked data, with a scenes folder of its own for the broken copies.
        data_ = dir_ / "data";
        // Creates data_ as well, as the parent. The scenes folder is a real one, so Write lands
        // here and not in the baked data.
        fs::create_directories(data_ / "scenes");
        // Linking "scenes" too would clash with the folder just made. As it is skipped, a level
        // exists here only once Write has stored it.
        for (const auto& e : fs::directory_iterator(GLOMPER_DATA_DIR))
            if (e.path().filename() != "scenes")
                fs::create_directory_symlink(e.path(), data_ / e.path().filename());
        engine::Paths::SetDataDir(data_.string());
    }
    // The data folder is a process-wide setting, so the old one has to return before later tests
    // load anything.
    void TearDown() override {
        engine::Paths::SetDataDir(oldData_);
        engine::Screen::SetSize(1136, 640);
        RealLevelTest::TearDown();
    }
    // Reads from the baked data and not from data_, so every copy starts from the shipped level
    // even after a Write under the same name. Text that does not parse throws, which fails the
    // test.
    static nlohmann::json Scene(const std::string& name) {
        return nlohmann::json::parse(std::ifstream(fs::path(GLOMPER_DATA_DIR) / "scenes" / (name + ".json")));
    }
    void Write(const std::string& name, const nlohmann::json& scene) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so a
        // check on the next line reads the whole file.
        std::ofstream(data_ / "scenes" / (name + ".json")) << scene.dump(1);
    }
    // Returns a reference into the scene, so assigning through it edits the copy in place. The
    // first match among the top-level objects wins.
    static nlohmann::json& Object(nlohmann::json& scene, const std::string& name) {
        for (auto& o : scene["objects"])
            if (o.value("name", "") == name) return o;
        // Throwing makes a renamed object fail the test here, instead of leaving an unspoilt level
        // to be checked.
        throw std::runtime_error("no object " + name);
    }
    std::vector<std::string> Lines(const std::string& scene) {
        std::vector<std::string> out;
        for (auto& f : LevelChecker::Check(scene)) out.push_back(f.Line());
        return out;
    }
    // Matches a part of a line, so the expectations need not fix the wording that follows the
    // fault.
    static bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    fs::path data_;
    std::string oldData_;
};
}  // namespace

TEST_F(LevelCheckerTest, EachFaultIsOneLineNamingTheObject) {
    // Level 1's bounds: x -13 to 61, y -3 to 11; at its left end the camera shows y -2.7 to 7.3.
    nlohmann::json level = Scene("Level1");
    // x 500 lies far beyond the right bound of 61, while y 2 is within -3 to 11, so the x alone is
    // at fault.
    Object(level, "Star1")["position"] = {500, 2};    // past the right edge
    Object(level, "Star2")["position"] = {20, 10.5};  // inside the bounds, above every view
    Object(level, "Star3")["position"] = {-11, 6.5};  // where the stars display sits at the left end
    // Index 0 must be the object's Sprite, as the expected lines name that component. Reordering
    // the components in the level would break this edit.
    Object(level, "Tree1")["components"][0]["collection"] = "NoSuchCollection";
    Object(level, "Bush1")["components"][0]["sprite"] = "no_such_sprite";
    Write("Level1", level);
    const auto lines = Lines("Level1");
    std::string all;
    for (auto& l : lines) all += l + "\n";
    // Prints the whole report with any failure below, since a missing fragment alone would not
    // show what was reported.
    SCOPED_TRACE(all);
    EXPECT_TRUE(Has(lines, "Level1: Star1: star at (500.00, 2.00) is outside the level bounds"));
    EXPECT_TRUE(Has(lines, "Level1: Star2: star at (20.00, 10.50) is never on screen"));
    EXPECT_TRUE(Has(lines, "Level1: Star3: star at (-11.00, 6.50) sits under the HUD's HUD/Score at 16:9"));
    EXPECT_TRUE(Has(lines, "Level1: Tree1: Sprite names the collection 'NoSuchCollection'"));
    EXPECT_TRUE(Has(lines, "Level1: Bush1: Sprite names the sprite 'no_such_sprite'"));
    // Five faults on five objects give five lines: no fault is reported twice, and the rest of the
    // level adds nothing.
    EXPECT_EQ(lines.size(), 5u);
}

TEST_F(LevelCheckerTest, ScriptPiecesGoalAndBoundsThatAreMissing) {
    nlohmann::json level = Scene("Level7");
    Object(level, "Level")["components"][0].erase("water");
    Write("Level7", level);
    EXPECT_TRUE(Has(Lines("Level7"), "Level7: Level: Level7 needs 'water', which the scene does not set"));

    nlohmann::json plain = Scene("Level2");
    auto& objects = plain["objects"];
    // The header has no increment because erase already returns the entry after the removed one;
    // stepping again would skip it.
    for (auto it = objects.begin(); it != objects.end();)
        it = it->value("prefab", "") == "Goal" || it->value("name", "") == "LevelBounds" ? objects.erase(it)
                                                                                         : it + 1;
    Write("Level2", plain);
    const auto lines = Lines("Level2");
    EXPECT_TRUE(Has(lines, "Level2: (scene): no goal"));
    EXPECT_TRUE(Has(lines, "Level2: (scene): no LevelBounds"));

    // A component type that does not exist stops the scene from being read as a level, so one
    // finding against "(file)" is expected in place of findings per object.
    std::ofstream(data_ / "scenes" / "Level3.json")
        << R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })";
    const auto broken = LevelChecker::Check("Level3");
    // Has to be an ASSERT: the lines below index broken[0].
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].path, "(file)");
    EXPECT_NE(broken[0].problem.find("Nope"), std::string::npos) << broken[0].problem;
}
