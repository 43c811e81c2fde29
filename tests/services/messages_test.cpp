// The bridge messages byte for byte: the native side parses exactly these.
#include "services_fixture.h"

TEST_F(ServicesTest, AdMessagesAreCompactAndOrdered) {
    AdManager* ads = MakeAdManager();
    // The test shares this object with the manager and sets isLoaded on it directly, which stands
    // in for a load reply.
    auto rewarded = std::make_shared<AdInfo>();
    rewarded->adType = AdManager::RewardAd;
    // The quote in the id checks the escaping: rw"1 must go out as rw\"1.
    ads->LoadAdById("rw\"1", rewarded);
    rewarded->isLoaded = true;
    ads->ShowAd("rw\"1");
    // The type is left at its default, which goes out as adType 0.
    auto banner = std::make_shared<AdInfo>();
    ads->LoadAdById("bn", banner);
    banner->isLoaded = true;
    ads->HideAd("bn");
    // Whole strings are compared, so field order counts too. Keys stay in the order they were
    // added; a JSON type that sorts them would put key before receivedObject and fail here.
    EXPECT_EQ(
        host->messages,
        (std::vector<std::string>{
            R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"LOAD_ADS","value":{"adId":"rw\"1","adType":1}})",
            R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"SHOW_ADS","value":{"adId":"rw\"1","adType":1}})",
            R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"LOAD_ADS","value":{"adId":"bn","adType":0}})",
            R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"HIDE_ADS","value":{"adId":"bn","adType":0}})",
        }));
}

TEST_F(ServicesTest, AnalyticsAndFetchMessagesAreCompactAndOrdered) {
    // A name other than the usual one proves that receivedObject carries the scene object's own
    // name, which is where replies are sent.
    FirebaseManager* fb = MakeFirebase("Firebase");
    fb->LogEvent(FirebaseManager::EVENT_APP_OPEN, engine::json::Json::object());
    engine::json::Json params = engine::json::Json::object();
    params[FirebaseManager::PARAM_CONTENT_TYPE] = "REWARD";
    params[FirebaseManager::PARAM_ITEM_ID] = "CHECKPOINT_7";
    fb->LogEvent(FirebaseManager::EVENT_SELECT_CONTENT, params);
    fb->LogEvent(FirebaseManager::EVENT_LEVEL_END, nullptr);  // no object: sent as an empty one
    fb->LogUserProperty("user_feature_1", "walkthrough");
    fb->RemoteConfigFetchAndActive();
    EXPECT_EQ(
        host->messages,
        (std::vector<std::string>{
            R"({"receivedObject":"Firebase","receivedFunc":"setTextFromNative","key":"LOG_EVENT","value":{"eventName":"app_open","parameters":{}}})",
            R"({"receivedObject":"Firebase","receivedFunc":"setTextFromNative","key":"LOG_EVENT","value":{"eventName":"select_content","parameters":{"content_type":"REWARD","item_id":"CHECKPOINT_7"}}})",
            R"({"receivedObject":"Firebase","receivedFunc":"setTextFromNative","key":"LOG_EVENT","value":{"eventName":"level_end","parameters":{}}})",
            R"({"receivedObject":"Firebase","receivedFunc":"setTextFromNative","key":"LOG_USER_PROPS","value":{"nameProp":"user_feature_1","valueProp":"walkthrough"}})",
            R"({"receivedObject":"Firebase","receivedFunc":"setTextFromNative","key":"FETCH_ACTIVE"})",
        }));
    // Parsed again to pin down the shape: the fetch has just its three fields, and value is left
    // out, not sent as null.
    auto fetch = engine::json::ReadLenient(host->messages.back());
    ASSERT_TRUE(fetch.ok());
    EXPECT_EQ(fetch.value->size(), 3u);
    EXPECT_FALSE(fetch.value->contains("value"));
}

TEST_F(ServicesTest, DirectCallsReachTheActivity) {
    using Tovelk::Glomper::Game::Utils::AndroidUtils;
    engine::LogCapture log;
    AndroidUtils::ExitGame();
    // This one arrives at the activity as RateNativeGame; the other three keep their method names.
    AndroidUtils::Walkthrough();
    AndroidUtils::RateGame();
    AndroidUtils::BannerHide();
    // Direct calls go through CallActivity and land in calls, apart from the JSON messages, and in
    // the order they were made.
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"ExitGame", "RateNativeGame", "RateGame", "BannerHide"}));
    EXPECT_TRUE(log.Contains("AndroidUtils:BannerHide"));
}
