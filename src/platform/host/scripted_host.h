#pragma once
// A native side that answers from a script, for tests and reproducible runs (`--host-script FILE`).
//
// The script is a JSON object (comments and single quotes allowed):
//
//   {
//     // replies sent at fixed frames, whatever the game sends
//     "at": [ {"frame": 120, "object": "AdManager", "raw": "{'key':'LOAD_ADS' ..."} ],
//     // answers to messages: the first rule whose "key" (and optional "adId", "adType",
//     // "eventName") matches the message answers it, at most "times" times (default: always)
//     "rules": [
//       {"key": "LOAD_ADS", "after": 30, "state": 1},
//       {"key": "SHOW_ADS", "adType": 1, "replies": [
//           {"after": 5, "state": 100}, {"after": 300, "state": 103, "data": 1},
//           {"after": 310, "state": 102}]},
//       {"key": "FETCH_ACTIVE", "after": 10}
//     ],
//     // what remoteConfigGetString answers; object values are served as their JSON text
//     "remote_config": {"level_3": {"show_banner": false}},
//     "move_task_to_back": true
//   }
//
// A reply is one of: "reply" (a JSON value, written compactly), "raw" (a string sent as it is, to
// test malformed replies), or the short form: "success" (default true), "state", "message",
// "data", which builds {"key":K,"success":S[,"value":{"adId":ID,"state":N[,"message"][,"data"]}]}.
// In "reply", the strings "$adId", "$adType", "$key" and "$eventName" stand for the message's
// values. Replies go to the message's "receivedObject"/"receivedFunc" unless "object"/"method"
// say otherwise. "after" counts frames from the one the message was sent in (at least 1).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/remote_values.h"
#include "platform/json/json.h"

namespace engine {

class ScriptedHost final : public Host {
  public:
    // Nothing (and `error` set) when the script cannot be read or has unknown members.
    static std::unique_ptr<ScriptedHost> FromText(const std::string& text, std::string* error);
    static std::unique_ptr<ScriptedHost> FromFile(const std::string& path, std::string* error);

    const char* Name() const override { return "scripted"; }
    void Attach(HostHub& hub) override;
    void SendDataFromVelmo(const std::string& message) override;
    void CallActivity(const std::string& method) override;
    std::optional<std::string> RemoteConfigGetString(const std::string& key) override;
    bool MoveTaskToBack(bool nonRoot) override;

    const std::vector<std::string>& messages() const { return messages_; }
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    struct Reply {
        std::uint64_t after = 1;
        std::uint64_t frame = 0;  // "at" entries
        std::optional<json::Json> body;
        std::optional<std::string> raw;
        std::optional<std::string> object, method;
    };
    struct Rule {
        std::string key;
        std::optional<std::string> adId, eventName;
        std::optional<long long> adType;
        long long times = -1;
        std::vector<Reply> replies;
    };
    ScriptedHost() = default;
    bool Load(const json::Json& doc, std::string* error);

    std::vector<Reply> at_;
    std::vector<Rule> rules_;
    RemoteValues remote_;
    bool moveTaskToBack_ = true;
    std::vector<std::string> messages_, calls_;
};

}  // namespace engine
