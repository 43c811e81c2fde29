/*
 * Checks how the config text of a level turns into answers about banners, popups and in-level
 * values. The manager starts with built-in texts, which AddConfigLevel or a fetch replaces level
 * by level. A fetch runs from FetchData through a FirebaseManager message to the reply handed to
 * setTextFromNative, whose callback then reads the new texts from the host's remote map. The
 * answers lean towards showing: a missing level, broken text or a value of the wrong type counts
 * as true.
 */
#include "services_fixture.h"

using Tovelk::Game::Manager::RemoteConfigManager;

namespace {
const std::string kFetchOk = R"({"key":"FETCH_ACTIVE","success":true})";
}

TEST_F(ServicesTest, BuiltInTextsAnswerTheDefaults) {
    RemoteConfigManager* rc = MakeRemoteConfig();
    EXPECT_EQ(rc->levelConfigDict.size(), 20u);
    EXPECT_FALSE(rc->isShowBanner(1));
    EXPECT_FALSE(rc->isShowBanner(2));
    EXPECT_TRUE(rc->isShowBanner(3));
    EXPECT_TRUE(rc->isShowBanner(21));  // no text
    for (int level = 1; level <= 20; ++level) {
        EXPECT_TRUE(rc->isShowPopupFinish(level));
        EXPECT_TRUE(rc->isShowPopupOver(level, 7));
    }
    // The stored text is kept as written, in single quotes, which strict JSON would refuse; hence
    // the lenient reader.
    EXPECT_EQ(rc->levelConfigDict["level_6"],
              "{'show_banner':true,'show_popup_finish':true,'show_popup_over':true,'show_popup_over_hz':1,"
              "'in_level':{'speed1Plat':2.5,'speed2Plat':0.5}}");
    auto six = rc->inLevel(6);
    ASSERT_TRUE(six);
    EXPECT_DOUBLE_EQ((*six)["speed1Plat"].get<double>(), 2.5);
    EXPECT_DOUBLE_EQ((*six)["speed2Plat"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ((*rc->inLevel(13))["speedPlat_killer"].get<double>(), 0.8);
    // Level 1 has an in_level object with nothing in it, while level 21 has no text: callers must
    // tell an empty object from no value.
    EXPECT_EQ(*rc->inLevel(1), engine::json::Json::object());
    EXPECT_FALSE(rc->inLevel(21));
}

TEST_F(ServicesTest, FetchedTextsDecideTheAnswers) {
    RemoteConfigManager* rc = MakeRemoteConfig();
    // over4 and over5 are the answers for death counts 4 and 5. With hz 2, 4 % 2 = 0 shows the
    // popup and 5 % 2 = 1 does not.
    struct Case {
        const char* text;
        bool banner, finish, over4, over5;
        bool hasInLevel;
    } cases[] = {
        {"{'show_popup_over':true,'show_popup_over_hz':2}", true, true, true, false, false},
        {"{'show_popup_over':false}", true, true, false, false, false},
        {"{'show_popup_over':true,'show_popup_over_hz':2.0}", true, true, true, true,
         false},  // not an integer
        {"{'show_banner':'false','show_popup_finish':false,'in_level':{'speedPlat':3.5}}", true, false, true,
         true, true},
        {"{'show_banner':false /* a comment */, 'show_popup_over':'no','show_popup_over_hz':5}", false, true,
         false, true, false},
        {"{'show_popup_over_hz':2}", true, true, true, true, false},  // hz is read only after show_popup_over
        {"{'show_popup_over':true,'show_popup_over_hz':0}", true, true, false, false, false},
        {"{'show_popup_over':true,'show_popup_over_hz':-1}", true, true, true, true, false},
        {"{'show_popup_over':true,'show_popup_over_hz':99999999999}", true, true, true, true, false},
        {"not json at all", true, true, true, true, false},
        {"['show_banner', false]", true, true, true, true, false},
        {"{'in_level': 3}", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        // Each text replaces the one before, so no case builds on another. In the case with 'no'
        // and hz 5, the string is not a boolean and doesn't block the popup, but the key is there,
        // so hz is still read: 4 % 5 = 4 hides it and 5 % 5 = 0 shows it.
        rc->AddConfigLevel("level_4", c.text);
        EXPECT_EQ(rc->isShowBanner(4), c.banner) << c.text;
        EXPECT_EQ(rc->isShowPopupFinish(4), c.finish) << c.text;
        EXPECT_EQ(rc->isShowPopupOver(4, 4), c.over4) << c.text;
        EXPECT_EQ(rc->isShowPopupOver(4, 5), c.over5) << c.text;
        // A value is returned only for an object; the number 3 under in_level counts as none.
        EXPECT_EQ(rc->inLevel(4).has_value(), c.hasInLevel) << c.text;
    }
    rc->AddConfigLevel("level_4", "{'show_popup_over':true,'show_popup_over_hz':0}");
    EXPECT_TRUE(rc->isShowPopupOver(4, 0));  // hz 0 divides only a count of 0
}

TEST_F(ServicesTest, LogLinesNameTheAnswers) {
    RemoteConfigManager* rc = MakeRemoteConfig();
    rc->AddConfigLevel("level_9", "{'show_banner':false,'show_popup_over':true,'show_popup_over_hz':3}");
    engine::LogCapture log;
    rc->isShowBanner(9);
    // 6 % 3 = 0, so the answer is True. The count is logged first, then the answer, then the hz.
    rc->isShowPopupOver(9, 6);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"isShowBanner :False", "death :6",
                                                     "isShowPopupOver :True", "hzOver :3"}));
}

TEST_F(ServicesTest, FetchReplacesOnlyTheLevelsWithRemoteValues) {
    FirebaseManager* fb = MakeFirebase();
    RemoteConfigManager* rc = MakeRemoteConfig();
    // The built-in text says false for this level, so the change can be seen.
    host->remote["level_1"] = "{'show_banner':true}";
    host->remote["level_3"] = "";  // empty: keeps the built-in text
    host->remote["level_20"] = "{'show_popup_finish':false}";
    // A copy, because the entry itself could be replaced by the fetch.
    const std::string level3 = rc->levelConfigDict["level_3"];

    rc->FetchData();
    // Set as soon as the request is sent; isActived is what waits for a successful reply.
    EXPECT_TRUE(rc->isLoaded);
    EXPECT_EQ(
        host->messages.back(),
        R"({"receivedObject":"FirebaseManager","receivedFunc":"setTextFromNative","key":"FETCH_ACTIVE"})");
    EXPECT_FALSE(rc->isShowBanner(1));  // nothing changes before the activation reply

    // A failed activation leaves the callback registered, so the later success still takes effect.
    fb->setTextFromNative(R"({"key":"FETCH_ACTIVE","success":false})");
    EXPECT_FALSE(fb->isActived);
    EXPECT_FALSE(rc->isShowBanner(1));

    fb->setTextFromNative(kFetchOk);
    EXPECT_TRUE(fb->isActived);
    EXPECT_TRUE(rc->isShowBanner(1));
    EXPECT_EQ(rc->levelConfigDict["level_3"], level3);
    EXPECT_FALSE(rc->isShowPopupFinish(20));
    // The fetched text takes the place of the whole old one; the two are not merged key by key.
    EXPECT_EQ(rc->levelConfigDict["level_20"], "{'show_popup_finish':false}");

    // A second fetch sends again but keeps whatever callback is registered.
    bool replaced = false;
    fb->remoteConfigFetchAndActiveAction = [&](bool) { replaced = true; };
    rc->FetchData();
    EXPECT_EQ(host->messages.size(), 2u);
    fb->setTextFromNative(kFetchOk);
    EXPECT_TRUE(replaced);
}

TEST_F(ServicesTest, ActivationWithoutCallbackChangesNothing) {
    FirebaseManager* fb = MakeFirebase();
    engine::LogCapture log;
    fb->setTextFromNative(kFetchOk);
    // With no callback registered, even a successful reply does not count as an activation.
    EXPECT_FALSE(fb->isActived);
    EXPECT_TRUE(log.Contains("FirebaseManager setTextFromNative:" + kFetchOk));
    bool called = false;
    fb->remoteConfigFetchAndActiveAction = [&](bool) { called = true; };
    // In turn: another key, no success field, text cut off, and a number instead of a boolean. A
    // callback is registered now, so it is the reply that stops each of them.
    for (const char* bad : {"{'key':'LOAD_ADS','success':true}", "{'key':'FETCH_ACTIVE'}",
                            "{'key':'FETCH_ACTIVE',", "{'key':'FETCH_ACTIVE','success':1}"})
        fb->setTextFromNative(bad);
    EXPECT_FALSE(called);
    EXPECT_FALSE(fb->isActived);
}

TEST_F(ServicesTest, ServicesWorkWithoutEachOther) {
    RemoteConfigManager* rc = MakeRemoteConfig();
    rc->FetchData();  // no FirebaseManager: nothing sent, defaults stay
    EXPECT_TRUE(host->messages.empty());
    // Stays false, as no request went out.
    EXPECT_FALSE(rc->isLoaded);
    EXPECT_EQ(RemoteConfigManager::Instance(), rc);
    // A second manager does not take over: Instance() still gives the first.
    MakeRemoteConfig();
    EXPECT_EQ(RemoteConfigManager::Instance(), rc);
}
