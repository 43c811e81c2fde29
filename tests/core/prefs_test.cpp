/*
 * Drives the static Prefs store against a real file in a temporary folder made for one test. The
 * fixture points the store at that file, and Prefs::Unload makes the next access read from disk
 * again. That lets a single process play out a restart, a damaged file and a failed write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates parallel runs, and the test name separates tests within one
        // run.
        dir_ = fs::temp_directory_path() / ("glomper-prefs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / "prefs.json").string();
        Prefs::SetFile(file_);
    }
    void TearDown() override {
        Prefs::SetFile("");
        fs::remove_all(dir_);
    }
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // Unload makes the next access read the new text.
    void WriteRaw(const std::string& text) {
        std::ofstream(file_, std::ios::binary) << text;
        Prefs::Unload();
    }
    std::vector<fs::path> Aside() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    fs::path dir_;
    std::string file_;
};
}  // namespace

TEST_F(PrefsTest, EntriesSurviveARestartWithTheirTypes) {
    EXPECT_TRUE(Prefs::SetInt("BREAKED_LEVEL_KEY", 7));
    EXPECT_TRUE(Prefs::SetFloat("volume", 0.25f));
    EXPECT_TRUE(Prefs::SetString("ARRAY_STAR_LEVEL_KEY", "AQAAAAA="));
    Prefs::Unload();  // as if the program started again
    EXPECT_EQ(Prefs::GetInt("BREAKED_LEVEL_KEY", -1), 7);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("ARRAY_STAR_LEVEL_KEY"), "AQAAAAA=");
    EXPECT_EQ(Prefs::GetInt("ARRAY_STAR_LEVEL_KEY", 5), 5) << "a string entry is not an integer";
    EXPECT_FALSE(Prefs::HasKey("missing"));
    EXPECT_TRUE(Prefs::DeleteKey("volume"));
    Prefs::Unload();
    EXPECT_FALSE(Prefs::HasKey("volume"));
    // Nothing named like a half-finished write may remain beside the store once the writes have
    // succeeded.
    EXPECT_FALSE(fs::exists(file_ + ".tmp"));
}

TEST_F(PrefsTest, CorruptStoresAreSetAsideNotLost) {
    // The first three do not parse as JSON: no text at all, a cut-off object and stray bytes. The
    // other two parse but have the wrong shape: entry A is a bare number, and the top level is an
    // array.
    const char* bad[] = {"", "{\"entries\": {\"A\": {\"int\": 1}", "\x01\x02garbage", "{\"entries\": {\"A\": 5}}",
                         "[1, 2, 3]"};
    for (const char* text : bad) {
        // Leftovers of the previous round are removed, so the count of one below speaks for this
        // text alone.
        for (auto& p : Aside()) fs::remove(p);
        WriteRaw(text);
        LogCapture log;
        // The first read triggers the load. It fails, so the caller's default of 42 comes back.
        EXPECT_EQ(Prefs::GetInt("A", 42), 42) << text;
        EXPECT_TRUE(log.Contains("Preferences file")) << text;
        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u) << text;
        std::ifstream in(aside[0], std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, text) << "the unreadable file is kept byte for byte";
        EXPECT_TRUE(Prefs::SetInt("A", 1));  // the store works again
        Prefs::Unload();
        EXPECT_EQ(Prefs::GetInt("A"), 1);
    }
}

TEST_F(PrefsTest, FailedWriteIsReportedAndChangesNothing) {
    EXPECT_TRUE(Prefs::SetInt("K", 1));
    // A store whose folder is a plain file cannot be written.
    std::string blocker = (dir_ / "blocker").string();
    std::ofstream(blocker) << "x";
    Prefs::SetFile(blocker + "/prefs.json");
    LogCapture log;
    EXPECT_FALSE(Prefs::SetInt("K", 2));
    // K = 1 lives in the first file and SetFile has switched stores, so a K found here could only
    // be the refused 2.
    EXPECT_FALSE(Prefs::HasKey("K")) << "memory agrees with the disk after a failed write";
    EXPECT_FALSE(Prefs::SetString("S", "v"));
    EXPECT_TRUE(log.Contains("cannot write"));
}
