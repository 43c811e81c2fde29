/*
 * Drives the ready-made ad flows against a recording host: a flow sends messages, the test answers
 * with hand-made native replies, and the number, order and keys of the messages show what the flow
 * decided. The replies matter as much as the calls, because a load reply marks a unit as loaded
 * and may itself set off a show. Message indexes run on through a test, since the list is not
 * cleared between steps.
 */
#include "game/services/ad_flows.h"

#include "services_fixture.h"

namespace {
// The extra text goes in raw after the state, inside the value object, so it must bring its own
// leading comma, as in ,"data":7.
std::string Reply(const std::string& key, const std::string& adId, int state, const std::string& extra = "") {
    return R"({"key":")" + key + R"(","success":true,"value":{"adId":")" + adId + R"(","state":)" +
           std::to_string(state) + extra + "}}";
}
std::string Key(const std::string& message) {
    return (*engine::json::ReadLenient(message).value)["key"];
}
}  // namespace

TEST_F(ServicesTest, PreloadRegistersOnlyTheUnitsThatAreNotLoaded) {
    AdFlows::PreloadDefaultUnits(true);  // no manager: nothing
    EXPECT_TRUE(host->messages.empty());
    AdManager* ads = MakeAdManager();
    // With false, two units are asked for, the banner and the interstitial; the reward unit joins
    // them with true.
    AdFlows::PreloadDefaultUnits(false);
    ASSERT_EQ(host->messages.size(), 2u);
    EXPECT_EQ(ads->adHashMap.at(ads->GetDefaultAdBanner())->adType, AdManager::BannerAd);
    EXPECT_EQ(ads->adHashMap.at(ads->GetDefaultAdInterstitial())->adType, AdManager::InterstitialAd);
    ads->setTextFromNative(Reply("LOAD_ADS", ads->GetDefaultAdBanner(), 1));
    AdFlows::PreloadDefaultUnits(true);  // the banner is loaded; the interstitial is asked again
    ASSERT_EQ(host->messages.size(), 4u);
    // Indexes 0 and 1 hold the first preload. The second adds just the interstitial, which had no
    // reply yet, and the reward unit, so the total is 4 and not 5.
    EXPECT_NE(host->messages[2].find(ads->GetDefaultAdInterstitial()), std::string::npos);
    EXPECT_NE(host->messages[3].find(ads->GetDefaultAdReward()), std::string::npos);

    ads->setTextFromNative(Reply("LOAD_ADS", ads->GetDefaultAdReward(), 1));
    ads->ShowAd(ads->GetDefaultAdReward());  // a reward comes only for a video shown
    // The capture starts after the load and the show, so the exact list below holds the lines of
    // the two replies alone.
    engine::LogCapture log;
    ads->setTextFromNative(Reply("SHOW_ADS", ads->GetDefaultAdReward(), 103, R"(,"data":7)"));
    ads->setTextFromNative(Reply("LOAD_ADS", ads->GetDefaultAdInterstitial(), 0, R"(,"message":"no fill")"));
    EXPECT_EQ(
        log.Lines(),
        (std::vector<std::string>{
            "AdManager setTextFromNative:" +
                Reply("SHOW_ADS", ads->GetDefaultAdReward(), 103, R"(,"data":7)"),
            "AdManager adId:" + ads->GetDefaultAdReward(), "AdManager state:103", "AdManager adInfo.adType:1",
            "Reward adViewOnReward:" + ads->GetDefaultAdReward(), "Reward adViewOnReward:7",
            "AdManager setTextFromNative:" +
                Reply("LOAD_ADS", ads->GetDefaultAdInterstitial(), 0, R"(,"message":"no fill")"),
            "Interstital adViewOnFail:" + ads->GetDefaultAdInterstitial(),
            "Interstital adViewOnFail:no fill"}));
}

TEST_F(ServicesTest, InterstitialShowsNowOrAsSoonAsItLoads) {
    AdManager* ads = MakeAdManager();
    const std::string id = ads->GetDefaultAdInterstitial();
    AdFlows::ShowInterstitialNowOrOnLoad();
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(Key(host->messages[0]), "LOAD_ADS");
    // A load on its way does not count as a running ad job; the job lasts from the show message
    // until the reply with state 100.
    EXPECT_FALSE(AdFlows::CheckingAdsJob(id));
    // No second call is made here: the load reply runs the callback that sends the show.
    ads->setTextFromNative(Reply("LOAD_ADS", id, 1));
    ASSERT_EQ(host->messages.size(), 2u);
    EXPECT_EQ(Key(host->messages[1]), "SHOW_ADS");
    EXPECT_TRUE(AdFlows::CheckingAdsJob(id));
    ads->setTextFromNative(Reply("SHOW_ADS", id, 100));
    EXPECT_FALSE(AdFlows::CheckingAdsJob(id));
    // The record keeps its show-on-load callback: a later load reply shows it again.
    ads->setTextFromNative(Reply("LOAD_ADS", id, 1));
    EXPECT_EQ(host->messages.size(), 3u);
    // The last show has had no state 100 reply, so the unit is still marked loaded and this call
    // sends a show at once instead of a load.
    AdFlows::ShowInterstitialNowOrOnLoad();
    EXPECT_EQ(host->messages.size(), 4u);
    EXPECT_EQ(Key(host->messages[3]), "SHOW_ADS");
}
