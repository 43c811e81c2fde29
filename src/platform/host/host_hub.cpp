/*
 * Carries calls from the game to the installed host and carries the host's answers back as queued
 * replies. Calls go straight through to the host, while replies wait in a list stamped with a due
 * frame and a sequence number. BeginFrame ticks the host, then takes out the replies that are due
 * and passes them to the deliverer. The mutex covers the queue, since replies may be posted from
 * other threads; it is released before the host or a receiver runs, so both can post again. Calls
 * and replies are also written to the transcript while one is open.
 */
#include <algorithm>

#include "platform/host/host.h"
#include "platform/host/transcript.h"
#include "platform/log/log.h"

namespace engine {
namespace {

// Stands in when no native side is installed: the game runs and nothing answers.
class SilentHost final : public Host {
  public:
    const char* Name() const override { return "silent"; }
    void SendDataFromVelmo(const std::string&) override {}
    void CallActivity(const std::string&) override {}
    std::optional<std::string> RemoteConfigGetString(const std::string&) override { return std::nullopt; }
    bool MoveTaskToBack(bool) override { return false; }
};

}  // namespace

HostHub& HostHub::Get() {
    static HostHub hub;
    return hub;
}

HostHub::HostHub() : host_(std::make_unique<SilentHost>()), transcript_(std::make_unique<Transcript>()) {
    host_->Attach(*this);
}

HostHub::~HostHub() = default;

void HostHub::Install(std::unique_ptr<Host> host) {
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
    }
    // Null becomes the silent host, so host_ is never null and the calls below need no check.
    host_ = host ? std::move(host) : std::make_unique<SilentHost>();
    host_->Attach(*this);
}

void HostHub::SetDeliverer(Deliverer deliverer) {
    deliverer_ = std::move(deliverer);
}

bool HostHub::OpenTranscript(const std::string& path) {
    if (path.empty()) {
        transcript_->Close();
        return true;
    }
    if (!transcript_->Open(path)) {
        Log::Errorf("host: cannot write the transcript {}", path);
        return false;
    }
    return true;
}

void HostHub::Reset() {
    // The old host goes first, while the transcript, deliverer and environment it may use are
    // still in place.
    Install(nullptr);
    transcript_->Close();
    deliverer_ = nullptr;
    env_ = {};
    std::lock_guard lock(mutex_);
    frame_ = 0;
    ticking_ = false;
}

void HostHub::Record(json::Json line) {
    if (!transcript_->IsOpen()) return;
    json::Json full = json::Json::object();
    full["frame"] = frame_;
    for (auto& [k, v] : line.items()) full[k] = v;
    transcript_->Write(full);
}

void HostHub::SendDataFromVelmo(const std::string& message) {
    // Recorded before the host runs, so the message precedes anything the host causes to be
    // recorded.
    Record({{"dir", "out"}, {"message", message}});
    host_->SendDataFromVelmo(message);
}

void HostHub::CallActivity(const std::string& method) {
    Record({{"dir", "call"}, {"method", method}});
    host_->CallActivity(method);
}

std::optional<std::string> HostHub::RemoteConfigGetString(const std::string& key) {
    // The host is asked first here because its answer is part of the recorded line.
    auto value = host_->RemoteConfigGetString(key);
    Record({{"dir", "call"},
            {"method", "remoteConfigGetString"},
            {"argument", key},
            {"result", value ? json::Json(*value) : json::Json(nullptr)}});
    return value;
}

bool HostHub::MoveTaskToBack(bool nonRoot) {
    bool result = host_->MoveTaskToBack(nonRoot);
    Record({{"dir", "call"}, {"method", "moveTaskToBack"}, {"argument", nonRoot}, {"result", result}});
    return result;
}

void HostHub::PostReply(std::string object, std::string method, std::string argument,
                        std::uint64_t delayFrames) {
    std::lock_guard lock(mutex_);
    // Outside Tick a delay of 0 becomes 1: posted in frame 10, the reply is due in frame 11.
    // Inside Tick it stays 0 and goes out in the same BeginFrame.
    if (!ticking_) delayFrames = std::max<std::uint64_t>(delayFrames, 1);
    pending_.push_back(
        {frame_ + delayFrames, seq_++, std::move(object), std::move(method), std::move(argument)});
}

void HostHub::PostReplyAt(std::string object, std::string method, std::string argument, std::uint64_t frame) {
    std::lock_guard lock(mutex_);
    pending_.push_back({frame, seq_++, std::move(object), std::move(method), std::move(argument)});
}

std::size_t HostHub::PendingReplies() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void HostHub::BeginFrame(std::uint64_t frame, double unscaledDt) {
    {
        std::lock_guard lock(mutex_);
        // Set before Tick, so delays the host asks for count from the new frame.
        frame_ = frame;
        ticking_ = true;
    }
    host_->Tick(frame, unscaledDt);

    // Take what is due now; replies posted while these are delivered wait for the next frame.
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        // Cleared before delivery, so a reply posted by a receiver waits at least one frame.
        ticking_ = false;
        if (pending_.empty()) return;  // most frames: no reply on the way
        // Replies not yet due move to the front and stay. In frame 10, dues of 9, 12 and 10 leave
        // 12 queued and send out 9 and 10.
        auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                           [&](const Pending& p) { return p.due > frame_; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
        pending_.erase(split, pending_.end());
    }
    // Earlier due frames go first, and equal ones in the order they were posted.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& reply : due) {
        // Without a deliverer the reply counts as undelivered; it is recorded and dropped, not
        // tried again.
        bool delivered = deliverer_ && deliverer_(reply.object, reply.method, reply.argument);
        Record({{"dir", "in"},
                {"object", reply.object},
                {"method", reply.method},
                {"argument", reply.argument},
                {"delivered", delivered}});
        if (!delivered) Log::Warnf("host: no receiver for {}.{}; reply dropped", reply.object, reply.method);
    }
}

}  // namespace engine
