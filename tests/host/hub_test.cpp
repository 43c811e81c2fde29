/*
 * Checks the hub's own rules, apart from the desktop host: when replies are delivered, in what
 * order, what replacing a host does to them, and what the transcript records. A small echo host
 * turns each message into a reply with a known delay, so the expected frames can be worked out by
 * hand. The last test covers RemoteValues, which needs no hub.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "host_fixture.h"
#include "platform/host/remote_values.h"
#include "platform/log/log.h"

namespace {

// Answers every message with an echo after `delay` frames; counts the calls.
class EchoHost : public engine::Host {
  public:
    explicit EchoHost(std::uint64_t delay) : delay_(delay) {}
    const char* Name() const override { return "echo"; }
    void SendDataFromVelmo(const std::string& m) override {
        // The reply is only queued here; the hub hands it over in a later BeginFrame, even when
        // the delay is zero.
        hub_->PostReply("Obj", "setTextFromNative", m, delay_);
    }
    void CallActivity(const std::string& m) override { calls.push_back(m); }
    std::optional<std::string> RemoteConfigGetString(const std::string& k) override {
        // One key without a value, so tests can tell a missing result from a string.
        if (k == "none") return std::nullopt;
        return "v:" + k;
    }
    bool MoveTaskToBack(bool) override { return true; }
    std::vector<std::string> calls;

  private:
    std::uint64_t delay_;
};

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return lines;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, f)) {
        std::string l(buf);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        lines.push_back(l);
    }
    std::fclose(f);
    return lines;
}

}  // namespace

TEST_F(HostTest, RepliesWaitForTheNextFrameEvenWithoutDelay) {
    hub().Install(std::make_unique<EchoHost>(0));
    RunFrames(1, 1);
    // Both messages are sent during frame 1 with no delay and arrive in frame 2, in the order they
    // were sent.
    hub().SendDataFromVelmo("a");
    hub().SendDataFromVelmo("b");
    EXPECT_TRUE(delivered.empty());
    RunFrames(2, 2);
    ASSERT_EQ(Arguments(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(delivered[0].frame, 2u);
    EXPECT_EQ(delivered[0].object, "Obj");
    EXPECT_EQ(delivered[0].method, "setTextFromNative");
}

TEST_F(HostTest, RepliesComeInDueOrderAndOnesPostedDuringDeliveryWait) {
    hub().Install(std::make_unique<EchoHost>(1));
    // Posted in the opposite order to their due frames, so the order of delivery must come from
    // the frame. Frame 0 has already gone by, and that reply arrives in the first frame run.
    hub().PostReplyAt("Obj", "m", "late", 5);
    hub().PostReplyAt("Obj", "m", "early", 3);
    hub().PostReplyAt("Obj", "m", "past", 0);
    hub().SetDeliverer([this](const std::string& o, const std::string& m, const std::string& a) {
        delivered.push_back({hub().Frame(), o, m, a});
        // Posts a reply while the hub is delivering frame 3. With the echo delay of 1 it is due in
        // frame 4, between "early" at 3 and "late" at 5.
        if (a == "early") hub().SendDataFromVelmo("answer");  // the game replies from a handler
        return true;
    });
    RunFrames(1, 5);
    ASSERT_EQ(Arguments(), (std::vector<std::string>{"past", "early", "answer", "late"}));
    EXPECT_EQ(delivered[1].frame, 3u);
    EXPECT_EQ(delivered[2].frame, 4u);
}

TEST_F(HostTest, InstallingAnotherHostDropsPendingReplies) {
    hub().Install(std::make_unique<EchoHost>(3));
    hub().SendDataFromVelmo("x");
    EXPECT_EQ(hub().PendingReplies(), 1u);
    hub().Install(nullptr);
    // Runs past frame 3, where the dropped reply would have been due.
    RunFrames(1, 5);
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(hub().RemoteConfigGetString("level_1").has_value());  // the silent host
}

TEST_F(HostTest, TranscriptRecordsEveryCrossingWithFrames) {
    auto path = (std::filesystem::temp_directory_path() /
                 ("glomper_host_transcript_" + std::to_string(::getpid()) + ".jsonl"))
                    .string();
    ASSERT_TRUE(hub().OpenTranscript(path));
    hub().Install(std::make_unique<EchoHost>(2));
    // Takes the place of the fixture's recorder and reports failure for one argument, which is how
    // a reply without a receiver looks to the hub.
    hub().SetDeliverer(
        [](const std::string&, const std::string&, const std::string& a) { return a != "lost"; });
    RunFrames(7, 7);
    hub().SendDataFromVelmo(R"({"key":"LOAD_ADS"})");
    hub().CallActivity("RateGame");
    hub().RemoteConfigGetString("level_1");
    hub().RemoteConfigGetString("none");
    hub().MoveTaskToBack(true);
    // Posted after the echo but due sooner: this one arrives in frame 8, while the echo, sent in
    // frame 7 with a delay of 2, arrives in frame 9. The transcript lists them by arrival.
    hub().PostReply("Gone", "setTextFromNative", "lost");
    // Must exist before the frames run, since the missing receiver is only noticed on delivery.
    engine::LogCapture log;
    RunFrames(8, 9);
    hub().OpenTranscript("");
    EXPECT_TRUE(log.Contains("no receiver for Gone.setTextFromNative"));
    EXPECT_EQ(
        ReadLines(path),
        (std::vector<std::string>{
            R"({"frame":7,"dir":"out","message":"{\"key\":\"LOAD_ADS\"}"})",
            R"({"frame":7,"dir":"call","method":"RateGame"})",
            R"({"frame":7,"dir":"call","method":"remoteConfigGetString","argument":"level_1","result":"v:level_1"})",
            R"({"frame":7,"dir":"call","method":"remoteConfigGetString","argument":"none","result":null})",
            R"({"frame":7,"dir":"call","method":"moveTaskToBack","argument":true,"result":true})",
            R"({"frame":8,"dir":"in","object":"Gone","method":"setTextFromNative","argument":"lost","delivered":false})",
            R"({"frame":9,"dir":"in","object":"Obj","method":"setTextFromNative","argument":"{\"key\":\"LOAD_ADS\"}","delivered":true})",
        }));
    std::filesystem::remove(path);
}

TEST(RemoteValues, ServesStringsAsIsAndObjectsAsCompactText) {
    engine::RemoteValues v;
    std::string error;
    // The bare key level_2 spoils the whole text, although level_1 before it is well formed.
    ASSERT_TRUE(v.LoadText("{'level_1': \"{'show_banner':true}\", level_2: 1}", &error) == false);
    ASSERT_TRUE(v.LoadText(
        "{'level_1': \"{'show_banner':true}\", 'level_2': {'show_banner': false, 'in_level': {}}}", &error))
        << error;
    EXPECT_EQ(v.Get("level_1"), "{'show_banner':true}");
    EXPECT_EQ(v.Get("level_2"), R"({"show_banner":false,"in_level":{}})");
    EXPECT_FALSE(v.Get("level_3").has_value());
    EXPECT_FALSE(v.LoadText("[1]", &error));
    // A missing file counts as success and empties the store, so the values loaded earlier are
    // gone, as the next check shows.
    EXPECT_TRUE(v.LoadFile("/nonexistent/remote_config.json", &error));  // missing: nothing served
    EXPECT_TRUE(v.all().empty());
}
