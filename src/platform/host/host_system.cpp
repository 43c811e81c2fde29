// Plugs the native side into the program: its command-line flags, the host chosen at start-up, reply
// delivery at the start of every frame and the host's part of the state dump.
#include "platform/app/app.h"
#include "platform/app/engine.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/host/host_window.h"
#include "platform/host/scripted_host.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace engine {

bool DeliverToScene(const std::string& object, const std::string& method, const std::string& argument) {
    SceneObject* target = World::Get().Find(object);
    if (!target) return false;
    // Collected first: a handler may add components. Destruction waits for the end of the frame.
    std::vector<NativeMessageTarget*> receivers;
    for (auto& c : target->components())
        if (c->IsAlive())
            if (auto* r = dynamic_cast<NativeMessageTarget*>(c.get())) receivers.push_back(r);
    bool taken = false;
    for (auto* r : receivers)
        if (r->ReceiveNativeMessage(method, argument)) taken = true;
    return taken;
}

namespace {

class HostSystem final : public EngineSystem {
  public:
    void OnFrameStart() override {
        if (auto* desktop = dynamic_cast<DesktopHost*>(&HostHub::Get().host())) FeedCoveringInput(*desktop);
        HostHub::Get().BeginFrame(static_cast<std::uint64_t>(Time::frameCount()), Time::unscaledDeltaTime());
    }
    void OnDumpState(nlohmann::ordered_json& root) override {
        auto& host = HostHub::Get().host();
        nlohmann::ordered_json h;
        h["name"] = host.Name();
        h["pendingReplies"] = HostHub::Get().PendingReplies();
        if (auto* desktop = dynamic_cast<DesktopHost*>(&host)) {
            const auto& v = desktop->view();
            h["banner"] = v.bannerVisible;
            h["card"] = v.card ? nlohmann::ordered_json{{"adId", v.card->adId}, {"adType", v.card->adType}}
                               : nlohmann::ordered_json(nullptr);
            h["overlay"] =
                v.overlay ? nlohmann::ordered_json(v.overlay->title) : nlohmann::ordered_json(nullptr);
        }
        root["host"] = std::move(h);
    }
};

HostSystem& System() {
    static HostSystem s;
    return s;
}

// Runs that must repeat exactly: the same rule the app uses for its fixed 1/60 s frames.
bool Automated(const AppOptions& opt) {
    return opt.headless || opt.fixedStep || opt.frames >= 0 || !opt.replay.empty() || !opt.record.empty();
}

bool StartHost(const AppOptions& opt) {
    HostHub& hub = HostHub::Get();
    hub.Reset();  // frame numbers start again with the run
    HostEnvironment env;
    env.dataDir = Paths::UserDir();
    env.quit = [] { Engine::Get().RequestQuit(); };
    env.appPaused = [](bool paused) { Engine::Get().NotifyApplicationPause(paused); };
    env.minimize = MinimizeWindow;
    hub.SetEnvironment(env);
    hub.SetDeliverer(DeliverToScene);

    std::string transcript = opt.Value("--host-transcript");
    if (!transcript.empty() && !hub.OpenTranscript(transcript)) return false;

    std::string script = opt.Value("--host-script");
    if (!script.empty()) {
        std::string error;
        auto host = ScriptedHost::FromFile(script, &error);
        if (!host) {
            Log::Error(error);
            std::fprintf(stderr, "glomper: %s\n", error.c_str());
            return false;
        }
        hub.Install(std::move(host));
    } else {
        auto desktop = std::make_unique<DesktopHost>(
            DesktopHostOptions{Paths::UserDir(), opt.Value("--remote-config"), Automated(opt)});
        desktop->UseRunSeed(opt.seed, opt.seedFixed);
        Log::Infof("desktop host: ad network seed {}", desktop->seed());
        hub.Install(std::move(desktop));
    }
    Log::Infof("host: {}", hub.host().Name());
    Engine::Get().RemoveSystem(&System());     // a second run in the same process (tests)
    Engine::Get().AddSystem(&System(), -150);  // before the window polls events: covering input is ours
    return true;
}

const bool registered [[maybe_unused]] = [] {
    AppHooks::AddFlag("--host-script", true, "answer the game's native calls from a script FILE (tests)");
    AppHooks::AddFlag("--host-transcript", true,
                      "write every native message and reply to FILE as JSON lines");
    AppHooks::AddFlag(
        "--remote-config", true,
        "serve the remote configuration from FILE (default: remote_config.json in the player's folder)");
    AppHooks::AddStartup(10, StartHost);
    // The host itself stays until exit so that the state dump can still describe it.
    AppHooks::AddShutdown([] { HostHub::Get().OpenTranscript(""); });
    return true;
}();

}  // namespace
}  // namespace engine
