/*
 * Checks how the ad manager keeps its records by unit id and how native replies change them. A
 * registration stores a record and asks the host to load it, a load reply marks it or reports
 * failure, and a show reply runs the matching callback and may use the unit up. Probes note the
 * callbacks they receive, the host keeps the messages sent, and log captures tell a reply that was
 * ignored from one that was dropped. Later tests cover the manager's lifetime across scenes,
 * delivery by object name, and oversized input.
 */
#include "services_fixture.h"

namespace {

// Counts every callback of a record.
struct Probe {
    // Shared with the manager, which is handed this same record on registration.
    std::shared_ptr<AdInfo> info = std::make_shared<AdInfo>();
    // One line per callback in the order they ran, such as "loaded rw 1" or "reward in 7", so one
    // comparison checks calls, arguments and order.
    std::vector<std::string> seen;
    // The callbacks capture this, so a probe must not be copied or moved and must outlive the
    // replies sent to its record. With withFail false the failure callback stays empty, which a
    // test needs to see how a failed load is handled without one.
    explicit Probe(int type, bool withFail = true) {
        info->adType = type;
        info->adViewOnLoaded = [this](const std::string& id, bool l) {
            seen.push_back("loaded " + id + (l ? " 1" : " 0"));
        };
        if (withFail)
            info->adViewOnFail = [this](const std::string& id, const std::string& m) {
                seen.push_back("fail " + id + " " + m);
            };
        info->adViewOnDidPresent = [this](const std::string& id) { seen.push_back("present " + id); };
        info->adViewOnDismissPresent = [this](const std::string& id) { seen.push_back("dismiss " + id); };
        info->adViewOnReward = [this](const std::string& id, int d) {
            seen.push_back("reward " + id + " " + std::to_string(d));
        };
    }
};

// Builds a well-formed, successful reply. Extra members are added as raw text with a leading comma
// and land inside the value object.
std::string Reply(const std::string& key, const std::string& adId, int state, const std::string& extra = "") {
    return R"({"key":")" + key + R"(","success":true,"value":{"adId":")" + adId + R"(","state":)" +
           std::to_string(state) + extra + "}}";
}

}  // namespace

TEST_F(ServicesTest, LoadRepliesMarkLoadedOrReportFailure) {
    AdManager* ads = MakeAdManager();
    Probe p(AdManager::RewardAd);
    ads->LoadAdById("rw", p.info);
    ads->setTextFromNative(Reply("LOAD_ADS", "rw", 0, R"(,"message":"no fill")"));
    EXPECT_FALSE(ads->isAvailableAd("rw"));
    // Lenient text from the native side: single quotes and comments.
    ads->setTextFromNative(
        "{'key':'LOAD_ADS', /* ok */ 'success':true,'value':{'adId':'rw','state':1}} // done");
    EXPECT_TRUE(ads->isAvailableAd("rw"));
    // State 5 is reported as a failure just like 0, so a load reply need not carry 0 to fail.
    ads->setTextFromNative(Reply("LOAD_ADS", "rw", 5, R"(,"message":"late failure")"));
    EXPECT_TRUE(ads->isAvailableAd("rw"));  // a failure leaves the mark as it was
    EXPECT_EQ(p.seen, (std::vector<std::string>{"fail rw no fill", "loaded rw 1", "fail rw late failure"}));
}

TEST_F(ServicesTest, RepliesThatChangeNothing) {
    AdManager* ads = MakeAdManager();
    Probe rw(AdManager::RewardAd);
    Probe quiet(AdManager::InterstitialAd, /*withFail=*/false);
    ads->LoadAdById("rw", rw.info);
    ads->LoadAdById("in", quiet.info);
    ads->setTextFromNative(Reply("LOAD_ADS", "rw", 1));
    // The load above has already been noted; clearing it lets the loop demand an empty list after
    // each reply.
    rw.seen.clear();
    // The logsDrop column separates valid replies that have no effect from malformed ones that are
    // dropped with a log line. A failed load without a message is malformed for rw but not for in,
    // which has no failure callback to hand the message to. The state 4294967396 is 2^32 + 100:
    // cut to 32 bits it would read as 100 and use up the loaded unit.
    struct Case {
        const char* why;
        std::string reply;
        bool logsDrop;
    } cases[] = {
        {"success false", R"({"key":"SHOW_ADS","success":false,"value":{"adId":"rw","state":100}})", false},
        {"success false on a load", R"({"key":"LOAD_ADS","success":false,"value":{"adId":"in","state":1}})",
         false},
        {"state 101", Reply("SHOW_ADS", "rw", 101), false},
        {"unknown unit load", Reply("LOAD_ADS", "never", 1), false},
        {"unknown unit show", Reply("SHOW_ADS", "never", 100), false},
        {"failed load without failure callback reads no message", Reply("LOAD_ADS", "in", 0), false},
        {"other key", R"({"key":"HIDE_ADS","success":true})", false},
        {"not JSON", "{'key':'SHOW_ADS',", true},
        {"not an object", "[1,2]", true},
        {"no key", R"({"success":true,"value":{"adId":"rw","state":100}})", true},
        {"no success", R"({"key":"SHOW_ADS","value":{"adId":"rw","state":100}})", true},
        {"success as text", R"({"key":"SHOW_ADS","success":"true","value":{"adId":"rw","state":100}})", true},
        {"no value", R"({"key":"SHOW_ADS","success":true})", true},
        {"value not an object", R"({"key":"SHOW_ADS","success":true,"value":"rw"})", true},
        {"no adId", R"({"key":"SHOW_ADS","success":true,"value":{"state":100}})", true},
        {"state as text", R"({"key":"SHOW_ADS","success":true,"value":{"adId":"rw","state":"100"}})", true},
        {"state with a fraction", R"({"key":"SHOW_ADS","success":true,"value":{"adId":"rw","state":100.0}})",
         true},
        {"state past 32 bits",
         R"({"key":"SHOW_ADS","success":true,"value":{"adId":"rw","state":4294967396}})", true},
        {"reward without data", Reply("SHOW_ADS", "rw", 103), true},
        {"reward with text data", Reply("SHOW_ADS", "rw", 103, R"(,"data":"1")"), true},
        {"failed load without message", Reply("LOAD_ADS", "rw", 0), true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        ads->setTextFromNative(c.reply);
        // One unit starts loaded and the other not, so a reply wrongly acted on shows up whichever
        // way it would change a mark. As nothing may change, the cases can share one manager.
        EXPECT_TRUE(ads->isAvailableAd("rw")) << c.why;
        EXPECT_FALSE(ads->isAvailableAd("in")) << c.why;
        EXPECT_TRUE(rw.seen.empty() && quiet.seen.empty()) << c.why;
        EXPECT_EQ(log.Contains("reply dropped"), c.logsDrop) << c.why;
        EXPECT_TRUE(log.Contains("AdManager setTextFromNative:" + c.reply)) << c.why;
    }
    // The two messages are the load requests from the registrations at the top.
    EXPECT_TRUE(host->messages.size() == 2u);  // replies never send anything
}

TEST_F(ServicesTest, ShowRepliesRunTheCallbacksAndSpendFullScreenUnits) {
    AdManager* ads = MakeAdManager();
    Probe in(AdManager::InterstitialAd), bn(AdManager::BannerAd);
    ads->LoadAdById("in", in.info);
    ads->LoadAdById("bn", bn.info);
    ads->setTextFromNative(Reply("LOAD_ADS", "in", 1));
    ads->setTextFromNative(Reply("LOAD_ADS", "bn", 1));
    host->messages.clear();

    // Two shows before the answer send two messages; the first "presented" spends the unit.
    ads->ShowAd("in");
    // Sending a show does not clear the loaded mark, so the second call goes out too. The mark
    // falls with the state 100 reply, after which a further call sends nothing.
    ads->ShowAd("in");
    EXPECT_EQ(host->messages.size(), 2u);
    ads->setTextFromNative(Reply("SHOW_ADS", "in", 100));
    EXPECT_FALSE(ads->isAvailableAd("in"));
    ads->ShowAd("in");
    EXPECT_EQ(host->messages.size(), 2u);
    ads->setTextFromNative(Reply("SHOW_ADS", "in", 102));
    // Dismissal (102) and reward (103) still reach the record although the unit is already used
    // up.
    ads->setTextFromNative(Reply("SHOW_ADS", "in", 103, R"(,"data":7)"));

    // A banner stays loaded: shown, hidden and shown again without a reload.
    ads->ShowAd("bn");
    ads->setTextFromNative(Reply("SHOW_ADS", "bn", 100));
    ads->HideAd("bn");
    ads->ShowAd("bn");
    EXPECT_TRUE(ads->isAvailableAd("bn"));
    // Two shows of the interstitial plus show, hide and show of the banner make five.
    EXPECT_EQ(host->messages.size(), 5u);
    EXPECT_EQ(in.seen, (std::vector<std::string>{"loaded in 1", "present in", "dismiss in", "reward in 7"}));
    // One "present" for two banner shows, because just one state 100 reply was sent for it.
    EXPECT_EQ(bn.seen, (std::vector<std::string>{"loaded bn 1", "present bn"}));
}

TEST_F(ServicesTest, RegistrationReplacesRecordsAndUnloadsThem) {
    AdManager* ads = MakeAdManager();
    Probe first(AdManager::RewardAd), second(AdManager::RewardAd);
    ads->LoadAdById("rw", first.info);
    ads->setTextFromNative(Reply("LOAD_ADS", "rw", 1));
    ads->LoadAdById("rw", second.info);  // reloading a loaded unit
    // Registering again puts an unloaded record in place, so the old mark does not carry over.
    EXPECT_FALSE(ads->isAvailableAd("rw"));
    ads->setTextFromNative(Reply("LOAD_ADS", "rw", 1));  // the current record takes the reply
    EXPECT_TRUE(ads->isAvailableAd("rw"));
    // The replaced record keeps its single entry from before; the second reply went to the new
    // one.
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_EQ(second.seen, (std::vector<std::string>{"loaded rw 1"}));

    host->messages.clear();
    // A null record takes the unit out of the map and sends no load request.
    ads->LoadAdById("rw", nullptr);
    EXPECT_TRUE(host->messages.empty());
    EXPECT_FALSE(ads->adHashMap.count("rw"));

    auto def = std::make_shared<AdInfo>();
    def->adType = AdManager::RewardAd;
    EXPECT_EQ(ads->getAdInfoWithDefault("new", def), def);
    // The first call stored its default, so this second default is passed over and the stored
    // record comes back. Neither call asks for a load.
    EXPECT_EQ(ads->getAdInfoWithDefault("new", std::make_shared<AdInfo>()), def);
    EXPECT_FALSE(ads->isAvailableAd("new"));
    EXPECT_TRUE(host->messages.empty());
    // A null default for an unknown id is returned as it is and leaves no empty entry in the map.
    EXPECT_EQ(ads->getAdInfoWithDefault("none", nullptr), nullptr);
    EXPECT_FALSE(ads->adHashMap.count("none"));

    ads->configAd();
    EXPECT_EQ(ads->GetAdTypeById(ads->GetDefaultAdInterstitial()), AdManager::InterstitialAd);
    EXPECT_EQ(ads->GetAdTypeById(ads->GetDefaultAdReward()), AdManager::RewardAd);
}

TEST_F(ServicesTest, CallbackMayReplaceItsOwnRecord) {
    AdManager* ads = MakeAdManager();
    auto info = std::make_shared<AdInfo>();
    int loads = 0;
    // The callback replaces its own record in the map and then drops the test's reference. The
    // manager must hold a reference of its own during the call, or the function would be destroyed
    // while it runs.
    info->adViewOnLoaded = [&](const std::string& id, bool) {
        ++loads;
        ads->LoadAdById(id, std::make_shared<AdInfo>());  // drops the record whose callback is running
        info.reset();
    };
    ads->LoadAdById("x", info);
    ads->setTextFromNative(Reply("LOAD_ADS", "x", 1));
    EXPECT_EQ(loads, 1);
    // The loaded mark belongs to the record the reply was for. Set by id after the callback, it
    // would wrongly land on the new record.
    EXPECT_FALSE(ads->isAvailableAd("x"));
}

TEST_F(ServicesTest, OneInstanceSurvivesSceneChanges) {
    AdManager* first = MakeAdManager();
    EXPECT_EQ(AdManager::Instance(), first);
    AdManager* dup = MakeAdManager("AdManager");
    // The later manager gives way: its object is destroyed and the first stays the instance.
    EXPECT_FALSE(dup->gameObject().IsAlive());
    EXPECT_EQ(AdManager::Instance(), first);
    engine::SceneObject::Create("Level stuff");
    engine::World::Get().DestroyAll(/*keepPersistent=*/true);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_NE(engine::World::Get().Find("AdManager"), nullptr);
    EXPECT_EQ(engine::World::Get().Find("Level stuff"), nullptr);
    // Without keepPersistent the manager goes as well, and Instance has to return null and not a
    // stale pointer.
    engine::World::Get().DestroyAll(false);
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

TEST_F(ServicesTest, RepliesReachTheNamedObjectBetweenFrames) {
    AdManager* ads = MakeAdManager("Ads");
    auto info = std::make_shared<AdInfo>();
    ads->LoadAdById("u", info);
    auto& hub = engine::HostHub::Get();
    hub.PostReply("Ads", "setTextFromNative", Reply("LOAD_ADS", "u", 1));
    hub.PostReply("Ads", "otherMethod", Reply("LOAD_ADS", "u", 0, R"(,"message":"x")"));
    hub.PostReply("Nobody", "setTextFromNative", Reply("LOAD_ADS", "u", 0, R"(,"message":"x")"));
    // Posting only queues the replies; the mark is unchanged until BeginFrame hands them out.
    EXPECT_FALSE(ads->isAvailableAd("u"));
    engine::LogCapture log;
    hub.BeginFrame(1, 1.0 / 60);
    EXPECT_TRUE(ads->isAvailableAd("u"));
    // A known object with an unknown method and an unknown object both end in a log line, and
    // neither stops the good reply from arriving.
    EXPECT_TRUE(log.Contains("no receiver for Ads.otherMethod"));
    EXPECT_TRUE(log.Contains("no receiver for Nobody.setTextFromNative"));
}

TEST_F(ServicesTest, HostileRepliesAreRejectedWithoutExhaustingStackOrMemory) {
    AdManager* ads = MakeAdManager();
    FirebaseManager* fb = MakeFirebase();
    Tovelk::Game::Manager::RemoteConfigManager* rc = MakeRemoteConfig();
    Probe p(AdManager::RewardAd);
    ads->LoadAdById("rw", p.info);
    bool fetched = false;
    fb->remoteConfigFetchAndActiveAction = [&](bool) { fetched = true; };
    // A million nested arrays would need a million levels in a parser that recurses without a
    // limit.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    // About a million characters of objects opened and not closed, so nesting meets input that
    // breaks off.
    const std::string deepObject = [] {
        std::string s;
        for (int i = 0; i < 200'000; ++i) s += "{'a':";
        return s;
    }();
    // Valid, but far larger than any reply: refused before it is parsed.
    const std::string huge = R"({"key":"LOAD_ADS","success":true,"value":{"adId":"rw","state":1,"pad":")" +
                             std::string(8 << 20, 'x') + "\"}}";
    // The same texts go through the ad manager, the Firebase manager and the remote config, so the
    // limits must hold for each of them.
    for (const std::string* reply : {&deep, &deepObject, &huge}) {
        engine::LogCapture log;
        ads->setTextFromNative(*reply);
        fb->setTextFromNative(*reply);
        EXPECT_TRUE(log.Contains("reply dropped"));
        // The manager logs the replies it gets, so long text has to be cut: the bracket reply
        // alone has two million characters.
        for (auto& line : log.Lines()) EXPECT_LT(line.size(), 70'000u);  // the log is not flooded
        rc->AddConfigLevel("level_3", *reply);
        // A refused config leaves level 3 with its defaults: banner shown, level not listed.
        EXPECT_TRUE(rc->isShowBanner(3));
        EXPECT_FALSE(rc->inLevel(3));
    }
    // The oversized reply carries state 1 for rw, so accepting it would have marked the unit
    // loaded and run the probe.
    EXPECT_FALSE(ads->isAvailableAd("rw"));
    EXPECT_TRUE(p.seen.empty());
    EXPECT_FALSE(fetched);
}
