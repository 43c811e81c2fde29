/*
 * Every running tween lives in one process-wide list, which is moved forward once per frame.
 * Tweens::Value and Tweens::Scale append a shared state and return a handle that holds it weakly,
 * so the list decides how long a tween lives. At the start of a frame the engine hook calls Tick,
 * which drops dead entries, advances a snapshot of the rest through Advance and Apply, then drops
 * those that finished. Cancelling only clears a flag, and Alive is the one test for whether a
 * tween may still run.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace engine {

struct TweenState {
    TweenId id = 0;
    bool active = true;
    bool started = false;
    bool scale = false;
    const Object* owner = nullptr;  // compared only, never dereferenced
    // Expires with the owner, so a later object built at the same address is not taken for it.
    std::weak_ptr<char> ownerLife;
    // Needed because an empty weak pointer also counts as expired: without this flag an ownerless
    // tween would look dead.
    bool hasOwner = false;
    Ref<SceneObject> target;
    float from = 0, to = 1;
    Vec3 fromScale{}, toScale{};
    double duration = 0, elapsed = 0, delay = 0;
    // Passes finished so far; in ping-pong an odd number means the current pass runs backwards.
    int loops = 1, passes = 0;
    TweenLoop loopType = TweenLoop::Restart;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

namespace {

// Frame sums of a float 1/60 land a hair short of or past exact multiples; a pass that ends within this
// much of its length ends on this frame rather than the next.
constexpr double kEndSlack = 1e-5;

struct Registry {
    std::vector<std::shared_ptr<TweenState>> tweens;
    // Ids start at 1, leaving 0 to mean no tween.
    TweenId next = 1;
};
Registry& Reg() {
    static Registry r;
    return r;
}

class TweenSystem final : public EngineSystem {
  public:
    unsigned Hooks() const override { return kFrameStart; }
    void OnFrameStart() override {
        if (!Reg().tweens.empty()) Tweens::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    }
};

TweenSystem& System() {
    static TweenSystem s;
    return s;
}
// Tweens advance before components update, so a value set by a tween is seen by this frame's Update.
const bool registered [[maybe_unused]] = (Engine::Get().AddSystem(&System(), -40), true);

std::shared_ptr<TweenState> Make(const Object* owner, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->id = Reg().next++;
    // A negative length becomes zero, and a zero-length single pass jumps to its end on its first
    // frame after the delay.
    s->duration = std::max(0.0f, seconds);
    if (owner) {
        s->owner = owner;
        s->ownerLife = owner->LifeToken();
        s->hasOwner = true;
    }
    Reg().tweens.push_back(s);
    return s;
}

bool Alive(const TweenState& s) {
    if (!s.active) return false;
    if (s.hasOwner && s.ownerLife.expired()) return false;
    // Also ends a scale tween made with a null target, which has no owner to test.
    if (s.scale && !s.target) return false;
    return true;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Applies progress p (0..1 along from -> to, before easing) to the target and the update callback.
void Apply(TweenState& s, float p) {
    float e = Tweens::Evaluate(s.ease, p);
    if (s.scale) {
        if (SceneObject* t = s.target) {
            t->transform().SetLocalScale({Lerp(s.fromScale.x, s.toScale.x, e),
                                          Lerp(s.fromScale.y, s.toScale.y, e),
                                          Lerp(s.fromScale.z, s.toScale.z, e)});
        }
        // A scale tween reports eased progress, after the new scale is in place.
        if (s.onUpdate) s.onUpdate(e);
    } else if (s.onUpdate) {
        s.onUpdate(Lerp(s.from, s.to, e));
    }
}

bool Reversed(const TweenState& s) {
    return s.loopType == TweenLoop::PingPong && (s.passes % 2) == 1;
}

// Spends the frame's time on the delay first and gives the rest to the pass: a delay of 0.1 with a
// frame of 0.25 starts the tween 0.15 in.
void Advance(const std::shared_ptr<TweenState>& sp, float scaledDt, float unscaledDt) {
    TweenState& s = *sp;
    double dt = s.unscaled ? unscaledDt : scaledDt;
    if (s.delay > 0) {
        s.delay -= dt;
        if (s.delay > kEndSlack) return;
        dt = -s.delay;
        s.delay = 0;
    }
    if (!s.started) {
        s.started = true;
        // The start scale is read again once the delay is over, so a change made while waiting
        // does not cause a jump back.
        if (s.scale)
            if (SceneObject* t = s.target) s.fromScale = t->transform().localScale();
    }
    s.elapsed += dt;
    // One long frame can finish several passes: at length 0.5 an endless tween given 1.2 ends two
    // passes and shows 0.2 / 0.5 = 0.4 of the third.
    while (s.elapsed + kEndSlack >= s.duration) {
        // Must be read before the pass count changes. A ping-pong of two passes ends its second
        // one reversed, so it finishes at the start value.
        bool endedReversed = Reversed(s);
        ++s.passes;
        if (s.loops > 0 && s.passes >= s.loops) {
            Apply(s, endedReversed ? 0.0f : 1.0f);
            bool complete = Alive(s);  // not cancelled by the update callback
            s.active = false;
            if (complete && s.onComplete) {
                // Moved to a local so the function outlives its own call even if the callback sets
                // a new one through the handle.
                auto fn = std::move(s.onComplete);
                fn();
            }
            return;
        }
        if (s.duration <= 0) {  // an endless tween of no length: one pass per frame, never a busy loop
            s.elapsed = 0;
            break;
        }
        s.elapsed -= s.duration;
        // The slack can end a pass slightly early, which would leave a tiny negative time.
        if (s.elapsed < 0) s.elapsed = 0;
    }
    float t = s.duration > 0 ? static_cast<float>(std::clamp(s.elapsed / s.duration, 0.0, 1.0)) : 1.0f;
    Apply(s, Reversed(s) ? 1.0f - t : t);
}

}  // namespace

// --- handle ---------------------------------------------------------------------------------------

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> fn) {
    if (auto s = state_.lock()) s->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto s = state_.lock()) s->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::Loops(int count, TweenLoop type) {
    if (auto s = state_.lock()) {
        s->loops = count;
        s->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease e) {
    if (auto s = state_.lock()) s->ease = e;
    return *this;
}
TweenHandle& TweenHandle::Delay(float seconds) {
    if (auto s = state_.lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::Unscaled(bool on) {
    if (auto s = state_.lock()) s->unscaled = on;
    return *this;
}
TweenId TweenHandle::id() const {
    auto s = state_.lock();
    return s ? s->id : 0;
}
bool TweenHandle::IsActive() const {
    auto s = state_.lock();
    return s && Alive(*s);
}
void TweenHandle::Cancel() {
    if (auto s = state_.lock()) s->active = false;
}

// --- registry -------------------------------------------------------------------------------------

TweenHandle Tweens::Value(const Object* owner, float from, float to, float seconds) {
    auto s = Make(owner, seconds);
    s->from = from;
    s->to = to;
    return TweenHandle(s);
}

TweenHandle Tweens::Scale(SceneObject* target, Vec3 to, float seconds) {
    auto s = Make(target, seconds);
    s->scale = true;
    s->target = target;
    s->toScale = to;
    if (target) s->fromScale = target->transform().localScale();
    return TweenHandle(s);
}

void Tweens::Cancel(TweenId id) {
    for (auto& s : Reg().tweens)
        if (s->id == id) s->active = false;
}

void Tweens::Cancel(const Object* owner) {
    if (!owner) return;
    // Matching the address is not enough: the token must still be live for it to mean the same
    // object.
    for (auto& s : Reg().tweens)
        if (s->owner == owner && s->hasOwner && !s->ownerLife.expired()) s->active = false;
}

void Tweens::CancelAll() {
    // Marked before the list is cleared, because a Tick in progress still holds these states in
    // its snapshot and would go on advancing them.
    for (auto& s : Reg().tweens) s->active = false;
    Reg().tweens.clear();
}

bool Tweens::IsTweening(const Object* owner) {
    for (auto& s : Reg().tweens)
        if (s->owner == owner && Alive(*s)) return true;
    return false;
}

std::size_t Tweens::Count() {
    std::size_t n = 0;
    for (auto& s : Reg().tweens)
        if (Alive(*s)) ++n;
    return n;
}

void Tweens::Tick(float scaledDt, float unscaledDt) {
    auto& list = Reg().tweens;
    if (list.empty()) return;  // most frames of a level run no tween
    std::erase_if(list, [](const auto& s) { return !Alive(*s); });
    // A snapshot: tweens started by callbacks begin on the next frame.
    std::vector<std::shared_ptr<TweenState>> now = list;
    // Tested again for each entry, since a callback earlier in this loop may have cancelled it or
    // destroyed its owner.
    for (auto& s : now)
        if (Alive(*s)) Advance(s, scaledDt, unscaledDt);
    std::erase_if(list, [](const auto& s) { return !Alive(*s); });
}

float Tweens::Evaluate(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: 2 * 0.25 and -1 + 3 * 0.5 both give 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
    }
    return t;
}

}  // namespace engine
