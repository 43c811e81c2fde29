#pragma once
// The phone's native side, as the game sees it.
//
// The game talks to the native side in two ways: bridge messages (a JSON string handed to
// `sendDataFromVelmo`, answered later by a reply delivered to a method of a named scene object) and
// direct calls that answer at once (the no-argument activity calls, `remoteConfigGetString`,
// `moveTaskToBack`). Game code reaches all of it through HostHub::Get(); which Host sits behind it
// (the desktop simulation, a scripted host for tests, a test double) is the app's choice.
//
// Replies are never delivered from inside a send: they are queued and handed out on the main
// thread at the start of a frame (HostHub::BeginFrame), before any component updates.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"

namespace engine {

class HostHub;
class Transcript;

// Implemented by components the native side may call by method name (on the phone: a message to a
// scene object). Returns false when `method` is not one of the target's.
class NativeMessageTarget {
  public:
    virtual ~NativeMessageTarget() = default;
    virtual bool ReceiveNativeMessage(std::string_view method, const std::string& argument) = 0;
};

class Host {
  public:
    virtual ~Host() = default;
    virtual const char* Name() const = 0;
    // Called when the host is installed; `hub` outlives the host.
    virtual void Attach(HostHub& hub) { hub_ = &hub; }

    virtual void SendDataFromVelmo(const std::string& message) = 0;
    // One of the no-argument activity methods ("ExitGame", "RateGame", ...).
    virtual void CallActivity(const std::string& method) = 0;
    // The activated remote value of a key; nothing when there is none.
    virtual std::optional<std::string> RemoteConfigGetString(const std::string& key) = 0;
    virtual bool MoveTaskToBack(bool nonRoot) = 0;

    // Once per frame before replies are delivered; `unscaledDt` is real (or headless) frame time,
    // because ads keep playing while the game's time is stopped.
    virtual void Tick(std::uint64_t /*frame*/, double /*unscaledDt*/) {}

  protected:
    HostHub* hub_ = nullptr;
};

// What the app lends the native side: where the player's data lives and how to quit or minimise.
struct HostEnvironment {
    std::string dataDir;
    std::function<void()> quit;
    std::function<void()> minimize;
    // A full-screen ad covers the game the way another activity does on the phone: the app is paused.
    std::function<void(bool paused)> appPaused;
};

class HostHub {
  public:
    static HostHub& Get();

    // Delivers one reply; returns whether some target took it.
    using Deliverer = std::function<bool(const std::string& object, const std::string& method,
                                         const std::string& argument)>;

    HostHub();
    ~HostHub();
    HostHub(const HostHub&) = delete;
    HostHub& operator=(const HostHub&) = delete;

    // Replaces the host; nullptr installs the silent host, which answers nothing. Pending replies
    // of the previous host are dropped.
    void Install(std::unique_ptr<Host> host);
    Host& host() { return *host_; }
    void SetDeliverer(Deliverer deliverer);
    void SetEnvironment(HostEnvironment env) { env_ = std::move(env); }
    const HostEnvironment& environment() const { return env_; }
    // JSON lines of every message, reply and direct call, with frame numbers. Empty path closes.
    bool OpenTranscript(const std::string& path);
    // Back to the start state: silent host, no replies, no transcript, frame 0, no deliverer.
    void Reset();

    // Game side.
    void SendDataFromVelmo(const std::string& message);
    void CallActivity(const std::string& method);
    std::optional<std::string> RemoteConfigGetString(const std::string& key);
    bool MoveTaskToBack(bool nonRoot);

    // Native side: queue a reply for `object`.`method`. It is delivered at the start of frame
    // Frame() + delayFrames; from outside Tick the delay is at least one frame, so a reply never
    // reaches the game inside the call that caused it. Safe to call from any thread.
    void PostReply(std::string object, std::string method, std::string argument,
                   std::uint64_t delayFrames = 1);
    // Queue a reply for an absolute frame (scripted replies); past frames mean the next delivery.
    void PostReplyAt(std::string object, std::string method, std::string argument, std::uint64_t frame);
    std::uint64_t Frame() const { return frame_; }
    std::size_t PendingReplies() const;

    // App: once per frame, before any component update.
    void BeginFrame(std::uint64_t frame, double unscaledDt);

  private:
    struct Pending {
        std::uint64_t due;
        std::uint64_t seq;
        std::string object, method, argument;
    };
    void Record(json::Json line);

    std::unique_ptr<Host> host_;
    Deliverer deliverer_;
    HostEnvironment env_;
    std::unique_ptr<Transcript> transcript_;
    mutable std::mutex mutex_;  // guards pending_ and seq_: a native side may post from its own thread
    std::vector<Pending> pending_;
    std::uint64_t seq_ = 0;
    std::uint64_t frame_ = 0;
    bool ticking_ = false;
};

// The app's deliverer: hands a reply to the NativeMessageTarget components of the active scene object
// with that name (inactive and destroyed objects are not found, as on the phone).
bool DeliverToScene(const std::string& object, const std::string& method, const std::string& argument);

}  // namespace engine
