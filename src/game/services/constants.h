/*
 * Holds compile-time strings only, so including it brings in no state; changing a value changes
 * the wire format, and the native side has to change with it.
 */
#pragma once
// Names shared by the game and the phone's native side: actions, message members, the reply method.

class Constants {
  public:
    static constexpr const char* ACTION_LOAD_ADS = "LOAD_ADS";
    static constexpr const char* ACTION_SHOW_ADS = "SHOW_ADS";
    static constexpr const char* ACTION_HIDE_ADS = "HIDE_ADS";
    static constexpr const char* ACTION_FETCH_ACTIVE = "FETCH_ACTIVE";
    static constexpr const char* ACTION_LOG_EVENT = "LOG_EVENT";
    static constexpr const char* ACTION_LOG_USER_PROPS = "LOG_USER_PROPS";
    static constexpr const char* receivedObject = "receivedObject";
    static constexpr const char* receivedFunc = "receivedFunc";
    // ParseReply spells "key" and "success" as its own literals, so editing the constants here
    // does not alter what it reads.
    static constexpr const char* key = "key";
    static constexpr const char* value = "value";
    static constexpr const char* success = "success";
    static constexpr const char* message = "message";
    static constexpr const char* data = "data";
    static constexpr const char* setTextFromNative = "setTextFromNative";
};
