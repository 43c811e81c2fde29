// The level grid: which buttons a progress value gives, the stars on won buttons, the repair of a short
// star array, the placement formula, the deaths caption and a level button's click.
#include "game/core/prefs_codec.h"
#include "game/resources/observers.h"
#include "game/resources/resource_manager.h"
#include "game/screens/selection_initialization.h"
#include "game/services/firebase_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "screens_fixture.h"

using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace {
// rfind with start 0 can match at the very beginning alone, so this is a starts-with test that
// does not search the rest of the name.
int CountPrefix(const std::vector<engine::SceneObject*>& v, const std::string& prefix) {
    int n = 0;
    for (auto* o : v) n += o->name().rfind(prefix, 0) == 0;
    return n;
}
std::string Label(engine::SceneObject* b) {
    return LabelText(b->FindChild("Label"));
}
}  // namespace

// The three counts add up to 20 for each case. Progress 7 gives 7 won buttons, level 8 as the
// current one and 12 locked. Progress 20 leaves no current button, because no level follows the
// last.
TEST_F(ScreensTest, GridShowsWonCurrentAndLockedLevelsForTheStoredProgress) {
    struct Case {
        int progress, won, locked;
        bool current;
    };
    // Every level counts as built here; the next test covers levels without a scene.
    std::vector<std::string> stand_ins;
    for (int n = 1; n <= GameConfig::MAX_LEVEL; ++n)
        if (!engine::SceneManager::Exists(GameConfig::LevelSceneName(n))) {
            stand_ins.push_back(GameConfig::LevelSceneName(n));
            engine::SceneManager::RegisterBuilder(stand_ins.back(), [] {});
        }
    // Cleans up in a destructor because a failed ASSERT returns from the test at once. It holds a
    // reference to stand_ins, which is declared earlier and therefore destroyed later.
    struct Unregister {
        std::vector<std::string>& names;
        ~Unregister() {
            for (auto& n : names) engine::SceneManager::UnregisterBuilder(n);
        }
    } unregister{stand_ins};
    for (Case c :
         {Case{0, 0, 19, true}, Case{19, 19, 0, true}, Case{20, 20, 0, false}, Case{7, 7, 12, true}}) {
        SCOPED_TRACE(c.progress);
        // The previous case's scene has to go first, since Find takes the first grid it meets. The
        // progress is then stored before the scene opens and builds its buttons.
        engine::Engine::Get().Reset();
        engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, c.progress);
        ASSERT_TRUE(OpenScene("Select"));
        Frames(1);
        auto* grid = Find<SelectionInitialization>();
        ASSERT_NE(grid, nullptr);
        const auto& b = grid->buttons();
        EXPECT_EQ(CountPrefix(b, "Active "), c.won);
        EXPECT_EQ(CountPrefix(b, "Current "), c.current ? 1 : 0);
        EXPECT_EQ(CountPrefix(b, "Locked "), c.locked);
        ASSERT_EQ(b.size(), 20u);
        for (auto* o : b) EXPECT_TRUE(o->activeInHierarchy()) << o->name();  // templates hide, clones stay
        if (c.current) {
            // Buttons stand in level order from index 0, so the number of won levels is also the
            // index of the current one: with progress 7, b[7] is labelled 8.
            engine::SceneObject* cur = b[static_cast<std::size_t>(c.won)];
            EXPECT_EQ(Label(cur), std::to_string(c.progress + 1));
        }
        if (c.won > 0) {
            EXPECT_EQ(Label(b[0]), "1");
        }
        // A locked button has an empty label. The last button reads 20 when level 20 is current
        // (progress 19) or won (progress 20).
        EXPECT_EQ(Label(b.back()), c.locked ? "" : "20");
    }
}

TEST_F(ScreensTest, ALevelWithoutASceneStaysLocked) {
    const int progress = 4;  // levels 1-4 won, level 5 next
    const std::string next = GameConfig::LevelSceneName(progress + 1);
    // The baked data with the next level's scene left out: everything else links to the real files.
    namespace fs = std::filesystem;
    // The copy lives inside dir_, so TearDown removes it. Deleting the tree removes the links
    // themselves and leaves the real data files alone.
    const fs::path data = dir_ / "data";
    fs::create_directories(data / "scenes");
    for (const auto& e : fs::directory_iterator(GLOMPER_DATA_DIR))
        if (e.path().filename() != "scenes") fs::create_symlink(e.path(), data / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(GLOMPER_DATA_DIR) / "scenes"))
        if (e.path().filename() != next + ".json")
            fs::create_symlink(e.path(), data / "scenes" / e.path().filename());
    // The switch comes before the scene opens, and the assertion proves that level 5's scene is
    // really missing before the grid is judged. SetUp points the next test back at the full data.
    engine::Paths::SetDataDir(data.string());
    ASSERT_FALSE(engine::SceneManager::Exists(next));
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, progress);
    ASSERT_TRUE(OpenScene("Select"));
    Frames(1);
    auto* grid = Find<SelectionInitialization>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(CountPrefix(grid->buttons(), "Current "), 0);
    // Level 5 joins the locked ones instead of being current: 20 - 4 = 16, levels 5 to 20.
    EXPECT_EQ(CountPrefix(grid->buttons(), "Locked "), GameConfig::MAX_LEVEL - progress);
}

TEST_F(ScreensTest, ShortStarArrayIsExtendedAndStoredAndWonButtonsShowTheirStars) {
    std::vector<int> stars(15, 0);
    // With a progress of 5 these five entries belong to won buttons, so they cover each valid
    // count, zero and a value out of range.
    stars[0] = 1, stars[1] = 2, stars[2] = 3, stars[3] = 0, stars[4] = 7;
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, stars);
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 5);
    engine::Prefs::SetInt(GameConfig::NUMBER_DEATH_KEY, 12);
    ASSERT_TRUE(OpenScene("Select"));
    Frames(1);

    // Read back from the preferences and not from the grid, which proves that the longer array was
    // saved. The old entries keep their values and the added ones are 0.
    std::vector<int> stored = PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY);
    ASSERT_EQ(stored.size(), 20u);
    EXPECT_EQ(stored[2], 3);
    EXPECT_EQ(stored[19], 0);

    const auto& b = Find<SelectionInitialization>()->buttons();
    // Spells out which of the three star children are active, with a dash for a hidden one. One
    // child stands for the whole count, so two stars give "-Two-" and not "OneTwo-".
    auto shown = [](engine::SceneObject* button) {
        std::string s;
        for (const char* n : {"One", "Two", "Three"}) s += button->FindChild(n)->activeSelf() ? n : "-";
        return s;
    };
    EXPECT_EQ(shown(b[0]), "One--");
    EXPECT_EQ(shown(b[1]), "-Two-");
    EXPECT_EQ(shown(b[2]), "--Three");
    EXPECT_EQ(shown(b[3]), "---");  // 0 stars
    EXPECT_EQ(shown(b[4]), "---");  // a value above 3
    EXPECT_EQ(Find<DeathHandler>()->gameObject().GetComponent<TextMeshObserver>()->text, "DEATHS: 12");
}

// Ten buttons make a row and two rows make a page. The column adds distanceX to x, the second row
// takes distanceSpace from y, and a new page adds distanceY to x, despite its name. Index 9 lies 9
// x 1.5 = 13.5 to the right, and index 10 at 1.5 - 2.5 = -1.
TEST_F(ScreensTest, ButtonPlacesFollowRowsAndPages) {
    // The grid is built by hand and no frame runs, so the formula is tested with these distances
    // and without a scene's own values.
    auto* o = engine::SceneObject::Create("Grid");
    auto* anchor = engine::SceneObject::Create("LeftTop");
    anchor->transform().SetPosition(engine::Vec3{-7, 1.5f, 0});
    auto* grid = o->AddComponent<SelectionInitialization>();
    grid->leftTop = anchor;
    grid->distanceX = 1.5f, grid->distanceY = 18, grid->distanceSpace = 2.5f;
    auto eq = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
    };
    EXPECT_TRUE(eq(grid->ButtonPosition(0), {-7, 1.5f, 0}));
    EXPECT_TRUE(eq(grid->ButtonPosition(9), {-7 + 13.5f, 1.5f, 0}));
    EXPECT_TRUE(eq(grid->ButtonPosition(10), {-7, -1.0f, 0}));      // second row, under index 0
    EXPECT_TRUE(eq(grid->ButtonPosition(20), {-7 + 18, 1.5f, 0}));  // a new page
}

TEST_F(ScreensTest, LevelButtonStartsItsLevelLoadAndLogsTheStart) {
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 7);
    ASSERT_TRUE(OpenScene("Select"));
    Frames(1);
    // The scene is opened directly, so the loading scene has not made this service. The test adds
    // it, gives it a frame to start and then sets the initialized flag itself.
    engine::SceneObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    Frames(1);
    ResourceManager::Instance()->firebaseInitialized = true;
    // The active check skips the hidden templates, which could carry the same component. With
    // progress 7, level 7 is a won button, so this is a replay and not the next level.
    LevelClick* seven = nullptr;
    for (auto* c : engine::World::Get().FindComponents<LevelClick>())
        if (c->gameObject().activeInHierarchy() && c->LabelLevel() == 7) seven = c;
    ASSERT_NE(seven, nullptr);
    seven->Click();
    EXPECT_EQ(GameConfig::currentLevel, 7);
    // The closing quote keeps the fragment from matching a longer level number, and the count of 1
    // shows that one click logs one start.
    EXPECT_EQ(host->Count("\"level_name\":\"Start_Level_7\""), 1);
    EXPECT_TRUE(ResourceManager::isShow());  // the panel covers the screen while level 7's list loads
    EXPECT_FALSE(ResourceManager::Instance()->gameCollections.count("MainCollection"));
}
