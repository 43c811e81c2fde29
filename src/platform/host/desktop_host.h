#pragma once
// The native side on the desktop: a simulated ad network, an analytics log and a remote
// configuration served from a file, behaving the way the phone's side does.
//
// Ads: a load succeeds, finds no ad (fill rate) or fails (failure rate) after a random latency.
// A shown banner appears as a strip at the bottom of the window; an interstitial or rewarded ad
// is a full-screen card with a countdown. A rewarded card pays its reward when the countdown ends
// and may be closed at any time (closing early forfeits the reward); an interstitial can be closed
// once its countdown ends. Closing answers "dismissed". The card's own timers use real time: the
// game's time is stopped while an ad plays.
//
// Analytics events and user properties are appended as JSON lines to analytics.jsonl in the data
// folder. "FETCH_ACTIVE" reads remote_config.json from the data folder (or the file given with
// --remote-config) at each fetch and activates it.
//
// Tuning lives in host_settings.json in the data folder; every member is optional:
//   {"ads": {"fill_rate": 0.9, "failure_rate": 0.05, "latency_min": 0.3, "latency_max": 1.2,
//            "interstitial_seconds": 3, "rewarded_seconds": 5, "reward_amount": 1,
//            "auto_close": true, "auto_close_delay": 0.5},
//    "remote_config": {"fetch_latency": 0.5}, "overlay_seconds": 3, "seed": 1}
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/remote_values.h"

namespace engine {

struct DesktopHostSettings {
    double fillRate = 0.9;
    double failureRate = 0.05;
    double latencyMin = 0.3, latencyMax = 1.2;  // seconds from request to answer
    double interstitialSeconds = 3;
    double rewardedSeconds = 5;
    int rewardAmount = 1;
    // Cards close by themselves after their countdown; unset means "when the run is automated".
    std::optional<bool> autoClose;
    double autoCloseDelay = 0.5;
    double fetchLatency = 0.5;
    double overlaySeconds = 3;
    unsigned seed = 1;
    bool seedGiven = false;  // the file named a seed

    // Defaults for members that are missing; unreadable files and wrong types give warnings.
    static DesktopHostSettings FromText(const std::string& text, std::vector<std::string>* warnings);
    static DesktopHostSettings FromFile(const std::string& path, std::vector<std::string>* warnings);
};

struct DesktopHostOptions {
    std::string dataDir;           // analytics.jsonl, host_settings.json, remote_config.json
    std::string remoteConfigPath;  // --remote-config; empty: remote_config.json in dataDir
    // No player at the controls (headless, replays, recordings, fixed frame counts): cards close by
    // themselves after their countdown and clicks on them are ignored, so that runs repeat exactly.
    bool automated = false;
};

// Where the window shows the native side's pieces, in fractions of the window (origin top left).
struct DesktopHostLayout {
    struct Box {
        float x, y, w, h;
        bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    };
    static constexpr float kBannerHeight = 0.1f;  // strip along the bottom edge
    // The card's close button: a square near the top right corner, for a window of this width / height.
    static Box CloseButton(float aspect) {
        const float side = 0.11f, w = side / (aspect > 0 ? aspect : 1.0f);
        return {0.97f - w, 0.03f, w, side};
    }
};

// What the window shows of the native side; drawn over the game.
struct DesktopHostView {
    bool bannerVisible = false;
    struct Card {
        std::string adId;
        int adType = 0;  // 1 rewarded, 2 interstitial
        double duration = 0, elapsed = 0;
        bool rewardGiven = false;
        bool Closable() const { return adType == 1 || elapsed >= duration; }
        double Remaining() const { return elapsed >= duration ? 0 : duration - elapsed; }
    };
    std::optional<Card> card;
    struct Overlay {
        std::string title, text;
        double remaining = 0;
    };
    std::optional<Overlay> overlay;
};

class DesktopHost final : public Host {
  public:
    DesktopHost(DesktopHostOptions options, DesktopHostSettings settings);
    // Reads host_settings.json from the data folder.
    explicit DesktopHost(DesktopHostOptions options);
    ~DesktopHost() override;

    const char* Name() const override { return "desktop"; }
    void SendDataFromVelmo(const std::string& message) override;
    void CallActivity(const std::string& method) override;
    std::optional<std::string> RemoteConfigGetString(const std::string& key) override;
    bool MoveTaskToBack(bool nonRoot) override;
    void Tick(std::uint64_t frame, double unscaledDt) override;

    const DesktopHostView& view() const { return view_; }
    const DesktopHostSettings& settings() const { return settings_; }
    // The seed the simulated ad network draws from: the settings' until the run's is given.
    std::uint32_t seed() const { return seed_; }
    // The run's seed (see AppOptions): the ad network draws from it unless the settings name a seed, and
    // always when the run must repeat it (`fixed`: a replay, --seed). Absent: the settings' seed stays.
    void UseRunSeed(std::optional<std::uint32_t> runSeed, bool fixed);
    // The card's close button; ignored while an interstitial's countdown runs.
    void CloseCard();
    void DismissOverlay();
    // The player's input while a card or page covers the game; true when the host took it. Positions
    // are fractions of the window. Back (Escape) closes a card when it may be closed.
    bool Click(float x, float y, float aspect);
    bool BackPressed();
    bool automated() const { return options_.automated; }
    bool Covering() const { return view_.card.has_value() || view_.overlay.has_value(); }
    // Whether the host has a unit ready to show.
    bool UnitReady(const std::string& adId) const;

  private:
    struct Unit {
        int adType = 0;
        bool ready = false;
    };
    struct Timer {
        enum Kind { Load, Fetch } kind;
        double remaining;
        std::string object, method;  // where the answer goes
        std::string adId;
        int adType = 0;
    };
    struct ReplyTo {
        std::string object, method;
    };
    void Reply(const ReplyTo& to, const std::string& text, std::uint64_t delay);
    void AdReply(const ReplyTo& to, const char* key, const std::string& adId, int state, const char* message,
                 std::optional<int> data, std::uint64_t delay);
    void FinishLoad(const Timer& t);
    void FinishFetch(const Timer& t);
    void Analytics(json::Json line);
    void SetCard(std::optional<DesktopHostView::Card> card);
    double Roll();

    DesktopHostOptions options_;
    DesktopHostSettings settings_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    std::map<std::string, Unit> units_;
    std::vector<Timer> timers_;
    RemoteValues active_;
    DesktopHostView view_;
    ReplyTo cardReplyTo_;
    double cardOverTime_ = 0;  // real time since the card became closable
    std::FILE* analytics_ = nullptr;
    bool analyticsFailed_ = false;
};

}  // namespace engine
