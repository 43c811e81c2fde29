/*
 * Drives the preferences store through its static interface against real files in a temporary
 * folder. The fixture points the store at a fresh prefs.json, and the tests call Unload to drop
 * what is in memory, so the next read has to come from disk. Between them they cover the round
 * trip of typed entries, files that cannot be used as a whole, single entries that cannot be used,
 * values refused on the way in, and a disk that stops taking writes. Log messages are checked
 * along with the results, so changing their wording can fail a test.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_document.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests apart, so no two
        // of them share a store file.
        dir_ = fs::temp_directory_path() / ("glomper-prefs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder of the same name, and its files would be counted by
        // the checks below.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / "prefs.json").string();
        Prefs::SetFile(file_);
    }
    void TearDown() override {
        // The store is static and outlives the fixture, so its path is changed before the folder
        // goes.
        Prefs::SetFile("");
        fs::remove_all(dir_);
    }
    // Puts bytes on disk behind the store's back. The unnamed stream closes at the end of its
    // statement, so the file is complete before Unload makes the next read load it.
    void WriteRaw(const std::string& text) {
        std::ofstream(file_, std::ios::binary) << text;
        Prefs::Unload();
    }
    // Finds files that were set aside by the mark in their names. The order is that of the
    // directory iterator, which is unspecified, so callers rely on the count or expect a single
    // file.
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
    // No temporary file may stay beside the store once its writes are done.
    EXPECT_FALSE(fs::exists(file_ + ".tmp"));
}

TEST_F(PrefsTest, CorruptStoresAreSetAsideNotLost) {
    // The brackets are never closed, so this is broken JSON as well, yet the expected message is
    // the one about depth.
    const std::string deep = "{\"entries\": {\"A\": " + std::string(100000, '[') + "}}";
    // The string value alone is kMaxBytes long, so the JSON around it takes the file over the
    // limit.
    const std::string huge =
        "{\"entries\": {\"A\": {\"string\": \"" + std::string(PrefsDocument::kMaxBytes, 'x') + "\"}}}";
    // The part before the NUL is a complete document with A = 5. A reader that stopped there would
    // return 5 instead of the default 42.
    const std::string nul = std::string("{\"entries\": {\"A\": {\"int\": 5}}}") + '\0' + "trailing garbage";
    const struct {
        std::string text;
        const char* why;
    } bad[] = {{"", "not valid JSON"},
               {"{\"entries\": {\"A\": {\"int\": 1}", "not valid JSON"},
               {"\x01\x02garbage", "not valid JSON"},
               {"[1, 2, 3]", "not a preferences document"},
               {deep, "nested deeper than 8 levels"},
               {huge, "too large"},
               {nul, "NUL byte"}};
    for (const auto& [text, why] : bad) {
        // Clears what the case before set aside, so that the count of exactly one belongs to this
        // case.
        for (auto& p : Aside()) fs::remove(p);
        WriteRaw(text);
        // The capture has to exist before the first Get, because that call loads the file and logs
        // the complaint.
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("A", 42), 42) << why;
        EXPECT_TRUE(log.Contains("Preferences file")) << why;
        EXPECT_TRUE(log.Contains(why)) << why;
        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u) << why;
        std::ifstream in(aside[0], std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        // Comparing inside EXPECT_TRUE keeps a failure from printing the huge texts.
        EXPECT_TRUE(kept == text) << why << ": the unreadable file is kept byte for byte";
        EXPECT_TRUE(Prefs::SetInt("A", 1));  // the store works again
        Prefs::Unload();
        EXPECT_EQ(Prefs::GetInt("A"), 1);
    }
}

TEST_F(PrefsTest, AnOddEntryReadsAsItsDefaultAndCostsNoOtherEntry) {
    // 4294967299 is 2^32 + 3, so its low 32 bits alone would read as 3. -2147483649 is one below
    // the smallest 32-bit integer, and 18446744073709551615 is the largest unsigned 64-bit one.
    const struct {
        const char* entry;
        const char* why;
    } odd[] = {
        {R"({"float": 1e300})", "beyond the range of a float"},  // once loaded as infinity, saved as null
        {R"({"float": null})", "not a number"},                  // what such a save left behind
        {R"({"int": 4294967299})", "beyond 32 bits"},            // once loaded as 3
        {R"({"int": -2147483649})", "beyond 32 bits"},
        {R"({"int": 18446744073709551615})", "beyond 32 bits"},
        {R"({"int": 2.5})", "not a whole number"},
        {R"(5)", "not an"},
        {R"({"int": 1, "float": 2})", "not an"},
        {R"({"bool": true})", "unknown entry type 'bool'"},
    };
    for (const auto& [entry, why] : odd) {
        // Removes the store and the copies made for the case before, since a leftover copy would
        // satisfy the search for one below.
        for (auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        WriteRaw(std::string(R"({"entries": {"A": )") + entry +
                 R"(, "B": {"int": 7}, "C": {"string": "s"}}})");
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("A", -1), -1) << entry;
        EXPECT_FLOAT_EQ(Prefs::GetFloat("A", 0.5f), 0.5f) << entry;
        EXPECT_EQ(Prefs::GetInt("B"), 7) << entry << ": the other entries load";
        EXPECT_EQ(Prefs::GetString("C"), "s") << entry;
        EXPECT_TRUE(log.Contains("entry 'A'")) << entry;
        EXPECT_TRUE(log.Contains(why)) << entry;
        EXPECT_TRUE(Aside().empty()) << entry << ": the file is not set aside";
        // A file with one odd entry is still usable, so it is copied under a different mark
        // instead of being set aside.
        bool copied = false;
        for (auto& e : fs::directory_iterator(dir_))
            copied |= e.path().filename().string().find(".before-repair-") != std::string::npos;
        EXPECT_TRUE(copied) << entry << ": the file as it was is kept";
        // The next save leaves the odd entry out, and the file reads cleanly from then on.
        EXPECT_TRUE(Prefs::SetInt("D", 1));
        Prefs::Unload();
        // A second capture, so that the check looks at what this load logs and not at the first
        // load's complaint.
        LogCapture again;
        EXPECT_EQ(Prefs::GetInt("B"), 7);
        EXPECT_FALSE(again.Contains("entry 'A'")) << entry;
    }
}

TEST_F(PrefsTest, ValuesThatCouldNotBeReadBackAreRefused) {
    ASSERT_TRUE(Prefs::SetFloat("volume", 0.5f));
    ASSERT_TRUE(Prefs::SetString("text", "ok"));
    LogCapture log;
    EXPECT_FALSE(Prefs::SetFloat("volume", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(Prefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN()));
    // The bytes 0xff and 0xfe cannot occur in UTF-8. In the next check 0xc3 opens a two-byte
    // character that has no second byte, and there it is the key that is refused.
    EXPECT_FALSE(Prefs::SetString("text", "\xff\xfe not UTF-8"));
    EXPECT_FALSE(Prefs::SetInt("\xc3", 1));
    // Larger than the store may hold: refused whole, the previous value stays.
    EXPECT_FALSE(Prefs::SetString("text", std::string(PrefsDocument::kMaxBytes, 'x')));
    EXPECT_TRUE(log.Contains("more than the"));
    // Reading from disk again shows that the refused values did not replace the stored ones.
    Prefs::Unload();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("text"), "ok");
    EXPECT_TRUE(Aside().empty());
}

TEST_F(PrefsTest, AFailedWriteIsReportedAndTriedAgain) {
    EXPECT_TRUE(Prefs::SetInt("K", 1));
    // A store whose folder is a plain file cannot be written.
    std::string blocker = (dir_ / "blocker").string();
    std::ofstream(blocker) << "x";
    Prefs::SetFile(blocker + "/prefs.json");
    LogCapture log;
    Prefs::SetInt("K", 2);  // handed to the writer; the disk's answer comes later
    // Flush waits for the pending write and returns its outcome, which SetInt could not know yet.
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_TRUE(log.Contains("cannot write"));
    // False has another meaning here than for a refused value: "v" is kept and reaches the disk
    // later, as the end of this test shows.
    EXPECT_FALSE(Prefs::SetString("S", "v")) << "the next change reports the failing disk";
    EXPECT_EQ(Prefs::GetInt("K"), 2) << "the value stays in memory to be written again";
    // Once the disk works again the next write carries every change.
    fs::remove(blocker);
    fs::create_directories(blocker);
    Prefs::SetInt("L", 3);
    EXPECT_TRUE(Prefs::Flush());
    Prefs::Unload();
    // The first file got K = 1, so a 2 read from this one must come from the repeated write.
    EXPECT_EQ(Prefs::GetInt("K"), 2);
    EXPECT_EQ(Prefs::GetString("S"), "v");
    EXPECT_EQ(Prefs::GetInt("L"), 3);
}
