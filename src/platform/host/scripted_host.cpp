/*
 * Parses a JSON script into timed replies and answering rules, then plays them back through the
 * hub. FromFile hands its text to FromText, which builds the host and lets Load check and convert
 * the document. Attach queues the timed replies, and SendDataFromVelmo picks at most one rule for
 * each message and posts that rule's replies. Both kinds share one reply type, in which Load
 * guarantees that either the raw text or the body is set. Messages and activity calls are also
 * recorded for the caller to inspect.
 */
#include "platform/host/scripted_host.h"

#include <set>

#include "platform/host/bridge_message.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"

namespace engine {
namespace {

using json::Json;

// The result is false in every case, so a check can report and leave in one return statement; a
// null error pointer just drops the text.
bool Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}

// A misspelt member stops the load with its name and place instead of being silently ignored.
bool OnlyMembers(const Json& obj, const std::set<std::string>& allowed, const std::string& where,
                 std::string* error) {
    for (auto& [k, v] : obj.items())
        if (!allowed.count(k)) return Fail(error, where + ": unknown member \"" + k + "\"");
    return true;
}

// An absent member and one that is not an integer both come back empty, so callers that treat the
// two differently test contains() first.
std::optional<long long> IntMember(const Json& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<long long>();
}

// Replaces the placeholders of a reply template with the message's values.
Json Substitute(const Json& tmpl, const BridgeMessage* m) {
    // A placeholder must be the whole string: "$key" is replaced, but "id-$key" stays as written.
    // "$adType" turns into a number, not a string. The recursion below covers member values and
    // array elements, while member names are copied unchanged.
    if (tmpl.is_string() && m) {
        const auto& s = tmpl.get_ref<const std::string&>();
        if (s == "$adId") return m->ValueString("adId");
        if (s == "$adType") return m->ValueInt("adType");
        if (s == "$key") return m->key;
        if (s == "$eventName") return m->ValueString("eventName");
        return tmpl;
    }
    if (tmpl.is_object()) {
        Json out = Json::object();
        for (auto& [k, v] : tmpl.items()) out[k] = Substitute(v, m);
        return out;
    }
    if (tmpl.is_array()) {
        Json out = Json::array();
        for (auto& v : tmpl) out.push_back(Substitute(v, m));
        return out;
    }
    return tmpl;
}

const std::set<std::string> kReplyMembers = {"after",   "frame", "reply",   "raw",  "object", "method",
                                             "success", "state", "message", "data", "key",    "adId"};

}  // namespace

std::unique_ptr<ScriptedHost> ScriptedHost::FromText(const std::string& text, std::string* error) {
    auto read = json::ReadLenient(text, {.maxBytes = 4 * 1024 * 1024, .maxDepth = 32});
    if (!read.ok()) {
        Fail(error, "host script: " + read.error + " at byte " + std::to_string(read.errorOffset));
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach, so the object is created
    // with new here.
    std::unique_ptr<ScriptedHost> host(new ScriptedHost());
    // Load fills the host as it goes, so a failure can leave it half filled; returning null here
    // discards it.
    if (!host->Load(*read.value, error)) return nullptr;
    return host;
}

std::unique_ptr<ScriptedHost> ScriptedHost::FromFile(const std::string& path, std::string* error) {
    constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    std::string text;
    ReadStatus status = ReadFileLimited(path, kMaxBytes, text);
    if (status != ReadStatus::Ok) {
        Fail(error, "host script: " + path + ": " + DescribeRead(status, path, kMaxBytes));
        return nullptr;
    }
    return FromText(text, error);
}

// Every section is optional, so an empty object is a valid script that answers no message.
bool ScriptedHost::Load(const Json& doc, std::string* error) {
    if (!doc.is_object()) return Fail(error, "host script: not a JSON object");
    if (!OnlyMembers(doc, {"at", "rules", "remote_config", "move_task_to_back"}, "host script", error))
        return false;

    // One reply; `key` is the rule's key for the short form, empty for "at" entries.
    auto parseReply = [&](const Json& j, const std::string& key, bool absolute, const std::string& where,
                          Reply& out) -> bool {
        if (!j.is_object()) return Fail(error, where + ": not an object");
        if (!OnlyMembers(j, kReplyMembers, where, error)) return false;
        // An "at" entry must name its frame, with 0 allowed. A rule's reply may leave out "after"
        // and then keeps the default delay of 1.
        if (absolute) {
            auto f = IntMember(j, "frame");
            if (!f || *f < 0) return Fail(error, where + ": needs a \"frame\" number");
            out.frame = static_cast<std::uint64_t>(*f);
        } else if (j.contains("after")) {
            auto a = IntMember(j, "after");
            if (!a || *a < 0) return Fail(error, where + ": \"after\" must be a frame count");
            out.after = static_cast<std::uint64_t>(*a);
        }
        // Each pair ties a member name to the optional it fills; one left out stays empty, and the
        // default is chosen when the reply is posted.
        for (auto [name, slot] : {std::pair{"object", &out.object}, std::pair{"method", &out.method}}) {
            if (auto it = j.find(name); it != j.end()) {
                if (!it->is_string()) return Fail(error, where + ": \"" + name + "\" must be a string");
                *slot = it->get<std::string>();
            }
        }
        // A timed reply has no message whose receiving object it could fall back on.
        if (absolute && !out.object) return Fail(error, where + ": needs an \"object\"");
        // The forms are tried in a fixed order, raw, then reply, then short, and the first one
        // present decides. The members of the later forms are then not looked at, beyond having
        // known names.
        if (auto it = j.find("raw"); it != j.end()) {
            if (!it->is_string()) return Fail(error, where + ": \"raw\" must be a string");
            out.raw = it->get<std::string>();
            return true;
        }
        if (auto it = j.find("reply"); it != j.end()) {
            out.body = *it;
            return true;
        }
        // The short form.
        std::string replyKey = key;
        // A key in the reply itself wins over the rule's key. Timed entries arrive with an empty
        // key, so in the short form they have to bring their own.
        if (auto it = j.find("key"); it != j.end() && it->is_string()) replyKey = it->get<std::string>();
        if (replyKey.empty()) return Fail(error, where + ": the short form needs a \"key\"");
        // The short form builds well-formed replies; odd ones are written with "reply" or "raw".
        auto typed = [&](const char* name, bool (Json::*is)() const noexcept, const char* what) {
            auto it = j.find(name);
            return it == j.end() || ((*it).*is)() ||
                   Fail(error, where + ": \"" + name + "\" must be " + what);
        };
        if (!typed("success", &Json::is_boolean, "a boolean") ||
            !typed("state", &Json::is_number_integer, "an integer") ||
            !typed("adId", &Json::is_string, "a string") || !typed("message", &Json::is_string, "a string"))
            return false;
        Json body = Json::object();
        body["key"] = replyKey;
        body["success"] = j.contains("success") ? j["success"] : Json(true);
        // For the key LOAD_ADS, {"after": 30, "state": 1} becomes
        // {"key":"LOAD_ADS","success":true,"value":{"adId":"$adId","state":1}}. The "$adId" is
        // filled in by Substitute when a rule answers a message.
        if (j.contains("state")) {
            Json value = Json::object();
            value["adId"] = j.contains("adId") ? j["adId"] : Json("$adId");
            value["state"] = j["state"];
            if (j.contains("message")) value["message"] = j["message"];
            if (j.contains("data")) value["data"] = j["data"];
            body["value"] = std::move(value);
        }
        out.body = std::move(body);
        return true;
    };

    if (auto it = doc.find("at"); it != doc.end()) {
        if (!it->is_array()) return Fail(error, "host script: \"at\" must be an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            Reply r;
            if (!parseReply((*it)[i], "", true, "host script at[" + std::to_string(i) + "]", r)) return false;
            at_.push_back(std::move(r));
        }
    }
    if (auto it = doc.find("rules"); it != doc.end()) {
        if (!it->is_array()) return Fail(error, "host script: \"rules\" must be an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& j = (*it)[i];
            std::string where = "host script rules[" + std::to_string(i) + "]";
            if (!j.is_object()) return Fail(error, where + ": not an object");
            Rule rule;
            auto key = j.find("key");
            if (key == j.end() || !key->is_string()) return Fail(error, where + ": needs a string \"key\"");
            rule.key = key->get<std::string>();
            if (auto a = j.find("adId"); a != j.end() && a->is_string()) rule.adId = a->get<std::string>();
            if (auto e = j.find("eventName"); e != j.end() && e->is_string())
                rule.eventName = e->get<std::string>();
            rule.adType = IntMember(j, "adType");
            // Leaving "times" out keeps -1, which means no limit; 0 makes a rule that never
            // answers.
            if (j.contains("times")) {
                auto t = IntMember(j, "times");
                if (!t) return Fail(error, where + ": \"times\" must be an integer");
                rule.times = *t;
            }
            if (auto rs = j.find("replies"); rs != j.end()) {
                if (!OnlyMembers(j, {"key", "adId", "adType", "eventName", "times", "replies"}, where, error))
                    return false;
                if (!rs->is_array()) return Fail(error, where + ": \"replies\" must be an array");
                for (std::size_t k = 0; k < rs->size(); ++k) {
                    Reply r;
                    if (!parseReply((*rs)[k], rule.key, false, where + ".replies[" + std::to_string(k) + "]",
                                    r))
                        return false;
                    rule.replies.push_back(std::move(r));
                }
            } else {
                // The rule is its own single reply; the matching members are not part of it.
                Json reply = j;
                // What is left must pass parseReply's member check, which knows nothing of
                // "adType", "eventName" or "times". Removing "adId" also keeps the filter from
                // being taken for the reply's own id. The rule {"key": "FETCH_ACTIVE", "after":
                // 10} is reduced to {"after": 10}, and its key travels as a separate argument.
                for (const char* m : {"key", "adId", "adType", "eventName", "times"}) reply.erase(m);
                Reply r;
                if (!parseReply(reply, rule.key, false, where, r)) return false;
                rule.replies.push_back(std::move(r));
            }
            // Rules keep their script order, which decides which of several matching rules
            // answers.
            rules_.push_back(std::move(rule));
        }
    }
    if (auto it = doc.find("remote_config"); it != doc.end()) {
        if (!it->is_object()) return Fail(error, "host script: \"remote_config\" must be an object");
        for (auto& [k, v] : it->items())
            remote_.Set(k, v.is_string() ? v.get<std::string>() : json::WriteCompact(v));
    }
    if (auto it = doc.find("move_task_to_back"); it != doc.end()) {
        if (!it->is_boolean()) return Fail(error, "host script: \"move_task_to_back\" must be a boolean");
        moveTaskToBack_ = it->get<bool>();
    }
    return true;
}

void ScriptedHost::Attach(HostHub& hub) {
    Host::Attach(hub);
    for (const Reply& r : at_) {
        // These bodies go out as written, with no placeholder step, since no message is being
        // answered.
        std::string text = r.raw ? *r.raw : json::WriteCompact(*r.body);
        hub.PostReplyAt(*r.object, r.method.value_or("setTextFromNative"), std::move(text), r.frame);
    }
}

void ScriptedHost::SendDataFromVelmo(const std::string& message) {
    // Recorded before parsing, so messages that turn out to be unreadable are in the list too.
    messages_.push_back(message);
    std::string why;
    auto m = ParseBridgeMessage(message, &why);
    if (!m) {
        Log::Warnf("scripted host: ignoring a message ({})", why);
        return;
    }
    for (Rule& rule : rules_) {
        // A used-up rule is passed over, so a later one can take its place: with two rules for the
        // same key, the first limited to one use, message one gets the first rule's replies and
        // message two the second's.
        if (rule.times == 0 || rule.key != m->key) continue;
        if (rule.adId && *rule.adId != m->ValueString("adId")) continue;
        if (rule.eventName && *rule.eventName != m->ValueString("eventName")) continue;
        if (rule.adType && *rule.adType != m->ValueInt("adType", -1)) continue;
        // Only a positive count goes down; a negative one stays as it is and never runs out.
        if (rule.times > 0) --rule.times;
        for (const Reply& r : rule.replies) {
            // Raw text skips both substitution and JSON writing, so malformed replies reach the
            // game unchanged.
            std::string text = r.raw ? *r.raw : json::WriteCompact(Substitute(*r.body, &*m));
            hub_->PostReply(r.object.value_or(m->receivedObject), r.method.value_or(m->receivedFunc),
                            std::move(text), r.after);
        }
        // One rule answers a message; without this return, later matching rules would reply and
        // use up their counts as well.
        return;
    }
}

// The call is only noted, in the same list as moveTaskToBack, so the order between the two kinds
// can be checked.
void ScriptedHost::CallActivity(const std::string& method) {
    calls_.push_back(method);
}

std::optional<std::string> ScriptedHost::RemoteConfigGetString(const std::string& key) {
    return remote_.Get(key);
}

// The argument plays no part; the answer is the script's value, or true if it gives none.
bool ScriptedHost::MoveTaskToBack(bool) {
    calls_.push_back("moveTaskToBack");
    return moveTaskToBack_;
}

}  // namespace engine
