/*
 * Pins the text form of a replay and the handling of command line options. The replay tests
 * compare the written text exactly, parse it back, and feed in broken texts that must fail with a
 * telling message. The last test treats ParseArgs the same way: it fills an AppOptions, or returns
 * false and explains itself in the error string.
 */
#include "platform/app/replay.h"

#include <gtest/gtest.h>

#include "platform/app/app.h"

using namespace engine;

TEST(Replay, SerializesRunLengthsAndParsesBack) {
    Replay r;
    r.scene = "Level1";
    // Equal neighbours become one line of decimal count and two-digit hex value: 0, 0, 0 gives "3
    // 00" and 0x12 gives "1 12". The last 0 starts a run of its own, and the header counts 7
    // frames, not 4 runs.
    r.frames = {0, 0, 0, 2, 2, 0x12, 0};
    r.hash = "00ff";
    std::string text = r.Serialize();
    EXPECT_EQ(text, "GLOMPER-REPLAY 1\nscene Level1\nframes 7\n3 00\n2 02\n1 12\n1 00\nhash 00ff\n");
    Replay back;
    std::string err;
    ASSERT_TRUE(Replay::Parse(text, back, err)) << err;
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_EQ(back.scene, "Level1");
    EXPECT_EQ(back.hash, "00ff");
}

TEST(Replay, KeepsTheRunsSeedAndReadsOldFilesWithoutOne) {
    Replay r;
    r.scene = "Main";
    // Above 2147483647, so the seed would not survive a trip through a signed 32-bit integer.
    r.seed = 4000000000u;
    r.frames = {1};
    r.hash = "ab";
    const std::string text = r.Serialize();
    EXPECT_EQ(text, "GLOMPER-REPLAY 2\nscene Main\nseed 4000000000\nframes 1\n1 01\nhash ab\n");
    Replay back;
    std::string err;
    ASSERT_TRUE(Replay::Parse(text, back, err)) << err;
    EXPECT_EQ(back.seed, 4000000000u);
    // A recording from before seeds: no seed, and written back it stays in the old format.
    ASSERT_TRUE(Replay::Parse("GLOMPER-REPLAY 1\nscene Level1\nframes 1\n1 00\nhash cd\n", back, err)) << err;
    // The variable still held 4000000000 from the parse before, so Parse has to clear a seed the
    // text does not give.
    EXPECT_FALSE(back.seed.has_value());
    // A search backwards from position 0 can match just at the start, so 0 means that the text
    // begins with this header.
    EXPECT_EQ(back.Serialize().rfind("GLOMPER-REPLAY 1\n", 0), 0u);
}

TEST(Replay, RejectsBrokenFiles) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "empty replay"},
        {"GLOMPER-REPLAY 3\nscene A\n", "unsupported replay version 3"},
        {"GLOMPER-REPLAY 2\nscene A\nseed -4\n1 00\n", "bad seed"},
        {"GLOMPER-REPLAY 2\nscene A\nseed 4294967296\n1 00\n", "bad seed"},
        {"hello\n", "not a replay file"},
        {"GLOMPER-REPLAY 1\nscene A\nframes 3\n2 00\n", "declares 3 frames but holds 2"},
        {"GLOMPER-REPLAY 1\nscene A\nx 00\n", "line 3"},
        {"GLOMPER-REPLAY 1\nscene A\n99999999999 00\n", "too many frames"},
        {"GLOMPER-REPLAY 1\n1 00\n", "no scene"},
    };
    for (auto& c : cases) {
        Replay r;
        std::string err;
        EXPECT_FALSE(Replay::Parse(c.text, r, err)) << c.text;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(CommandLine, KnownFlagsUnknownFlagsAndValues) {
    AppOptions o;
    std::string err;
    bool help = false;
    ASSERT_TRUE(ParseArgs({"--headless", "--scene", "Level2", "--frames", "30", "--dump-state", "s.json"}, o,
                          err, help));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Level2");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.dumpState, "s.json");
    // Reused by the failing calls below, which look at the return value and the message, not at
    // the options.
    AppOptions bad;
    EXPECT_FALSE(ParseArgs({"--bogus"}, bad, err, help));
    EXPECT_NE(err.find("unknown option '--bogus'"), std::string::npos);
    EXPECT_FALSE(ParseArgs({"--frames", "ten"}, bad, err, help));
    EXPECT_FALSE(ParseArgs({"--scene"}, bad, err, help));
    EXPECT_NE(err.find("needs a value"), std::string::npos);
    // Digits followed by other characters are refused, not read as 12.
    EXPECT_FALSE(ParseArgs({"--seed", "12x"}, bad, err, help));
    EXPECT_NE(err.find("--seed needs a whole number"), std::string::npos);
    AppOptions seeded;
    ASSERT_TRUE(ParseArgs({"--seed", "4294967295"}, seeded, err, help)) << err;
    EXPECT_EQ(seeded.seed, 4294967295u);
    EXPECT_TRUE(seeded.seedFixed);
    // Asking for help counts as success, and the caller learns of it through the flag.
    EXPECT_TRUE(ParseArgs({"--help"}, bad, err, help));
    EXPECT_TRUE(help);
    EXPECT_NE(HelpText().find("--replay"), std::string::npos);
}
