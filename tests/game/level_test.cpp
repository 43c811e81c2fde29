/*
 * Drives one LevelBase and one GameManager through losses, wins, pauses and restarts, and checks
 * the game state, the death count and the stored preferences. Lose and Win start countdowns that
 * advance with the frames the tests run, while NextLevel does the winning step at once. The
 * fixture sets the static current level before the scene starts, and stars for level n sit at
 * index n - 1 of the stored array. Expected times are bracketed by frame counts, so a check just
 * before and one just after the due moment pin down a delay.
 */
#include <climits>

#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/prefs_codec.h"
#include "game/levels/level_base.h"
#include "game_fixture.h"
#include "platform/log/log.h"

using namespace Tovelk::Glomper::Game;
using Manager::GameConfig;
using Manager::GameManager;
using Type::GameState;
using Utils::PrefsCodec;

namespace {
class LevelTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Static, so it is set before the level exists and put back to 0 in TearDown; otherwise it
        // would leak into the next test. Level 3 means star index 2 below.
        GameConfig::currentLevel = 3;
        gm = engine::SceneObject::Create("GM")->AddComponent<GameManager>();
        level = engine::SceneObject::Create("Level")->AddComponent<Level::LevelBase>();
        Frames(1);  // the scene starts: PLAY
    }
    void TearDown() override {
        GameConfig::currentLevel = 0;
        GameTest::TearDown();
    }
    GameManager* gm = nullptr;
    Level::LevelBase* level = nullptr;
};
}  // namespace

TEST_F(LevelTest, StartSetsPlayAndNeverRewritesTheStoredStars) {
    EXPECT_EQ(gm->gameState(), GameState::PLAY);
    EXPECT_FALSE(engine::Prefs::HasKey(GameConfig::ARRAY_STAR_LEVEL_KEY))
        << "nothing stored, nothing written";
    // A corrupt entry (five bytes after the tag) and a short array survive a level start byte for byte.
    for (const char* stored : {"AQECAwQF", "AQEAAAACAAAAAwAAAA=="}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetString(GameConfig::ARRAY_STAR_LEVEL_KEY, stored);
        engine::SceneObject::Create("Level again")->AddComponent<Level::LevelBase>();
        Frames(1);
        EXPECT_EQ(engine::Prefs::GetString(GameConfig::ARRAY_STAR_LEVEL_KEY), stored);
    }
}

TEST_F(LevelTest, LoseCountsOneDeathAfterItsDelayAndIgnoresASecondLoseMeanwhile) {
    level->Lose(0.5f);
    // Had this shorter delay replaced the first, the loss would have come long before frame 25.
    // The state is still PLAY there and GAMEOVER by frame 35, so the 0.5 s delay is the one that
    // counted.
    level->Lose(0.1f);
    EXPECT_TRUE(level->timerLoseRunning);
    Frames(25);
    EXPECT_EQ(gm->gameState(), GameState::PLAY);
    Frames(10);
    EXPECT_EQ(gm->gameState(), GameState::GAMEOVER);
    EXPECT_EQ(gm->localDeath, 1);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0), 1);
    // After it ended a new loss starts a new countdown; a zero delay resets at once.
    gm->SetGameState(GameState::PLAY);
    level->Lose(0);
    // No frame ran since the call, so the count must have risen inside Lose itself.
    EXPECT_EQ(gm->localDeath, 2);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0), 2);
}

TEST_F(LevelTest, TheDeathCounterStopsAtItsLargestValue) {
    // One below the limit: the first loss reaches INT_MAX and the next two must leave it there
    // instead of overflowing. The count in the manager starts at 0 and still reaches 3.
    engine::Prefs::SetInt(GameConfig::NUMBER_DEATH_KEY, INT_MAX - 1);
    for (int i = 0; i < 3; ++i) {
        gm->SetGameState(GameState::PLAY);
        level->Lose(0);
    }
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0), INT_MAX);
    EXPECT_EQ(gm->localDeath, 3);
}

TEST_F(LevelTest, PauseFreezesTheCountdownUntilPlayResumes) {
    level->Win();
    Frames(10);
    gm->SetGameState(GameState::PAUSE);
    // Far longer than the whole win countdown, so the flag could not still be set if paused frames
    // counted.
    Frames(120);
    EXPECT_TRUE(level->timerWinRunning);
    EXPECT_EQ(gm->gameState(), GameState::PAUSE);
    gm->SetGameState(GameState::PLAY);
    // With the 10 frames before the pause this makes 35 frames of play, enough for the countdown
    // to end.
    Frames(25);
    EXPECT_FALSE(level->timerWinRunning);
    EXPECT_EQ(gm->gameState(), GameState::GAMECOMPLETE);
}

TEST_F(LevelTest, LossDuringTheWinCountdownRunsBothAndTheLastStateShows) {
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY,
                            std::vector<int>(20, 0));  // as the grid leaves it
    gm->SetNumberStar(2);
    level->Win();
    Frames(5);
    // Starts 5 frames after the win and lasts longer, so the win ends first and the loss is still
    // pending when time stops.
    level->Lose(1.0f);
    level->Win();  // ignored: a countdown runs
    Frames(30);
    EXPECT_EQ(gm->gameState(), GameState::GAMECOMPLETE) << "the win countdown ended first";
    // Time stopped with the complete state; the loss finishes once time runs again.
    engine::Time::SetTimeScale(1);
    Frames(40);
    EXPECT_EQ(gm->gameState(), GameState::GAMEOVER);
    EXPECT_EQ(gm->localDeath, 1);
    // The later loss takes over the state but does not undo what the win saved: progress 3 and two
    // stars at index 2.
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 3);
    EXPECT_EQ(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY)[2], 2);
}

TEST_F(LevelTest, WinKeepsTheBestStarsRaisesProgressOnlyUpwardsAndMarksRatingLevels) {
    std::vector<int> stars(20, 0);
    stars[2] = 3;
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, stars);
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 7);
    gm->SetNumberStar(1);
    // Called directly, so the result is saved without waiting for a countdown. One star does not
    // replace the stored 3, and level 3 does not lower progress from 7.
    level->NextLevel();
    EXPECT_EQ(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY)[2], 3);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 7);
    EXPECT_FALSE(PrefsCodec::GetBool(GameConfig::MAY_LIKE, false));
    EXPECT_EQ(gm->gameState(), GameState::GAMECOMPLETE);

    // Above the stored 7, so progress moves to 10; this level also sets the flag that level 3 left
    // unset.
    GameConfig::currentLevel = 10;
    level->NextLevel();
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 10);
    EXPECT_TRUE(PrefsCodec::GetBool(GameConfig::MAY_LIKE, false));

    // An empty star array saves no stars, but progress still moves; an array too short is left alone.
    engine::Prefs::DeleteKey(GameConfig::ARRAY_STAR_LEVEL_KEY);
    GameConfig::currentLevel = 11;
    level->NextLevel();
    EXPECT_TRUE(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY).empty());
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 11);
    // Level 11 would need index 10, which two entries do not have. The array is neither extended
    // nor written.
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, {0, 0});
    level->NextLevel();
    EXPECT_EQ(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY), (std::vector<int>{0, 0}));
}

TEST_F(LevelTest, WinningTheLastLevelKeepsProgressAndShowsNoPanel) {
    // The last of the 20 levels: its stars go to index 19, but progress stays at 19 and the state
    // stays PLAY.
    GameConfig::currentLevel = 20;
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, std::vector<int>(20, 0));
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 19);
    gm->SetNumberStar(3);
    // Must exist before the call whose log line it is to catch.
    engine::LogCapture log;
    level->NextLevel();
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 19);
    EXPECT_EQ(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY)[19], 3);
    EXPECT_EQ(gm->gameState(), GameState::PLAY);
    EXPECT_TRUE(log.Contains("FinishJob MenuGameClick"));
}
