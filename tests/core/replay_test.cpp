/*
 * Checks the replay text format in both directions and the command line parser, all on plain
 * strings without a running engine. Serialize and Parse must undo each other, and a refused input
 * must return false with a message that names the reason. Error texts are matched in part, so
 * their wording may grow around the expected words.
 */
#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "platform/app/replay.h"

using namespace engine;

TEST(Replay, SerializesRunLengthsAndParsesBack) {
    Replay r;
    r.scene = "Level1";
    // Seven frames form four runs: 3 of 00, 2 of 02, 1 of 12 and 1 of 00. The last 0 starts a run
    // of its own because only neighbours are merged. Counts are decimal, inputs two hex digits, so
    // 0x12 is written as 12.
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

TEST(Replay, RejectsBrokenFiles) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "empty replay"},
        {"GLOMPER-REPLAY 2\nscene A\n", "unsupported replay version 2"},
        {"hello\n", "not a replay file"},
        {"GLOMPER-REPLAY 1\nscene A\nframes 3\n2 00\n", "declares 3 frames but holds 2"},
        {"GLOMPER-REPLAY 1\nscene A\nx 00\n", "line 3"},
        {"GLOMPER-REPLAY 1\nscene A\n99999999999 00\n", "too many frames"},
        {"GLOMPER-REPLAY 1\n1 00\n", "no scene"},
    };
    // The run count 99999999999 does not fit in 32 bits, so it has to be refused rather than
    // wrapped to a small number.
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
    ASSERT_TRUE(ParseArgs({"--headless", "--scene", "Level2", "--frames", "30", "--dump-state", "s.json"}, o, err, help));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Level2");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.dumpState, "s.json");
    AppOptions bad;
    EXPECT_FALSE(ParseArgs({"--bogus"}, bad, err, help));
    EXPECT_NE(err.find("unknown option '--bogus'"), std::string::npos);
    // A value that is not a number fails just as a missing one does.
    EXPECT_FALSE(ParseArgs({"--frames", "ten"}, bad, err, help));
    EXPECT_FALSE(ParseArgs({"--scene"}, bad, err, help));
    EXPECT_NE(err.find("needs a value"), std::string::npos);
    EXPECT_TRUE(ParseArgs({"--help"}, bad, err, help));
    EXPECT_TRUE(help);
    EXPECT_NE(HelpText().find("--replay"), std::string::npos);
}
