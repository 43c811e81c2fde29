// The ways back and out: the grid's back button and back key, the menu hero that starts the game, the
// menu's back key, and the second grid builder.
#include "game/core/game_config.h"
#include "game/core/prefs_codec.h"
#include "game/screens/arrange_level.h"
#include "game/screens/main_initialization.h"
#include "game/screens/selection_initialization.h"
#include "game/transitions/transition_kit.h"
#include "game/transitions/transitions.h"
#include "platform/input/input.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"
#include "screens_fixture.h"

using Tovelk::Game::Transition::DirectionalWipeTransition;
using Tovelk::Game::Transition::FadeColorTransition;
using Tovelk::Game::Transition::TransitionKit;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace {

// Opens real scenes, feeds them simulated clicks and a forced key state, and checks which scene
// ends up active, which transition runs and what was reset. A click starts a transition that lasts
// many frames, so those paths wait until the scene has changed and the kit is gone as well; the
// key paths are checked after a few fixed frames. The last case needs no scene: it wires a grid by
// hand and lets it build from stored progress.
bool Settled(const std::string& scene) {
    return engine::SceneManager::ActiveSceneName() == scene && TransitionKit::Current() == nullptr;
}

// The destructor also runs when a failed ASSERT returns early from the test body, so a held key
// cannot outlive the test.
struct ReleaseKeys {
    ~ReleaseKeys() { engine::Input::SetOverride(std::nullopt); }
};

}  // namespace

TEST_F(ScreensTest, TheGridsBackButtonWipesHomeAndAHeldBackKeyGoesAtOnce) {
    ReleaseKeys release;
    ASSERT_TRUE(OpenScene("Select"));
    Frames(2);
    engine::SceneObject* back = engine::SceneObject::Find("Back");
    ASSERT_NE(back, nullptr);
    back->GetComponent<engine::UIItem>()->SimulateClick();
    ASSERT_NE(TransitionKit::Current(), nullptr);
    // The cast gives null for any other delegate, so this checks the kind of transition. It has to
    // come before the wait below, which ends only when there is no current transition.
    EXPECT_NE(dynamic_cast<DirectionalWipeTransition*>(TransitionKit::Current()->currentDelegate()), nullptr)
        << "the back button should wipe";
    ASSERT_TRUE(RunUntil([] { return Settled("Main"); })) << engine::SceneManager::ActiveSceneName();

    ASSERT_TRUE(OpenScene("Select"));
    Frames(2);
    // The key stays down for both frames. With no transition on this path, two frames are enough
    // to reach the menu.
    engine::Input::SetOverride(engine::kBack);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main") << "a held back key loads the menu at once";
    EXPECT_EQ(TransitionKit::Current(), nullptr);
}

TEST_F(ScreensTest, TheMenuHeroStartsTheGameAndItsBackKeyLeavesTheApp) {
    ReleaseKeys release;
    ASSERT_TRUE(OpenScene("Main"));
    Frames(2);
    auto* start = Find<StartMainClick>();
    ASSERT_NE(start, nullptr) << "the menu has no start button";
    // Both start away from the values expected below, so the 0 and -1 can only come from the
    // click.
    GameConfig::currentLevel = 5;
    GameConfig::lastWinedLevel = 4;
    auto* item = start->GetComponent<engine::UIItem>();
    ASSERT_NE(item, nullptr);
    item->SimulateClick();
    EXPECT_EQ(GameConfig::currentLevel, 0);
    EXPECT_EQ(GameConfig::lastWinedLevel, -1);
    ASSERT_NE(TransitionKit::Current(), nullptr);
    EXPECT_NE(dynamic_cast<FadeColorTransition*>(TransitionKit::Current()->currentDelegate()), nullptr);
    ASSERT_TRUE(RunUntil([] { return Settled("Select"); })) << engine::SceneManager::ActiveSceneName();

    // Back on the menu: the back key asks the native side to leave the game, and (the menu's own rule on
    // the desktop) quits once it is let go.
    ASSERT_TRUE(OpenScene("Main"));
    Frames(2);
    engine::Input::SetOverride(engine::kBack);
    Frames(3);
    EXPECT_EQ(host->Calls("ExitGame"), 1) << "asked once per hold";
    // Zero is still an override, one with no key down, so the menu sees the held key let go.
    engine::Input::SetOverride(std::uint8_t{0});
    Frames(1);
    EXPECT_TRUE(engine::Engine::Get().quitRequested());
}

TEST_F(ScreensTest, ArrangeLevelBuildsTheGridWithPlainLabelsAndAStarlessNextLevel) {
    // A stored 3 opens levels 1 to 3 and makes level 4 the next one, at index 3. Only four star
    // counts are stored, fewer than the twenty levels.
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 3);
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, {3, 1, 2, 2});
    auto makeButton = [](const char* name, bool withStars) {
        engine::SceneObject* b = engine::SceneObject::Create(name);
        engine::SceneObject::Create("Label", b)->AddComponent<engine::TextMesh>();
        if (withStars) {
            auto* h = b->AddComponent<ActiveButtonHandler>();
            h->refOneStar = engine::SceneObject::Create("One", b);
            h->refTwoStar = engine::SceneObject::Create("Two", b);
            h->refThreeStar = engine::SceneObject::Create("Three", b);
        }
        return b;
    };
    engine::SceneObject* holder = engine::SceneObject::Create("Grid");
    // The holder stays inactive until every reference and distance is set, because activating it
    // builds the grid: the buttons are read right after, with no frame in between.
    holder->SetActive(false);
    auto* grid = holder->AddComponent<ArrangeLevel>();
    grid->refActiveButton = makeButton("Active", true);
    grid->refCurrentButton = makeButton("Current", true);
    grid->refDeactiveButton = makeButton("Locked", false);
    grid->leftTop = engine::SceneObject::Create("LeftTop");
    grid->leftTop->transform().SetPosition({-6, 2, 0});
    grid->distanceX = 1.5f, grid->distanceSpace = 2.5f;
    holder->SetActive(true);

    const auto& b = grid->buttons();
    ASSERT_EQ(b.size(), 20u);
    auto label = [](engine::SceneObject* o) {
        return o->FindChild("Label")->GetComponent<engine::TextMesh>()->text;
    };
    EXPECT_EQ(label(b[0]), "1");
    EXPECT_EQ(label(b[3]), "4");
    EXPECT_EQ(label(b[4]), "") << "a locked button has no number";
    EXPECT_TRUE(b[1]->FindChild("One")->activeSelf()) << "level 2 was won with one star";
    for (const char* s : {"One", "Two", "Three"})
        EXPECT_FALSE(b[3]->FindChild(s)->activeSelf())
            << "the next level shows no stars, though 2 are stored";
    // Ten buttons to a row, so index 12 is column 2 of row 1: x = -6 + 1.5 * 2 = -3 and y = 2 -
    // 2.5 = -0.5.
    const engine::Vec3 p = b[12]->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, -6 + 1.5f * 2);
    EXPECT_FLOAT_EQ(p.y, 2 - 2.5f);
    // Building the grid also writes the star array back, grown from 4 entries to 20.
    EXPECT_EQ(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY).size(), 20u)
        << "repaired as by the grid";
}
