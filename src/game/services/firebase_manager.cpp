/*
 * Builds analytics and remote configuration messages and handles the one reply that matters here,
 * the fetch result. Message makes the common envelope, the public methods add a value where
 * needed, and SendJsonString logs and sends the text. A successful fetch reply sets isActived and
 * runs remoteConfigFetchAndActiveAction, which must be installed before the reply arrives.
 */
#include "game/services/firebase_manager.h"

#include "game/services/bridge_reply.h"
#include "game/services/constants.h"
#include "platform/log/log.h"
#include "platform/scene/registry.h"

using engine::Log;
using engine::json::Json;

void FirebaseManager::Awake() {
    // The first instance stays; a later one removes its own object, and OnDestroy then leaves
    // _instance alone because it points elsewhere.
    if (_instance && _instance != this) {
        engine::SceneObject::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::SceneObject::DontDestroyOnLoad(&gameObject());
}

void FirebaseManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool FirebaseManager::ReceiveNativeMessage(std::string_view method, const std::string& argument) {
    if (method != Constants::setTextFromNative) return false;
    setTextFromNative(argument);
    return true;
}

void FirebaseManager::SendJsonString(const std::string& jsonString) {
    Log::Info("FirebaseManager SendJsonString:" + jsonString);
    engine::HostHub::Get().SendDataFromVelmo(jsonString);
}

// Fills in the members common to all messages; the fetch request is sent just like this, without a
// value.
Json FirebaseManager::Message(const char* action) const {
    Json m = Json::object();
    m[Constants::receivedObject] = gameObject().name();
    m[Constants::receivedFunc] = Constants::setTextFromNative;
    m[Constants::key] = action;
    return m;
}

void FirebaseManager::LogEvent(const std::string& eventName, const Json& parametersJson) {
    Json m = Message(Constants::ACTION_LOG_EVENT);
    Json value = Json::object();
    value["eventName"] = eventName;
    value["parameters"] = parametersJson.is_object() ? parametersJson : Json::object();
    m[Constants::value] = std::move(value);
    SendJsonString(engine::json::WriteCompact(m));
}

void FirebaseManager::LogUserProperty(const std::string& nameProp, const std::string& valueProp) {
    Json m = Message(Constants::ACTION_LOG_USER_PROPS);
    Json value = Json::object();
    value["nameProp"] = nameProp;
    value["valueProp"] = valueProp;
    m[Constants::value] = std::move(value);
    SendJsonString(engine::json::WriteCompact(m));
}

void FirebaseManager::RemoteConfigFetchAndActive() {
    SendJsonString(engine::json::WriteCompact(Message(Constants::ACTION_FETCH_ACTIVE)));
}

// Folds "no value" into an empty string, so callers cannot tell a missing key from one set to
// empty text.
std::string FirebaseManager::RemoteConfigGetString(const std::string& keyRemote) {
    return engine::HostHub::Get().RemoteConfigGetString(keyRemote).value_or(std::string());
}

void FirebaseManager::setTextFromNative(const std::string& newValue) {
    Log::Info("FirebaseManager setTextFromNative:" + services_detail::ForLog(newValue));
    std::string error;
    auto reply = services_detail::ParseReply(newValue, error);
    if (!reply) {
        Log::Warning("FirebaseManager setTextFromNative: reply dropped: " + error);
        return;
    }
    // Failed fetches stop here, so the callback is never run with false.
    if (!reply->success || reply->key != Constants::ACTION_FETCH_ACTIVE) return;
    // With no callback installed the reply is ignored altogether and isActived stays as it was.
    if (!remoteConfigFetchAndActiveAction) return;
    isActived = true;
    // Called through a copy, so the callback may replace the member while it runs.
    auto cb = remoteConfigFetchAndActiveAction;
    cb(true);
}

GLOMPER_REGISTER_COMPONENT(FirebaseManager, [](auto&) {});
