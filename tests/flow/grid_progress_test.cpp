// The level grid opens the levels one after another as the stored progress grows, every level's scene
// being there to open, and shows each won level's best stars.
#include "flow_fixture.h"
#include "game/core/prefs_codec.h"

using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace flow {
namespace {

std::string Kind(engine::SceneObject* b) {
    return b->name().substr(0, b->name().find(' '));
}

// Which star display a button shows: "" for none.
std::string StarsShown(engine::SceneObject* b) {
    std::string s;
    for (const char* n : {"One", "Two", "Three"})
        if (auto* c = b->FindChild(n); c && c->activeInHierarchy()) s += n;
    return s;
}

TEST_F(FlowTest, GridOpensLevelsOneAfterAnotherWithTheirBestStars) {
    for (int n = 1; n <= GameConfig::MAX_LEVEL; ++n)
        EXPECT_TRUE(engine::SceneManager::Exists(GameConfig::LevelSceneName(n))) << n << " has no scene";
    // Best stars 0..3 in turn, so every display is seen on won and current buttons alike.
    std::vector<int> best(GameConfig::MAX_LEVEL);
    for (int k = 0; k < GameConfig::MAX_LEVEL; ++k) best[static_cast<std::size_t>(k)] = (k + 1) % 4;
    const char* display[] = {"", "One", "Two", "Three"};
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, best);

    for (int progress = 0; progress <= GameConfig::MAX_LEVEL; ++progress) {
        SCOPED_TRACE("progress " + std::to_string(progress));
        engine::Engine::Get().Reset();
        engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, progress);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Select"));
        ResourceManager::PrepareDirectStart();
        ASSERT_TRUE(RunUntil([] { return FindActive<SelectionInitialization>() != nullptr; }, 5));
        Frames(1);
        const auto& b = FindActive<SelectionInitialization>()->buttons();
        ASSERT_EQ(b.size(), static_cast<std::size_t>(GameConfig::TOTAL_LEVEL));
        for (int k = 0; k < GameConfig::TOTAL_LEVEL; ++k) {
            engine::SceneObject* o = b[static_cast<std::size_t>(k)];
            const std::string want = k < progress ? "Active" : k == progress ? "Current" : "Locked";
            EXPECT_EQ(Kind(o), want) << "button " << k + 1;
            EXPECT_TRUE(o->activeInHierarchy()) << o->name();
            if (want == "Locked") {
                EXPECT_EQ(LabelText(o->FindChild("Label")), "");
                EXPECT_EQ(StarsShown(o), "");
                EXPECT_EQ(o->GetComponent<LevelClick>(), nullptr) << "a locked button that opens a level";
                continue;
            }
            EXPECT_EQ(LabelText(o->FindChild("Label")), std::to_string(k + 1));
            EXPECT_EQ(StarsShown(o), display[best[static_cast<std::size_t>(k)]]) << "button " << k + 1;
            auto* click = o->GetComponent<LevelClick>();
            ASSERT_NE(click, nullptr) << "button " << k + 1 << " opens nothing";
            EXPECT_EQ(click->LabelLevel(), k + 1);
        }
    }
}

}  // namespace
}  // namespace flow
