// The scripted native side: an arbitrary script, then the game's usual messages against it.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "platform/host/scripted_host.h"

// The hub is one object shared by all inputs, so each run installs its own host and ends with a
// reset, or one script's leftovers could reach the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression runs the set-up once, on the first input, because a static local is
    // initialised a single time.
    static bool quiet = (QuietServices(), true);
    (void)quiet;
    std::string error;
    auto host =
        engine::ScriptedHost::FromText(std::string(reinterpret_cast<const char*>(data), size), &error);
    // A script that is refused yields no host, which is a valid outcome and ends the run.
    if (!host) return 0;
    auto& hub = engine::HostHub::Get();
    hub.Install(std::move(host));
    // Accepts every delivery, so no scene objects are needed to receive the replies.
    hub.SetDeliverer([](const std::string&, const std::string&, const std::string&) { return true; });
    for (
        const char* m : {
            R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"LOAD_ADS","value":{"adId":"a","adType":1}})",
            R"({"receivedObject":"AdManager","receivedFunc":"setTextFromNative","key":"SHOW_ADS","value":{"adId":"a","adType":1}})",
            R"({"receivedObject":"FirebaseManager","receivedFunc":"setTextFromNative","key":"FETCH_ACTIVE"})",
            R"({"receivedObject":"FirebaseManager","receivedFunc":"setTextFromNative","key":"LOG_EVENT","value":{"eventName":"app_open","parameters":{}}})",
        })
        hub.SendDataFromVelmo(m);
    hub.RemoteConfigGetString("level_1");
    for (std::uint64_t f = 1; f <= 3; ++f) hub.BeginFrame(f, 1.0 / 60);
    hub.Reset();
    return 0;
}
