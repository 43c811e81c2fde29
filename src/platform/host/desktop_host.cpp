/*
 * Plays the phone's part for the game on a desktop: simulated ads, analytics written to a file,
 * remote configuration read from one, and notes in place of store pages. JSON messages come in
 * through SendDataFromVelmo, which answers at once or queues a timer; Tick counts the timers down,
 * finishes them and runs the ad card and the overlay. What should be on screen is kept in view_,
 * which Click and BackPressed also change. Answers leave through hub_, which must be set before a
 * message that wants a reply arrives. Chance comes from one seeded generator, so the order of
 * requests matters to a repeatable run.
 */
#include "platform/host/desktop_host.h"

#include <algorithm>
#include <ctime>

#include "platform/host/bridge_message.h"
#include "platform/host/host_window.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"

namespace engine {
namespace {

using json::Json;

// State codes the game understands (see the ad manager).
constexpr int kLoaded = 1;
constexpr int kLoadFailed = 0;
constexpr int kNoFill = 3;
// A full-screen ad reports 100 when shown, 103 once its time is up if it is rewarded, and 102 when
// closed. A banner reports only 100.
constexpr int kPresented = 100;
constexpr int kNotShown = 101;
constexpr int kDismissed = 102;
constexpr int kRewarded = 103;

// Frame times do not add up to round seconds exactly.
constexpr double kEps = 1e-6;

// Leaves `out` alone unless the member is a number within lo and hi, both included, so the
// caller's default survives. A fill_rate of 1.5 gives the warning "ads.fill_rate must be a number
// from 0.000000 to 1.000000; default kept".
void ReadNumber(const Json& obj, const char* name, double& out, double lo, double hi,
                const std::string& where, std::vector<std::string>* warnings) {
    auto it = obj.find(name);
    if (it == obj.end()) return;
    if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
        if (warnings)
            warnings->push_back(where + "." + name + " must be a number from " + std::to_string(lo) + " to " +
                                std::to_string(hi) + "; default kept");
        return;
    }
    out = it->get<double>();
}

// One row per activity call; CallActivity finds it by an exact match on `method`.
struct Page {
    const char* method;
    const char* title;
    const char* text;
};
// What the phone would open for each activity call; the desktop shows a small note instead.
constexpr Page kPages[] = {
    {"RateGame", "Rate Glomper", "On a phone this opens the store page to rate the game."},
    {"RateNativeGame", "Enjoying Glomper?", "On a phone this asks you to rate the game."},
    {"PrivacyGame", "Privacy",
     "Progress stays on this computer. Analytics go to analytics.jsonl in the data folder."},
    {"MoreGame", "More games", "On a phone this opens the list of our other games."},
    {"GooglePlus", "Game services", "On a phone this opens the game services page."},
};

}  // namespace

// Starts from the defaults and overrides them one by one, so one bad value costs only itself. Text
// that does not parse to an object yields the defaults.
DesktopHostSettings DesktopHostSettings::FromText(const std::string& text,
                                                  std::vector<std::string>* warnings) {
    DesktopHostSettings s;
    auto read = json::ReadLenient(text);
    if (!read.ok() || !read.value->is_object()) {
        if (warnings)
            warnings->push_back(
                "host settings: " + (read.ok() ? std::string("not a JSON object") : read.error) +
                "; defaults used");
        return s;
    }
    const Json& doc = *read.value;
    if (auto ads = doc.find("ads"); ads != doc.end() && ads->is_object()) {
        ReadNumber(*ads, "fill_rate", s.fillRate, 0, 1, "ads", warnings);
        ReadNumber(*ads, "failure_rate", s.failureRate, 0, 1, "ads", warnings);
        ReadNumber(*ads, "latency_min", s.latencyMin, 0, 60, "ads", warnings);
        ReadNumber(*ads, "latency_max", s.latencyMax, 0, 60, "ads", warnings);
        ReadNumber(*ads, "interstitial_seconds", s.interstitialSeconds, 0, 600, "ads", warnings);
        ReadNumber(*ads, "rewarded_seconds", s.rewardedSeconds, 0, 600, "ads", warnings);
        ReadNumber(*ads, "auto_close_delay", s.autoCloseDelay, 0, 600, "ads", warnings);
        // ReadNumber writes only doubles, so the amount takes a detour through one; the cast drops
        // a fraction, making 2.7 a reward of 2.
        double amount = s.rewardAmount;
        ReadNumber(*ads, "reward_amount", amount, 0, 1e6, "ads", warnings);
        s.rewardAmount = static_cast<int>(amount);
        if (auto ac = ads->find("auto_close"); ac != ads->end() && ac->is_boolean())
            s.autoClose = ac->get<bool>();
        // Keeps the range the right way round for the interpolation in LOAD_ADS: a minimum of 3
        // with a maximum of 1 becomes 1 to 3.
        if (s.latencyMax < s.latencyMin) std::swap(s.latencyMin, s.latencyMax);
    }
    if (auto rc = doc.find("remote_config"); rc != doc.end() && rc->is_object())
        ReadNumber(*rc, "fetch_latency", s.fetchLatency, 0, 60, "remote_config", warnings);
    ReadNumber(doc, "overlay_seconds", s.overlaySeconds, 0, 600, "settings", warnings);
    // -1 lies outside the accepted range, so a value of 0 or more afterwards means the file gave a
    // valid seed. A seed of 0 counts as given.
    double seed = -1;
    ReadNumber(doc, "seed", seed, 0, 4294967295.0, "settings", warnings);
    if (seed >= 0) {
        s.seed = static_cast<unsigned>(seed);
        s.seedGiven = true;
    }
    return s;
}

DesktopHostSettings DesktopHostSettings::FromFile(const std::string& path,
                                                  std::vector<std::string>* warnings) {
    constexpr std::size_t kMaxBytes = 64 * 1024;
    std::string text;
    ReadStatus status = ReadFileLimited(path, kMaxBytes, text);
    if (status != ReadStatus::Ok) {
        // The settings file is optional: its absence is silent, while one that is too large or
        // unreadable is reported.
        if (status != ReadStatus::Missing && warnings)
            warnings->push_back("host settings: " + path + ": " + DescribeRead(status, path, kMaxBytes) +
                                "; defaults used");
        return {};
    }
    return FromText(text, warnings);
}

namespace {
DesktopHostSettings LoadSettings(const DesktopHostOptions& o) {
    std::vector<std::string> warnings;
    auto s = DesktopHostSettings::FromFile(o.dataDir + "/host_settings.json", &warnings);
    for (auto& w : warnings) Log::Warning(w);
    return s;
}
}  // namespace

// Passes `options` as a copy, not moved, because LoadSettings reads it in the same call and the
// order of the two arguments is unspecified.
DesktopHost::DesktopHost(DesktopHostOptions options) : DesktopHost(options, LoadSettings(options)) {}

DesktopHost::DesktopHost(DesktopHostOptions options, DesktopHostSettings settings)
    : options_(std::move(options)), settings_(settings), seed_(settings.seed), rng_(seed_) {
    // An explicit auto_close wins, even when false; otherwise automated runs close their ads
    // themselves. From here on the option holds a value, which Tick relies on when it dereferences
    // it.
    if (!settings_.autoClose) settings_.autoClose = options_.automated;
}

DesktopHost::~DesktopHost() {
    if (analytics_) std::fclose(analytics_);
}

// A seed from the settings beats the run's seed unless `fixed` is set: with 7 in the settings and
// 42 for the run, 7 stays when `fixed` is false and 42 takes over when it is true. Reseeding
// restarts the sequence, so call this before the first ad request if the whole run is to repeat.
void DesktopHost::UseRunSeed(std::optional<std::uint32_t> runSeed, bool fixed) {
    if (!runSeed || (settings_.seedGiven && !fixed)) return;
    seed_ = *runSeed;
    rng_.seed(seed_);
}

// Draws from 0 up to but not including 1, so FinishLoad's comparisons make a rate of 0 mean never
// and a rate of 1 mean always.
double DesktopHost::Roll() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

// An empty object name means the sender wants no answer. Direct answers in SendDataFromVelmo pass
// a delay of 1; those from Tick and CloseCard pass 0.
void DesktopHost::Reply(const ReplyTo& to, const std::string& text, std::uint64_t delay) {
    if (to.object.empty()) return;
    hub_->PostReply(to.object, to.method, text, delay);
}

// `success` is true even for a refused or failed ad, since the outcome travels in `state`: a
// no-fill reply has success true and state 3. `message` and `data` are left out of the object when
// not given.
void DesktopHost::AdReply(const ReplyTo& to, const char* key, const std::string& adId, int state,
                          const char* message, std::optional<int> data, std::uint64_t delay) {
    Json value = Json::object();
    value["adId"] = adId;
    value["state"] = state;
    if (message) value["message"] = message;
    if (data) value["data"] = *data;
    Json reply = Json::object();
    reply["key"] = key;
    reply["success"] = true;
    reply["value"] = std::move(value);
    Reply(to, json::WriteCompact(reply), delay);
}

// LOAD_ADS and FETCH_ACTIVE normally just queue a timer and are answered from Tick. HIDE_ADS and
// the two logging actions send no reply, and an unknown action is only logged.
void DesktopHost::SendDataFromVelmo(const std::string& message) {
    std::string why;
    auto m = ParseBridgeMessage(message, &why);
    if (!m) {
        Log::Warnf("desktop host: ignoring a message ({})", why);
        return;
    }
    ReplyTo to{m->receivedObject, m->receivedFunc};
    const std::string adId = m->ValueString("adId");
    const int adType = static_cast<int>(m->ValueInt("adType", -1));

    if (m->key == "LOAD_ADS") {
        // Type 0 is a banner, 1 a rewarded ad and 2 an interstitial. A missing adType reads as -1
        // and is refused here.
        if (adId.empty() || adType < 0 || adType > 2) {
            AdReply(to, "LOAD_ADS", adId, kLoadFailed, "Invalid ad request", std::nullopt, 1);
            return;
        }
        // With a range of 1 to 3, a roll of 0.25 gives a latency of 1.5. The roll is drawn at the
        // request, the ones that decide the outcome only in FinishLoad.
        double latency = settings_.latencyMin + (settings_.latencyMax - settings_.latencyMin) * Roll();
        timers_.push_back({Timer::Load, latency, to.object, to.method, adId, adType});
    } else if (m->key == "SHOW_ADS") {
        auto unit = units_.find(adId);
        if (unit == units_.end() || !unit->second.ready) {
            AdReply(to, "SHOW_ADS", adId, kNotShown, "No ad ready", std::nullopt, 1);
            return;
        }
        // A banner takes no card and stays ready, so it can be shown again without another load.
        if (unit->second.adType == 0) {
            view_.bannerVisible = true;
            AdReply(to, "SHOW_ADS", adId, kPresented, nullptr, std::nullopt, 1);
            return;
        }
        // Tested before `ready` is cleared, so a refused ad is not used up and can be shown later.
        if (view_.card) {
            AdReply(to, "SHOW_ADS", adId, kNotShown, "Another ad is showing", std::nullopt, 1);
            return;
        }
        unit->second.ready = false;  // full-screen ads are single-use
        DesktopHostView::Card card;
        card.adId = adId;
        card.adType = unit->second.adType;
        card.duration = card.adType == 1 ? settings_.rewardedSeconds : settings_.interstitialSeconds;
        SetCard(card);
        // The reward and the dismissal are reported long after this message is gone, so its reply
        // target is kept with the card.
        cardReplyTo_ = to;
        cardOverTime_ = 0;
        AdReply(to, "SHOW_ADS", adId, kPresented, nullptr, std::nullopt, 1);
    } else if (m->key == "HIDE_ADS") {
        auto unit = units_.find(adId);
        // One flag serves all banner units, so hiding any loaded banner unit clears it.
        if (unit != units_.end() && unit->second.adType == 0) view_.bannerVisible = false;
    } else if (m->key == "LOG_EVENT") {
        Json line = Json::object();
        line["event"] = m->ValueString("eventName");
        // The payload may be null, so it is searched only when it is an object; without parameters
        // the line gets an empty object.
        auto params = m->value.is_object() ? m->value.find("parameters") : m->value.end();
        line["parameters"] = m->value.is_object() && params != m->value.end() ? *params : Json::object();
        Analytics(std::move(line));
    } else if (m->key == "LOG_USER_PROPS") {
        Json line = Json::object();
        line["user_property"] = m->ValueString("nameProp");
        line["value"] = m->ValueString("valueProp");
        Analytics(std::move(line));
    } else if (m->key == "FETCH_ACTIVE") {
        timers_.push_back({Timer::Fetch, settings_.fetchLatency, to.object, to.method, {}, 0});
    } else {
        Log::Warnf("desktop host: unknown action \"{}\"", m->key);
    }
}

// Failure is rolled first and fill only if that passes: a failure rate of 0.1 with a fill rate of
// 0.5 gives 10% errors, 45% no fill and 45% loaded. Neither bad outcome touches units_, so an ad
// that was already ready stays ready.
void DesktopHost::FinishLoad(const Timer& t) {
    ReplyTo to{t.object, t.method};
    if (Roll() < settings_.failureRate) {
        AdReply(to, "LOAD_ADS", t.adId, kLoadFailed, "Network error (simulated)", std::nullopt, 0);
        return;
    }
    if (Roll() >= settings_.fillRate) {
        AdReply(to, "LOAD_ADS", t.adId, kNoFill, "No fill (simulated)", std::nullopt, 0);
        return;
    }
    Unit& unit = units_[t.adId];
    // A banner that is reloaded while it shows keeps showing.
    unit.adType = t.adType;
    unit.ready = true;
    AdReply(to, "LOAD_ADS", t.adId, kLoaded, nullptr, std::nullopt, 0);
}

// The file is read when the latency has passed, not at the request, so edits made in between
// count.
void DesktopHost::FinishFetch(const Timer& t) {
    ReplyTo to{t.object, t.method};
    std::string path = options_.remoteConfigPath.empty() ? options_.dataDir + "/remote_config.json"
                                                         : options_.remoteConfigPath;
    RemoteValues fetched;
    std::string error;
    Json reply = Json::object();
    reply["key"] = "FETCH_ACTIVE";
    // Loads into a separate object, so a failed fetch leaves the active values as they were.
    if (fetched.LoadFile(path, &error)) {
        active_ = std::move(fetched);
        reply["success"] = true;
        Log::Infof("desktop host: remote configuration activated ({} values from {})", active_.all().size(),
                   path);
    } else {
        Log::Warnf("desktop host: remote configuration not fetched: {}", error);
        reply["success"] = false;
    }
    Reply(to, json::WriteCompact(reply), 0);
}

// Opens the file for appending at the first event. If that fails, the failure is remembered and
// later events are dropped without another warning.
void DesktopHost::Analytics(Json line) {
    if (analyticsFailed_) return;
    if (!analytics_) {
        std::string path =
            options_.dataDir.empty() ? "analytics.jsonl" : options_.dataDir + "/analytics.jsonl";
        analytics_ = std::fopen(path.c_str(), "a");
        if (!analytics_) {
            analyticsFailed_ = true;
            Log::Warnf("desktop host: cannot write {}; analytics are dropped", path);
            return;
        }
    }
    Json full = Json::object();
    full["frame"] = hub_ ? hub_->Frame() : 0;
    full["time"] = static_cast<long long>(std::time(nullptr));
    // Copied after frame and time, so a member of the same name in `line` would replace them.
    for (auto& [k, v] : line.items()) full[k] = v;
    std::string text = json::WriteCompact(full) + "\n";
    std::fwrite(text.data(), 1, text.size(), analytics_);
    // Flushed per line so that events already logged survive if the game crashes.
    std::fflush(analytics_);
    EchoAnalytics(text);
}

void DesktopHost::CallActivity(const std::string& method) {
    if (method == "ExitGame") {
        if (hub_ && hub_->environment().quit) hub_->environment().quit();
        return;
    }
    if (method == "BannerShow" || method == "BannerHide") {
        view_.bannerVisible = method == "BannerShow";
        return;
    }
    for (const Page& p : kPages) {
        if (method == p.method) {
            // Replaces a note that is already up and starts its time afresh.
            view_.overlay = DesktopHostView::Overlay{p.title, p.text, settings_.overlaySeconds};
            return;
        }
    }
    // Known calls with nothing to do on a desktop; listed so they do not reach the warning.
    if (method == "PauseGame" || method == "GameOver" || method == "CompleteGame") return;
    Log::Warnf("desktop host: unknown activity call \"{}\"", method);
}

std::optional<std::string> DesktopHost::RemoteConfigGetString(const std::string& key) {
    return active_.Get(key);
}

bool DesktopHost::MoveTaskToBack(bool) {
    if (hub_ && hub_->environment().minimize) {
        hub_->environment().minimize();
        return true;
    }
    return false;
}

void DesktopHost::CloseCard() {
    if (!view_.card || !view_.card->Closable()) return;
    // Copied first because SetCard destroys the card that holds it, and the reply still needs the
    // id.
    std::string adId = view_.card->adId;
    SetCard(std::nullopt);
    AdReply(cardReplyTo_, "SHOW_ADS", adId, kDismissed, nullptr, std::nullopt, 0);
}

void DesktopHost::DismissOverlay() {
    view_.overlay.reset();
}

// Every change of the card goes through here so that appPaused fires only when a card appears or
// goes away, not when one replaces another. view_ is updated before the callback, which therefore
// sees the new state.
void DesktopHost::SetCard(std::optional<DesktopHostView::Card> card) {
    bool was = view_.card.has_value();
    view_.card = std::move(card);
    bool is = view_.card.has_value();
    if (was != is && hub_ && hub_->environment().appPaused) hub_->environment().appPaused(is);
}

// Returns whether the click was used up. The card comes before the overlay, and it swallows clicks
// even while it cannot be closed yet.
bool DesktopHost::Click(float x, float y, float aspect) {
    if (view_.card) {
        if (DesktopHostLayout::CloseButton(aspect).Contains(x, y)) CloseCard();
        return true;  // the card takes every click, like a full-screen activity
    }
    if (view_.overlay) {
        DismissOverlay();
        return true;
    }
    return false;
}

// Follows the same order as Click: true means the press was used, even if the card refused to
// close.
bool DesktopHost::BackPressed() {
    if (view_.card) {
        CloseCard();
        return true;
    }
    if (view_.overlay) {
        DismissOverlay();
        return true;
    }
    return false;
}

bool DesktopHost::UnitReady(const std::string& adId) const {
    auto it = units_.find(adId);
    return it != units_.end() && it->second.ready;
}

void DesktopHost::Tick(std::uint64_t, double dt) {
    // Timers finish in the order they end; equal ends keep request order.
    for (Timer& t : timers_) t.remaining -= dt;
    std::vector<Timer> done;
    auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                       [](const Timer& t) { return t.remaining > kEps; });
    // Finished timers leave timers_ before any of them is handled, so a timer added meanwhile
    // cannot disturb the loop below.
    done.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
    timers_.erase(split, timers_.end());
    // The more overdue timer goes first: after a step of 0.5, timers that had 0.3 and 0.1 left
    // stand at -0.2 and -0.4, so the second finishes first.
    std::stable_sort(done.begin(), done.end(),
                     [](const Timer& a, const Timer& b) { return a.remaining < b.remaining; });
    for (const Timer& t : done) {
        if (t.kind == Timer::Load)
            FinishLoad(t);
        else
            FinishFetch(t);
    }

    if (view_.card) {
        auto& card = *view_.card;
        card.elapsed += dt;
        // rewardGiven limits the reward to once per card. This step comes before the automatic
        // close so that the reward is reported ahead of the dismissal.
        if (card.adType == 1 && !card.rewardGiven && card.elapsed + kEps >= card.duration) {
            card.rewardGiven = true;
            AdReply(cardReplyTo_, "SHOW_ADS", card.adId, kRewarded, nullptr, settings_.rewardAmount, 0);
        }
        if (card.elapsed + kEps >= card.duration) {
            // Lifts a time that ends a hair short, such as 4.9999999 of 5, to the full duration.
            card.elapsed = std::max(card.elapsed, card.duration);
            cardOverTime_ += dt;
            // cardOverTime_ includes the step that completed the ad: with a delay of 0.5 and steps
            // of 0.25, the card closes on the step after it. CloseCard may destroy the card, so
            // `card` must not be used past this point.
            if (*settings_.autoClose && cardOverTime_ + kEps >= settings_.autoCloseDelay) CloseCard();
        }
    }
    // Runs down even while a card is up, so a note can expire behind an ad.
    if (view_.overlay) {
        view_.overlay->remaining -= dt;
        if (view_.overlay->remaining <= kEps) view_.overlay.reset();
    }
}

}  // namespace engine
