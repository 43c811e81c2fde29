/*
 * Drives a DesktopHost through the hub the way the game does, by sending JSON messages and
 * activity calls, and checks the replies, the visible card, banner or page, and the files in a
 * temporary data folder. Time moves only when a test calls Run, at sixty frames to the second, so
 * configured durations turn into exact frame counts. Replies are collected by the base fixture as
 * they are delivered, while state read from the host's view can change as soon as a message is
 * sent. A host must be installed before messages are sent, and installing another replaces it.
 */
#include "platform/host/desktop_host.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host_fixture.h"
#include "platform/json/json.h"

namespace fs = std::filesystem;

namespace {

// The arguments are pasted in without escaping, so keys and ids must not contain quotes or
// backslashes.
std::string Message(const std::string& key, const std::string& adId, int adType) {
    return R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":")" + key +
           R"(","value":{"adId":")" + adId + R"(","adType":)" + std::to_string(adType) + "}}";
}

// Tests compare whole strings, so member order and spacing count. `extra` lands inside the value
// object right after the state and has to bring its own leading comma, as in `,"data":1`. Success
// stays true even where the state reports a failed load; the state carries the outcome.
std::string AdReply(const std::string& key, const std::string& adId, int state,
                    const std::string& extra = "") {
    return R"({"key":")" + key + R"(","success":true,"value":{"adId":")" + adId + R"(","state":)" +
           std::to_string(state) + extra + "}}";
}

}  // namespace

class DesktopHostTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folders.
        // Removing the folder first clears leftovers from an earlier run that had the same id.
        dir = fs::temp_directory_path() / ("glomper_desktop_host_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The hub is reset while the folder handed to its host still exists; only then is the
        // folder deleted.
        HostTest::TearDown();
        fs::remove_all(dir);
    }
    // The pointer is taken before the move, because the hub owns the host afterwards. It is good
    // only while that host stays installed, so tests that install again must use the new pointer.
    engine::DesktopHost* Install(engine::DesktopHostSettings s, bool automated = true,
                                 std::string remote = "") {
        auto host = std::make_unique<engine::DesktopHost>(
            engine::DesktopHostOptions{dir.string(), std::move(remote), automated}, s);
        auto* raw = host.get();
        hub().Install(std::move(host));
        return raw;
    }
    // Settings that leave nothing to chance: each load finds an ad, and equal latency bounds fix
    // the wait. At 60 frames a second the rewarded countdown is 120 frames, the interstitial one
    // 60, and the automatic close follows 30 frames later.
    static engine::DesktopHostSettings Certain() {
        engine::DesktopHostSettings s;
        s.fillRate = 1;
        s.failureRate = 0;
        s.latencyMin = s.latencyMax = 0.5;  // 30 frames
        s.rewardedSeconds = 2;
        s.interstitialSeconds = 1;
        s.autoCloseDelay = 0.5;
        return s;
    }
    // The stream is a temporary, so the file is flushed and closed before the function returns and
    // a fetch sent next reads the full text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
    // Carries on across Run calls so the hub sees frame numbers that only go up. The first frame
    // run is 1; anything sent before it happens at frame 0.
    std::uint64_t frame = 0;
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) hub().BeginFrame(++frame, 1.0 / 60.0);
    }
};

TEST_F(DesktopHostTest, RewardedAdLoadsPlaysRewardsAndCloses) {
    auto* host = Install(Certain());
    hub().SendDataFromVelmo(Message("LOAD_ADS", "rw", 1));
    // One frame short of the 30-frame latency, which pins the reply to frame 30 exactly.
    Run(29);
    EXPECT_TRUE(delivered.empty());
    Run(1);
    ASSERT_EQ(Arguments(), (std::vector<std::string>{AdReply("LOAD_ADS", "rw", 1)}));
    delivered.clear();

    hub().SendDataFromVelmo(Message("SHOW_ADS", "rw", 1));
    Run(1);
    EXPECT_EQ(Arguments(), (std::vector<std::string>{AdReply("SHOW_ADS", "rw", 100)}));
    ASSERT_TRUE(host->view().card);
    EXPECT_EQ(host->view().card->adType, 1);
    EXPECT_FALSE(host->UnitReady("rw"));  // single use
    // The frame already run for the shown reply counts towards the countdown: 1 + 119 = 120
    // frames, or two seconds, and the reward (103) is due on the last of them.
    Run(119);                             // two seconds of countdown
    EXPECT_EQ(Arguments().back(), AdReply("SHOW_ADS", "rw", 103, R"(,"data":1)"));
    Run(30);  // closes itself without a window
    EXPECT_EQ(Arguments().back(), AdReply("SHOW_ADS", "rw", 102));
    EXPECT_FALSE(host->view().card);
    // The load reply was cleared above, so these are shown (100), reward (103) and closed (102),
    // in that order.
    EXPECT_EQ(delivered.size(), 3u);

    // A consumed unit cannot be shown again until it is reloaded.
    hub().SendDataFromVelmo(Message("SHOW_ADS", "rw", 1));
    Run(1);
    EXPECT_EQ(Arguments().back(), AdReply("SHOW_ADS", "rw", 101, R"(,"message":"No ad ready")"));
}

TEST_F(DesktopHostTest, ClosingARewardedAdEarlyForfeitsTheReward) {
    auto s = Certain();
    // Without automation the card stays until CloseCard is called, so the test decides when it
    // ends.
    auto* host = Install(s, /*automated=*/false);
    hub().SendDataFromVelmo(Message("LOAD_ADS", "rw", 1));
    Run(30);
    hub().SendDataFromVelmo(Message("SHOW_ADS", "rw", 1));
    Run(10);
    host->CloseCard();
    // Far longer than the 110 countdown frames that were left, so a reward still pending after the
    // close would show up in the list below.
    Run(200);
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{AdReply("LOAD_ADS", "rw", 1), AdReply("SHOW_ADS", "rw", 100),
                                        AdReply("SHOW_ADS", "rw", 102)}));
}

TEST_F(DesktopHostTest, InterstitialClosesOnlyAfterItsCountdownAndWaitsForThePlayer) {
    auto* host = Install(Certain(), /*automated=*/false);
    hub().SendDataFromVelmo(Message("LOAD_ADS", "in", 2));
    Run(30);
    hub().SendDataFromVelmo(Message("SHOW_ADS", "in", 2));
    // Half of the 60-frame countdown. Unlike a rewarded card, which may be closed early at the
    // price of its reward, an interstitial ignores CloseCard until its time is up.
    Run(30);
    host->CloseCard();  // countdown still running
    ASSERT_TRUE(host->view().card);
    EXPECT_FALSE(host->view().card->Closable());
    Run(300);  // with a window nothing closes by itself
    ASSERT_TRUE(host->view().card);
    EXPECT_TRUE(host->view().card->Closable());
    host->CloseCard();
    Run(1);
    EXPECT_EQ(Arguments().back(), AdReply("SHOW_ADS", "in", 102));
    // Load, shown and closed; a fourth entry would be a reward.
    EXPECT_EQ(delivered.size(), 3u);  // no reward for an interstitial
}

TEST_F(DesktopHostTest, BannerShowsAndHidesWithoutReloading) {
    auto* host = Install(Certain());
    hub().SendDataFromVelmo(Message("LOAD_ADS", "bn", 0));
    Run(30);
    EXPECT_FALSE(host->view().bannerVisible);
    // No frames run inside the loop, so the banner has to change while the message is being
    // handled. The second pass proves that hiding leaves the unit loaded, whereas a rewarded unit
    // is used up by its first showing.
    for (int i = 0; i < 2; ++i) {
        hub().SendDataFromVelmo(Message("SHOW_ADS", "bn", 0));
        EXPECT_TRUE(host->view().bannerVisible);
        hub().SendDataFromVelmo(Message("HIDE_ADS", "bn", 0));
        EXPECT_FALSE(host->view().bannerVisible);
    }
    EXPECT_TRUE(host->UnitReady("bn"));
}

TEST_F(DesktopHostTest, LoadsFailOrFindNoFillAsConfigured) {
    struct Case {
        double fill, failure;
        int state;
        const char* message;
    } cases[] = {{1, 1, 0, "Network error (simulated)"}, {0, 0, 3, "No fill (simulated)"}};
    // The frame counter is not reset between cases. The second host is asked at frame 30 and
    // answers by frame 60, as latency counts from the request.
    for (const Case& c : cases) {
        delivered.clear();
        auto s = Certain();
        s.fillRate = c.fill;
        s.failureRate = c.failure;
        auto* host = Install(s);
        hub().SendDataFromVelmo(Message("LOAD_ADS", "x", 2));
        Run(30);
        EXPECT_EQ(Arguments(),
                  (std::vector<std::string>{
                      AdReply("LOAD_ADS", "x", c.state, std::string(R"(,"message":")") + c.message + "\"")}));
        EXPECT_FALSE(host->UnitReady("x"));
    }
}

TEST_F(DesktopHostTest, SettingsFileFillsGapsWithDefaultsAndWarns) {
    std::vector<std::string> warnings;
    // The text mixes one out-of-range value, a failure rate of 7, with latency bounds given in
    // reverse. The rate falls back to its default with a warning, while the bounds 2 and 1 are
    // swapped to 1 and 2 without one, hence a single warning below. Single quotes and the trailing
    // comment are accepted.
    auto s = engine::DesktopHostSettings::FromText(
        "{'ads': {'fill_rate': 0.5, 'failure_rate': 7, 'latency_min': 2, 'latency_max': 1, 'auto_close': "
        "false},"
        " 'seed': 9} // tuned by hand",
        &warnings);
    EXPECT_EQ(s.fillRate, 0.5);
    EXPECT_EQ(s.failureRate, engine::DesktopHostSettings{}.failureRate);
    EXPECT_EQ(s.latencyMin, 1);
    EXPECT_EQ(s.latencyMax, 2);
    EXPECT_EQ(s.autoClose, false);
    EXPECT_EQ(s.seed, 9u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("failure_rate"), std::string::npos);

    warnings.clear();
    engine::DesktopHostSettings::FromText("{broken", &warnings);
    EXPECT_EQ(warnings.size(), 1u);
    warnings.clear();
    // A missing settings file is a normal case and stays silent, while unreadable text, as just
    // above, earns one warning.
    engine::DesktopHostSettings::FromFile((dir / "absent.json").string(), &warnings);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLines) {
    Install(Certain());
    hub().SendDataFromVelmo(
        R"({"receivedObject":"F","receivedFunc":"setTextFromNative","key":"LOG_EVENT","value":{"eventName":"app_open","parameters":{}}})");
    // Moves the clock between the two messages, so the first line must carry frame 0 and the
    // second frame 3.
    Run(3);
    hub().SendDataFromVelmo(
        R"({"receivedObject":"F","receivedFunc":"setTextFromNative","key":"LOG_USER_PROPS","value":{"nameProp":"user_feature_1","valueProp":"skip"}})");
    // The file is read while the host is still installed, so each line has to reach the disk
    // without waiting for the host to go away.
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    std::vector<engine::json::Json> lines;
    while (std::getline(in, line)) lines.push_back(*engine::json::ReadLenient(line).value);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["frame"], 0);
    EXPECT_EQ(lines[0]["event"], "app_open");
    EXPECT_EQ(lines[0]["parameters"], engine::json::Json::object());
    EXPECT_EQ(lines[1]["frame"], 3);
    EXPECT_EQ(lines[1]["user_property"], "user_feature_1");
    EXPECT_EQ(lines[1]["value"], "skip");
    EXPECT_TRUE(delivered.empty());  // analytics are not answered
}

TEST_F(DesktopHostTest, FetchActivatesTheRemoteFileAtEachFetch) {
    const std::string fetch =
        R"({"receivedObject":"F","receivedFunc":"setTextFromNative","key":"FETCH_ACTIVE"})";
    Install(Certain());
    EXPECT_FALSE(hub().RemoteConfigGetString("level_1"));
    hub().SendDataFromVelmo(fetch);  // no file yet: an empty, successful activation
    Run(30);
    EXPECT_EQ(Arguments().back(), R"({"key":"FETCH_ACTIVE","success":true})");
    EXPECT_FALSE(hub().RemoteConfigGetString("level_1"));

    Write("remote_config.json", "{'level_1': {'show_banner': true}, 'level_2': \"{'show_banner':false}\"}");
    hub().SendDataFromVelmo(fetch);
    EXPECT_FALSE(hub().RemoteConfigGetString("level_1"));  // not before the activation
    Run(30);
    // An object in the file is served as compact JSON text, while a string, as in level_2, comes
    // back untouched with its single quotes.
    EXPECT_EQ(hub().RemoteConfigGetString("level_1"), R"({"show_banner":true})");
    EXPECT_EQ(hub().RemoteConfigGetString("level_2"), "{'show_banner':false}");

    Write("remote_config.json", "{'level_1': ");  // a broken file keeps what was active
    hub().SendDataFromVelmo(fetch);
    Run(30);
    EXPECT_EQ(Arguments().back(), R"({"key":"FETCH_ACTIVE","success":false})");
    EXPECT_EQ(hub().RemoteConfigGetString("level_1"), R"({"show_banner":true})");

    Write("other.json", "{'level_9': 'x'}");  // --remote-config wins over the data folder
    // The data folder still holds the broken remote_config.json, so this fetch can only yield
    // level_9 by reading the file named in the options.
    Install(Certain(), true, (dir / "other.json").string());
    hub().SendDataFromVelmo(fetch);
    Run(30);
    EXPECT_EQ(hub().RemoteConfigGetString("level_9"), "x");
}

TEST_F(DesktopHostTest, ActivityCallsQuitMinimiseAndShowPages) {
    int quits = 0, minimised = 0;
    hub().SetEnvironment({dir.string(), [&] { ++quits; }, [&] { ++minimised; }, nullptr});
    auto s = Certain();
    s.overlaySeconds = 1;
    auto* host = Install(s);
    hub().CallActivity("ExitGame");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(hub().MoveTaskToBack(true));
    EXPECT_EQ(minimised, 1);
    hub().CallActivity("PrivacyGame");
    ASSERT_TRUE(host->view().overlay);
    EXPECT_EQ(host->view().overlay->title, "Privacy");
    // One frame more than the 60 that an overlay of one second lasts.
    Run(61);
    EXPECT_FALSE(host->view().overlay);
    hub().CallActivity("BannerShow");
    EXPECT_TRUE(host->view().bannerVisible);
}

TEST_F(DesktopHostTest, MalformedMessagesAreIgnored) {
    Install(Certain());
    for (const char* m :
         {"", "{", "[]", R"({"key":"LOAD_ADS"})", R"({"receivedObject":1,"receivedFunc":"f","key":"k"})"})
        hub().SendDataFromVelmo(m);
    // This message is well formed but asks for ad type 9, so it gets an error reply where the ones
    // above get none. The single entry expected below covers both rules.
    hub().SendDataFromVelmo(
        R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"LOAD_ADS","value":{"adId":"x","adType":9}})");
    Run(60);
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{AdReply("LOAD_ADS", "x", 0, R"(,"message":"Invalid ad request")")}));
}

TEST_F(DesktopHostTest, ACardCoversTheGameAndTakesItsInput) {
    std::vector<bool> pauses;
    hub().SetEnvironment({dir.string(), nullptr, nullptr, [&](bool p) { pauses.push_back(p); }});
    auto* host = Install(Certain(), /*automated=*/false);
    EXPECT_FALSE(host->Click(0.5f, 0.5f, 1.5f));  // nothing covers the game
    hub().SendDataFromVelmo(Message("LOAD_ADS", "rw", 1));
    Run(30);
    hub().SendDataFromVelmo(Message("SHOW_ADS", "rw", 1));
    // No frame has run since the message, so the game is paused at once when the card opens.
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_TRUE(host->Click(0.5f, 0.5f, 1.5f));  // taken, but not the close button
    EXPECT_TRUE(host->view().card);
    // Click gets the same 1.5 as CloseButton, so both work from one layout, and adding half the
    // width and height aims at the button's centre.
    const auto b = engine::DesktopHostLayout::CloseButton(1.5f);
    EXPECT_TRUE(host->Click(b.x + b.w / 2, b.y + b.h / 2, 1.5f));
    EXPECT_FALSE(host->view().card);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    hub().CallActivity("RateGame");
    EXPECT_TRUE(host->BackPressed());
    EXPECT_FALSE(host->view().overlay);
    // The first press closed the page; with nothing left to cover the game, the host no longer
    // takes the press.
    EXPECT_FALSE(host->BackPressed());
}

// The order of precedence, shown case by case: a fixed run seed of 77 beats a settings seed of 9,
// that 9 beats a run seed that is not fixed, and the run seed applies when the settings name none.
// With neither, the seed is 1.
TEST_F(DesktopHostTest, TheAdNetworkDrawsFromTheRunsSeedUnlessTheSettingsNameOne) {
    struct Case {
        const char* what;
        std::optional<std::uint32_t> run;
        bool fixed, settingsSeed;
        std::uint32_t want;
    } cases[] = {
        {"a recording older than seeds", std::nullopt, true, false, 1},
        {"a fresh launch", 77, false, false, 77},
        {"a fresh launch, seed in the settings", 77, false, true, 9},
        {"a replay or --seed, seed in the settings", 77, true, true, 77},
    };
    for (const Case& c : cases) {
        engine::DesktopHostSettings s;
        if (c.settingsSeed) s.seed = 9, s.seedGiven = true;
        engine::DesktopHost host(engine::DesktopHostOptions{dir.string(), "", true}, s);
        host.UseRunSeed(c.run, c.fixed);
        EXPECT_EQ(host.seed(), c.want) << c.what;
    }
    // The seed decides which loads find an ad: the same seed, the same answers.
    auto answers = [&](std::uint32_t seed) {
        delivered.clear();
        auto s = Certain();
        s.fillRate = 0.5;
        auto host =
            std::make_unique<engine::DesktopHost>(engine::DesktopHostOptions{dir.string(), "", true}, s);
        host->UseRunSeed(seed, true);
        hub().Install(std::move(host));
        // With a fill rate of one half, 24 loads give 24 separate chances to differ, so two seeds
        // are very unlikely to agree on all of them. The replies hold no frame numbers, so lists
        // from different calls can be compared although the clock has moved on.
        for (int i = 0; i < 24; ++i) hub().SendDataFromVelmo(Message("LOAD_ADS", "u" + std::to_string(i), 2));
        Run(31);
        return Arguments();
    };
    const auto first = answers(5);
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(answers(5), first);
    EXPECT_NE(answers(6), first);
}
