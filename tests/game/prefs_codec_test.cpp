/*
 * Checks how integer arrays and booleans are turned into preference entries and read back. An
 * array becomes a tag byte of 1 followed by four bytes per number, stored as Base64 text, while a
 * boolean is a plain integer entry. Unreadable arrays come back empty with one log line, and
 * missing ones come back empty in silence. The last test covers the fixed level tables, text
 * templates and scene names.
 */
#include "game/core/prefs_codec.h"

#include "game/core/game_config.h"
#include "game_fixture.h"
#include "platform/log/log.h"

using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

TEST_F(GameTest, TwentyZerosAreStoredAsBase64OfTheTagAndEightyZeroBytes) {
    ASSERT_TRUE(PrefsCodec::SetIntArray("ARRAY_STAR_LEVEL_KEY", std::vector<int>(20, 0)));
    std::string stored = engine::Prefs::GetString("ARRAY_STAR_LEVEL_KEY");
    auto bytes = PrefsCodec::Base64Decode(stored);
    ASSERT_TRUE(bytes);
    // One tag byte plus 20 numbers of 4 bytes each.
    ASSERT_EQ(bytes->size(), 81u);
    EXPECT_EQ((*bytes)[0], 1);
    for (std::size_t i = 1; i < 81; ++i) EXPECT_EQ((*bytes)[i], 0);
    // 27 groups of three bytes give 108 characters. The tag byte 1 accounts for the leading AQ,
    // and the zero bytes for the other 106.
    EXPECT_EQ(stored, "AQ" + std::string(106, 'A'));  // 81 bytes: 27 full groups, no padding
    EXPECT_EQ(PrefsCodec::GetIntArray("ARRAY_STAR_LEVEL_KEY"), std::vector<int>(20, 0));
}

TEST_F(GameTest, IntArrayIsLittleEndianTwosComplementAndRoundTrips) {
    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int literal. It must come out as 0, 0, 0, 0x80, and -1 as four bytes of 255.
    std::vector<int> v{3, -1, 0x01020304, -2147483647 - 1};
    EXPECT_EQ(PrefsCodec::EncodeIntArray(v),
              (std::vector<std::uint8_t>{1, 3, 0, 0, 0, 255, 255, 255, 255, 4, 3, 2, 1, 0, 0, 0, 0x80}));
    ASSERT_TRUE(PrefsCodec::SetIntArray("k", v));
    engine::Prefs::Unload();  // read back from the file, as after a restart
    EXPECT_EQ(PrefsCodec::GetIntArray("k"), v);
    // The empty array is the single tag byte.
    ASSERT_TRUE(PrefsCodec::SetIntArray("e", {}));
    EXPECT_EQ(engine::Prefs::GetString("e"), "AQ==");
    EXPECT_TRUE(PrefsCodec::GetIntArray("e").empty());
}

TEST_F(GameTest, BadArrayEntriesReadAsEmptyWithTheirLogLines) {
    struct Case {
        std::string stored, log;
    };
    // Two different failures: text that does not decode, or whose bytes after the tag are not a
    // multiple of four, is reported as corrupt. A sound length with another tag is reported as the
    // wrong type.
    const Case cases[] = {
        {PrefsCodec::Base64Encode({1, 1, 2, 3, 4, 5}), "Corrupt preference file for bad"},  // 6 bytes
        {PrefsCodec::Base64Encode({2, 0, 0, 0, 0}), "bad is not a Int32 array"},
        {"not base64!", "Corrupt preference file for bad"},
        {"", "Corrupt preference file for bad"},
    };
    for (const auto& c : cases) {
        engine::Prefs::SetString("bad", c.stored);
        // Created anew for each case, so the comparison also proves that exactly one line was
        // logged.
        engine::LogCapture log;
        EXPECT_TRUE(PrefsCodec::GetIntArray("bad").empty()) << c.stored;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.log}) << c.stored;
    }
    engine::LogCapture log;
    EXPECT_TRUE(PrefsCodec::GetIntArray("absent").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameTest, BoolsAreIntegerEntriesAndOnlyOneReadsTrue) {
    EXPECT_TRUE(PrefsCodec::GetBool("ON_AUDIO_KEY", true));
    EXPECT_FALSE(PrefsCodec::GetBool("MAY_LIKE", false));
    ASSERT_TRUE(PrefsCodec::SetBool("MAY_LIKE", true));
    // The default of -5 could not be mistaken for a stored value, so this shows that an entry was
    // really written.
    EXPECT_EQ(engine::Prefs::GetInt("MAY_LIKE", -5), 1);
    ASSERT_TRUE(PrefsCodec::SetBool("ON_AUDIO_KEY", false));
    EXPECT_EQ(engine::Prefs::GetInt("ON_AUDIO_KEY", -5), 0);
    // The entry exists, so the default of true is not used, and 2 is not 1, so it reads false.
    engine::Prefs::SetInt("ON_AUDIO_KEY", 2);
    EXPECT_FALSE(PrefsCodec::GetBool("ON_AUDIO_KEY", true));
}

TEST(GameConfigTest, TablesTemplatesAndSceneNames) {
    EXPECT_EQ(GameConfig::LevelIdWithResource.size(), 20u);
    EXPECT_EQ(GameConfig::LevelIdWithResource.at(0),
              (std::vector<std::string>{"Background01Collection", "Level01Collection", "CommonCollection"}));
    EXPECT_EQ(GameConfig::LevelIdWithResource.at(1).front(), "KillerCollection");
    EXPECT_EQ(GameConfig::requiredStarToUnlock.at(17), 36);
    EXPECT_EQ(GameConfig::Format(GameConfig::FORMAT_TMP_DEATH, {"12"}), "DEATHS: 12");
    EXPECT_EQ(GameConfig::Format(GameConfig::FORMAT_TMP_NEED_STAR, {"3", "13"}),
              "Total your star is 3 .\n Need at least 13 star to open more level.");
    EXPECT_EQ(GameConfig::LevelSceneName(7), "Level7");
    EXPECT_EQ(GameConfig::LevelFromSceneName("Level12"), 12);
    // Only Level1 to Level20 are accepted, without leading zeros or trailing text. 0 is free to
    // mean no level because numbering starts at 1.
    for (const char* bad : {"Level0", "Level21", "Level01", "Main", "Level", "Level1x"})
        EXPECT_EQ(GameConfig::LevelFromSceneName(bad), 0) << bad;
}
