/*
 * Checks a host whose answers to the game's native requests come from a script in a relaxed JSON
 * with single quotes and comments. A test installs a script in the hub, sends request texts, steps
 * numbered frames and compares what was delivered, in content and order. Replies fall due by frame
 * count, so the frame at which a request is sent decides when its answer arrives. The later tests
 * cover unprompted messages, remote config values, recorded calls and the errors for bad scripts
 * or files.
 */
#include "platform/host/scripted_host.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host_fixture.h"

namespace {

// Requests as the game would send them. The ids rw and bn come back in the replies, which lets a
// test tell which request was answered.
const std::string kLoadRewarded =
    R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"LOAD_ADS","value":{"adId":"rw","adType":1}})";
const std::string kLoadBanner =
    R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"LOAD_ADS","value":{"adId":"bn","adType":0}})";
const std::string kShowRewarded =
    R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"SHOW_ADS","value":{"adId":"rw","adType":1}})";
const std::string kFetch =
    R"({"receivedObject":"Firebase","receivedFunc":"setTextFromNative","key":"FETCH_ACTIVE"})";

}  // namespace

class ScriptedHostTest : public HostTest {
  protected:
    // The raw pointer is taken before the move, because the unique pointer is empty afterwards;
    // the hub then owns the host. A script that fails to parse records a test failure and yields
    // null, so a caller that uses the result must check it.
    engine::ScriptedHost* Install(const std::string& script) {
        std::string error;
        auto host = engine::ScriptedHost::FromText(script, &error);
        EXPECT_TRUE(host) << error;
        if (!host) return nullptr;
        auto* raw = host.get();
        hub().Install(std::move(host));
        return raw;
    }
};

TEST_F(ScriptedHostTest, AnswersEveryLoadAfterThirtyFrames) {
    Install(R"({ // every load succeeds, slowly
        'rules': [{'key': 'LOAD_ADS', 'after': 30, 'state': 1}]})");
    RunFrames(1, 10);
    hub().SendDataFromVelmo(kLoadRewarded);
    hub().SendDataFromVelmo(kLoadBanner);
    // Both loads go out after frame 10, so with 'after' at 30 they fall due at frame 40. Stopping
    // at 39 shows that neither comes early.
    RunFrames(11, 39);
    EXPECT_TRUE(delivered.empty());
    RunFrames(40, 40);
    ASSERT_EQ(Arguments(), (std::vector<std::string>{
                               R"({"key":"LOAD_ADS","success":true,"value":{"adId":"rw","state":1}})",
                               R"({"key":"LOAD_ADS","success":true,"value":{"adId":"bn","state":1}})",
                           }));
    EXPECT_EQ(delivered[0].object, "AdManager");
    EXPECT_EQ(delivered[0].method, "setTextFromNative");
}

TEST_F(ScriptedHostTest, FirstMatchingRuleAnswersUntilUsedUp) {
    // Rules are tried from the top. The first one takes a single rewarded load because of 'times',
    // so the second identical request falls through to the general rule below it.
    Install(R"({'rules': [
        {'key': 'LOAD_ADS', 'adType': 1, 'times': 1, 'after': 1, 'state': 0, 'message': 'no fill'},
        {'key': 'LOAD_ADS', 'after': 2, 'state': 1},
        {'key': 'SHOW_ADS', 'replies': [{'after': 1, 'state': 100}, {'after': 3, 'state': 103, 'data': 5},
                                        {'after': 4, 'state': 102}]},
        {'key': 'FETCH_ACTIVE', 'after': 1},
        {'key': 'LOG_EVENT', 'eventName': 'app_open', 'reply': {'key': '$key', 'name': '$eventName', 'type': '$adType'}}
    ]})");
    hub().SendDataFromVelmo(kLoadRewarded);  // first rule, once
    hub().SendDataFromVelmo(kLoadRewarded);  // then the general one
    hub().SendDataFromVelmo(kShowRewarded);
    hub().SendDataFromVelmo(kFetch);
    // The rule for this key gives no delay, and its answer still comes in frame 1. Its $ names are
    // filled from the request; adType is absent there and comes out as 0.
    hub().SendDataFromVelmo(
        R"({"receivedObject":"Firebase","receivedFunc":"setTextFromNative","key":"LOG_EVENT","value":{"eventName":"app_open","parameters":{}}})");
    // No rule matches this event name, so the request gets no answer and is missing from the list
    // below.
    hub().SendDataFromVelmo(
        R"({"receivedObject":"Firebase","receivedFunc":"setTextFromNative","key":"LOG_EVENT","value":{"eventName":"level_end","parameters":{}}})");
    RunFrames(1, 4);
    // Ordered by due frame, then by sending order. Frame 1 brings the failed load, state 100, the
    // fetch and the event; frame 2 the second load; frame 3 state 103; frame 4 state 102.
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{
                  R"({"key":"LOAD_ADS","success":true,"value":{"adId":"rw","state":0,"message":"no fill"}})",
                  R"({"key":"SHOW_ADS","success":true,"value":{"adId":"rw","state":100}})",
                  R"({"key":"FETCH_ACTIVE","success":true})",
                  R"({"key":"LOG_EVENT","name":"app_open","type":0})",
                  R"({"key":"LOAD_ADS","success":true,"value":{"adId":"rw","state":1}})",
                  R"({"key":"SHOW_ADS","success":true,"value":{"adId":"rw","state":103,"data":5}})",
                  R"({"key":"SHOW_ADS","success":true,"value":{"adId":"rw","state":102}})",
              }));
    // The third delivery is the fetch. It goes to Firebase because the request named that as its
    // receiving object.
    EXPECT_EQ(delivered[2].object, "Firebase");
}

TEST_F(ScriptedHostTest, SendsFixedRepliesAndServesRemoteValues) {
    // The 'at' entries are listed out of order on purpose: frame 2 is delivered before frame 3. A
    // 'raw' text is passed on untouched, even when it is broken JSON.
    auto* host = Install(R"({
        'at': [{'frame': 3, 'object': 'AdManager', 'raw': "{'key':'LOAD_ADS' broken"},
               {'frame': 2, 'object': 'Firebase', 'key': 'FETCH_ACTIVE', 'success': false}],
        'remote_config': {'level_3': {'show_banner': false}, 'level_4': "{'in_level':{}}", 'level_5': ''},
        'move_task_to_back': false})");
    ASSERT_TRUE(host);
    RunFrames(1, 3);
    EXPECT_EQ(Arguments(), (std::vector<std::string>{R"({"key":"FETCH_ACTIVE","success":false})",
                                                     "{'key':'LOAD_ADS' broken"}));
    // A config value written as an object is returned as compact JSON with double quotes, while
    // one written as a string is returned unchanged. An empty string still counts as a value,
    // unlike the unknown key level_6, which gives none.
    EXPECT_EQ(hub().RemoteConfigGetString("level_3"), R"({"show_banner":false})");
    EXPECT_EQ(hub().RemoteConfigGetString("level_4"), "{'in_level':{}}");
    EXPECT_EQ(hub().RemoteConfigGetString("level_5"), "");
    EXPECT_FALSE(hub().RemoteConfigGetString("level_6"));
    // The false comes from the script's move_task_to_back, not from the argument. The call is
    // recorded even so, ahead of ExitGame.
    EXPECT_FALSE(hub().MoveTaskToBack(true));
    hub().CallActivity("ExitGame");
    EXPECT_EQ(host->calls(), (std::vector<std::string>{"moveTaskToBack", "ExitGame"}));
}

TEST_F(ScriptedHostTest, RejectsScriptsWithMistakes) {
    // Each script carries a mistake that must make the whole script fail to load, so a typing slip
    // cannot quietly turn into a rule that never matches.
    const char* bad[] = {
        "[]",
        "{'rule': []}",                                   // misspelt section
        "{'rules': [{'after': 3, 'state': 1}]}",          // no key
        "{'rules': [{'key': 'LOAD_ADS', 'afterr': 3}]}",  // misspelt member
        "{'rules': [{'key': 'LOAD_ADS', 'after': -1}]}",
        "{'at': [{'frame': 3, 'raw': 'x'}]}",                 // no object
        "{'at': [{'object': 'A', 'raw': 'x'}]}",              // no frame
        "{'at': [{'frame': 1, 'object': 'A', 'state': 1}]}",  // short form without a key
        "{'rules': [ }",
        "{'rules': [{'key': 'SHOW_ADS', 'replies': [{'state': 103, 'adId': 1}]}]}",  // short form, wrong
                                                                                     // types
        "{'rules': [{'key': 'FETCH_ACTIVE', 'success': 'yes'}]}",
        "{'rules': [{'key': 'LOAD_ADS', 'state': 1.5}]}",
    };
    for (const char* script : bad) {
        std::string error;
        EXPECT_FALSE(engine::ScriptedHost::FromText(script, &error)) << script;
        EXPECT_NE(error.find("host script"), std::string::npos) << script << ": " << error;
    }
}

TEST_F(ScriptedHostTest, AFileTooLargeOrMissingSaysWhich) {
    auto path =
        std::filesystem::temp_directory_path() / ("glomper-host-script-" + std::to_string(::getpid()));
    {
        // The padding is 5 MiB of blanks after a valid script, so the refusal is about size and
        // not syntax. The enclosing block closes the stream, which puts all of it on disk before
        // FromFile looks.
        std::ofstream out(path, std::ios::binary);
        out << "{'rules': []}" << std::string(5 * 1024 * 1024, ' ');
    }
    std::string error;
    EXPECT_FALSE(engine::ScriptedHost::FromFile(path.string(), &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    // Removing the file lets the same path serve for the missing case.
    std::filesystem::remove(path);
    EXPECT_FALSE(engine::ScriptedHost::FromFile(path.string(), &error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
}
