// The whole path through the program: command-line flags, the host chosen at start-up, replies delivered
// between frames to the persistent services, the transcript and the state dump.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/services/ad_flows.h"
#include "platform/app/app.h"
#include "platform/scene/scene_manager.h"
#include "services_fixture.h"

namespace fs = std::filesystem;
using Tovelk::Game::Manager::RemoteConfigManager;

namespace {

// Preloads, fetches and plays the rewarded video once it is loaded. The app start is logged by the run
// itself: a scene started directly gets the loading scene's services and analytics start.
class RewardProbe : public engine::Component {
  public:
    // Counts callbacks instead of setting a flag, so a video that paid twice would show up as 2 in
    // the dump.
    int rewards = 0, rewardData = 0;
    // Keeps Update from showing a second video once the unit loads again.
    bool shown = false;
    // The managers are used without a null check, so a scene with this probe must also create
    // them.
    void Start() override {
        AdFlows::PreloadDefaultUnits(true);
        RemoteConfigManager::Instance()->FetchData();
    }
    // Asks in each frame whether the unit is loaded, so the video is shown in the same frame in
    // which the load reply is delivered.
    void Update() override {
        AdManager* ads = AdManager::Instance();
        const std::string& id = ads->GetDefaultAdReward();
        if (shown || !ads->isAvailableAd(id)) return;
        shown = true;
        auto info = ads->getAdInfoWithDefault(id, std::make_shared<AdInfo>());
        // Set before ShowAd, so the callback is in place when replies arrive. It holds this, so
        // the probe has to outlive the reward reply.
        info->adViewOnReward = [this](const std::string&, int data) {
            ++rewards;
            rewardData = data;
        };
        ads->ShowAd(id);
    }
    // RunApp returns just an exit code; these values reach the tests through the state file.
    void OnDumpState(nlohmann::ordered_json& root) const override {
        root["probe"] = {{"rewards", rewards},
                         {"data", rewardData},
                         {"banner1", RemoteConfigManager::Instance()->isShowBanner(1)},
                         {"actived", FirebaseManager::Instance()->isActived}};
    }
};

// Runs during static initialisation, before any test, so the scene name is known when RunApp looks
// it up. The bool exists to give the lambda something to initialise.
const bool kScene [[maybe_unused]] = [] {
    engine::SceneManager::RegisterBuilder("ServicesProbe", [] {
        engine::SceneObject::Create("AdManager")->AddComponent<AdManager>();
        engine::SceneObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        engine::SceneObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        engine::SceneObject::Create("Probe")->AddComponent<RewardProbe>();
    });
    return true;
}();

// Expects one JSON document per line, each within 1 << 20 = 1048576 bytes. A file that can't be
// opened gives an empty list, but a line that doesn't parse has no value to take.
std::vector<engine::json::Json> ReadJsonLines(const fs::path& p) {
    std::vector<engine::json::Json> out;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line))
        out.push_back(*engine::json::ReadLenient(line, {.maxBytes = 1 << 20}).value);
    return out;
}

engine::json::Json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return *engine::json::ReadLenient(text, {.maxBytes = 1 << 20}).value;
}

class AppFlowTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The process id keeps test programs running side by side out of each other's folder;
        // leftovers under the same id are removed before use.
        dir = fs::temp_directory_path() / ("glomper_app_flow_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The engine and host are reset while the folder they were given still exists.
        ServicesTest::TearDown();
        fs::remove_all(dir);
    }
    // Starts the whole program as a command line would and returns its exit code. The test's own
    // flags follow the fixed ones.
    int Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {
            "glomper",    "--headless", "--scene",      "ServicesProbe",
            "--data-dir", dir.string(), "--dump-state", (dir / "state.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers lead into the strings of args, so they are taken after the last insert,
        // which could move them. There is no closing null entry; the count marks the end.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return engine::RunApp(static_cast<int>(argv.size()), argv.data(), "ServicesProbe");
    }
    // The temporary stream closes at the end of the statement, so the file is complete before Run
    // reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};

}  // namespace

TEST_F(AppFlowTest, ScriptedHostDrivesTheServicesAndEverythingIsTranscribed) {
    Write("script.json", R"({
        'rules': [
          {'key': 'LOAD_ADS', 'after': 30, 'state': 1},
          {'key': 'SHOW_ADS', 'replies': [{'after': 2, 'state': 100}, {'after': 10, 'state': 103, 'data': 3},
                                          {'after': 12, 'state': 102}]},
          {'key': 'FETCH_ACTIVE', 'after': 5}],
        'remote_config': {'level_1': {'show_banner': true}}})");
    // Sixty frames cover the script: the load sent in frame 1 is answered in 31, and the video
    // shown in 31 pays in 41 and closes in 43.
    ASSERT_EQ(Run({"--frames", "60", "--host-script", (dir / "script.json").string(), "--host-transcript",
                   (dir / "transcript.jsonl").string()}),
              0);
    auto state = ReadJson(dir / "state.json");
    EXPECT_EQ(state["probe"]["rewards"], 1);
    EXPECT_EQ(state["probe"]["data"], 3);
    // The built-in text of level 1 hides the banner, so true can come only from the fetched value.
    EXPECT_EQ(state["probe"]["banner1"], true);
    EXPECT_EQ(state["probe"]["actived"], true);
    EXPECT_EQ(state["host"]["name"], "scripted");
    // The shown video is spent, while the banner stays loaded: the LOAD_ADS rule names no unit and
    // so answers both.
    EXPECT_EQ(state["ads"]["glomper_rewarded"]["isLoaded"], false);
    EXPECT_EQ(state["ads"]["glomper_banner"]["isLoaded"], true);

    auto lines = ReadJsonLines(dir / "transcript.jsonl");
    // Gives the first line of that direction whose message, or else string argument, contains the
    // fragment. The pointer leads into lines, which must stay unchanged while it is used.
    auto find = [&](const std::string& dirName, const std::string& fragment) -> const engine::json::Json* {
        for (auto& l : lines) {
            std::string text = l.contains("message") ? l["message"].get<std::string>()
                               : l.contains("argument") && l["argument"].is_string()
                                   ? l["argument"].get<std::string>()
                                   : "";
            if (l["dir"] == dirName && text.find(fragment) != std::string::npos) return &l;
        }
        return nullptr;
    };
    // The fragment starts in the middle of the message, because the fields that name the receiver
    // come before the key.
    auto* load = find("out", R"("key":"LOAD_ADS","value":{"adId":"glomper_rewarded")");
    auto* loaded =
        find("in", R"({"key":"LOAD_ADS","success":true,"value":{"adId":"glomper_rewarded","state":1}})");
    auto* show = find("out", R"("key":"SHOW_ADS")");
    auto* reward = find("in", R"("state":103)");
    // Checked first, since the lines below follow these pointers.
    ASSERT_TRUE(load && loaded && show && reward);
    EXPECT_EQ((*load)["frame"], 1);
    EXPECT_EQ((*loaded)["frame"], 31);
    EXPECT_EQ((*loaded)["object"], "AdManager");
    EXPECT_EQ((*loaded)["delivered"], true);
    EXPECT_EQ((*show)["frame"], 31);  // the probe reacts in the frame the reply arrived
    // Frame 31 plus the rule's delay of 10.
    EXPECT_EQ((*reward)["frame"], 41);
    // Remote values are fetched by a direct call, not a message, so they are listed under a
    // direction of their own.
    ASSERT_TRUE(find("call", "level_1"));
}

TEST_F(AppFlowTest, DesktopHostPlaysTheRewardedAdAndLogsAnalytics) {
    // Full fill, no failures and equal latency bounds take chance out of the run. Both files are
    // found by name in the data folder, and without a script flag the desktop host is chosen.
    Write("host_settings.json",
          "{'ads': {'fill_rate': 1, 'failure_rate': 0, 'latency_min': 0.2, 'latency_max': 0.2,"
          " 'rewarded_seconds': 1, 'auto_close_delay': 0.2}}");
    Write("remote_config.json", "{'level_1': {'show_banner': true}}");
    ASSERT_EQ(Run({"--frames", "150"}), 0);
    auto state = ReadJson(dir / "state.json");
    EXPECT_EQ(state["host"]["name"], "desktop");
    EXPECT_EQ(state["probe"]["rewards"], 1);
    EXPECT_EQ(state["probe"]["data"], 1);
    EXPECT_EQ(state["probe"]["banner1"], true);
    EXPECT_TRUE(state["host"]["card"].is_null());  // closed by itself without a window
    auto analytics = ReadJsonLines(dir / "analytics.jsonl");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["event"], "app_open");
    EXPECT_EQ(analytics[0]["frame"], 0);  // logged as the scene is set up, before its first frame
}

TEST_F(AppFlowTest, ABrokenHostScriptStopsTheStart) {
    // This rule has no key. Like the missing file below, it must end the start with exit code 2
    // instead of running without a script.
    Write("bad.json", "{'rules': [{'after': 1}]}");
    EXPECT_EQ(Run({"--frames", "5", "--host-script", (dir / "bad.json").string()}), 2);
    EXPECT_EQ(Run({"--frames", "5", "--host-script", (dir / "missing.json").string()}), 2);
}
