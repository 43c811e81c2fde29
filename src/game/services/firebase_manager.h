#pragma once
// Analytics events and user properties, and the fetch and activation of the remote configuration, all sent
// to the native side through the bridge; the activated values are read back with a direct call.
#include <functional>
#include <string>

#include "platform/host/host.h"
#include "platform/json/json.h"
#include "platform/scene/registry.h"

class FirebaseManager : public engine::Component, public engine::NativeMessageTarget {
    GLOMPER_COMPONENT(FirebaseManager)
  public:
    static constexpr const char* EVENT_APP_OPEN = "app_open";
    static constexpr const char* EVENT_SELECT_CONTENT = "select_content";
    static constexpr const char* EVENT_LEVEL_START = "level_start";
    static constexpr const char* EVENT_LEVEL_END = "level_end";
    static constexpr const char* PARAM_ITEM_ID = "item_id";
    static constexpr const char* PARAM_CONTENT_TYPE = "content_type";
    static constexpr const char* PARAM_LEVEL_NAME = "level_name";
    static constexpr const char* PARAM_SUCCESS = "success";

    static FirebaseManager* Instance() { return _instance; }

    // Run when the native side reports the remote configuration activated; set by RemoteConfigManager.
    std::function<void(bool success)> remoteConfigFetchAndActiveAction;
    bool isActived = false;

    // `parametersJson` is sent unchanged; anything but an object is sent as an empty object.
    void LogEvent(const std::string& eventName,
                  const engine::json::Json& parametersJson = engine::json::Json::object());
    void LogUserProperty(const std::string& nameProp, const std::string& valueProp);
    void RemoteConfigFetchAndActive();
    // The activated remote value of a key; empty when the native side has none.
    std::string RemoteConfigGetString(const std::string& keyRemote);

    void setTextFromNative(const std::string& newValue);
    void SendJsonString(const std::string& jsonString);

    void Awake() override;
    void OnDestroy() override;
    bool ReceiveNativeMessage(std::string_view method, const std::string& argument) override;

  private:
    engine::json::Json Message(const char* action) const;
    static inline FirebaseManager* _instance = nullptr;
};
