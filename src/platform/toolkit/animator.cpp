#include "platform/toolkit/animator.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"

namespace engine {

void AnimatorParameter::Describe(StructBuilder<AnimatorParameter>& b) {
    b.Field("name", &AnimatorParameter::name).Field("value", &AnimatorParameter::value);
}
void AnimatorCondition::Describe(StructBuilder<AnimatorCondition>& b) {
    b.Field("parameter", &AnimatorCondition::parameter).Field("value", &AnimatorCondition::value);
}
void AnimatorTrack::Describe(StructBuilder<AnimatorTrack>& b) {
    b.Field("target", &AnimatorTrack::target).Field("property", &AnimatorTrack::property).Field("keys", &AnimatorTrack::keys);
}
void AnimatorEvent::Describe(StructBuilder<AnimatorEvent>& b) {
    b.Field("time", &AnimatorEvent::time).Field("method", &AnimatorEvent::method);
}
void AnimatorState::Describe(StructBuilder<AnimatorState>& b) {
    b.Field("name", &AnimatorState::name)
        .Field("spriteClip", &AnimatorState::spriteClip)
        .Field("tracks", &AnimatorState::tracks)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("events", &AnimatorState::events)
        .Field("endEvent", &AnimatorState::endEvent);
}
void AnimatorTransition::Describe(StructBuilder<AnimatorTransition>& b) {
    b.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("afterEnd", &AnimatorTransition::afterEnd);
}

GLOMPER_REGISTER_COMPONENT(Animator, [](auto& t) {
    t.Field("parameters", &Animator::parameters)
        .Field("states", &Animator::states)
        .Field("transitions", &Animator::transitions)
        .Field("defaultState", &Animator::defaultState)
        .Field("ignoreTimeScale", &Animator::ignoreTimeScale);
});

namespace {
enum class Prop { None, Position, Scale, Rotation, Active, Alpha, Color };
Prop PropOf(const std::string& property) {
    if (property == "position") return Prop::Position;
    if (property == "scale") return Prop::Scale;
    if (property == "rotation") return Prop::Rotation;
    if (property == "active") return Prop::Active;
    if (property == "alpha") return Prop::Alpha;
    if (property == "color") return Prop::Color;
    return Prop::None;
}
int Stride(Prop p) {
    switch (p) {
        case Prop::Position:
        case Prop::Scale: return 2;
        case Prop::Rotation:
        case Prop::Active:
        case Prop::Alpha: return 1;
        case Prop::Color: return 4;
        default: return 0;
    }
}

// Float sums of frame times land a hair short of exact clip ends.
constexpr float kEpsilon = 1e-4f;
}  // namespace

bool Animator::SetBool(const std::string& name, bool v) {
    for (auto& p : parameters)
        if (p.name == name) {
            p.value = v;
            return true;
        }
    Log::Warnf("{}: animator has no parameter '{}'", gameObject().name(), name);
    return false;
}

bool Animator::GetBool(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return p.value;
    return false;
}

AnimatorState* Animator::Find(const std::string& name) {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

float Animator::StateLength(const AnimatorState& s) const {
    if (s.length >= 0) return s.length;
    float len = 0;
    if (!s.spriteClip.empty())
        if (auto* a = GetComponent<AnimatedSprite>(); a && a->Library())
            if (auto* clip = a->Library()->GetClipByName(s.spriteClip)) len = clip->length();
    for (auto& t : s.tracks) {
        int stride = Stride(PropOf(t.property)) + 1;
        if (stride > 1 && t.keys.size() >= static_cast<std::size_t>(stride))
            len = std::max(len, t.keys[t.keys.size() - static_cast<std::size_t>(stride)]);
    }
    return len;
}

bool Animator::Play(const std::string& name) {
    AnimatorState* s = Find(name);
    if (!s) {
        Log::Warnf("{}: animator has no state '{}'", gameObject().name(), name);
        return false;
    }
    Enter(s);
    return true;
}

void Animator::Enter(AnimatorState* s) {
    if (!Compiled() || statePlans_[static_cast<std::size_t>(IndexOf(s))].tracks.size() != s->tracks.size())
        Compile();
    // Keys may have been edited while the state was not playing.
    StatePlan& plan = statePlans_[static_cast<std::size_t>(IndexOf(s))];
    plan.trackLength = TrackLength(*s, plan);
    current_ = s;
    time_ = 0;
    ended_ = false;
    nextEvent_ = 0;
    if (!s->spriteClip.empty())
        if (auto* a = GetComponent<AnimatedSprite>()) a->Play(s->spriteClip);
    ApplyTracks(*s, 0);
}

void Animator::Start() {
    if (current_ || states.empty()) return;
    AnimatorState* s = defaultState.empty() ? &states.front() : Find(defaultState);
    if (!s) {
        Log::Warnf("{}: animator has no state '{}'", gameObject().name(), defaultState);
        s = &states.front();
    }
    Enter(s);
}

void Animator::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Compile() {
    checkedHere_ = -3;
    planStates_ = states.data(), planStateCount_ = states.size();
    planTransitions_ = transitions.data(), planTransitionCount_ = transitions.size();
    planParameters_ = parameters.data(), planParameterCount_ = parameters.size();
    auto stateIndex = [this](const std::string& name) {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    };
    statePlans_.assign(states.size(), {});
    for (std::size_t i = 0; i < states.size(); ++i) {
        StatePlan& sp = statePlans_[i];
        sp.nameId = stateIndex(states[i].name);
        for (const AnimatorTrack& tr : states[i].tracks) {
            TrackPlan tp;
            const Prop prop = PropOf(tr.property);
            tp.prop = static_cast<int>(prop);
            tp.dims = Stride(prop);
            tp.self = tr.target.empty() || tr.target == ".";
            tp.path = tr.target;
            if (tp.path.starts_with("./")) tp.path.remove_prefix(2);
            tp.simple = !tp.path.empty() && tp.path.find('/') == std::string_view::npos && tp.path != "." &&
                        tp.path != "..";
            sp.tracks.push_back(std::move(tp));
        }
        sp.trackLength = TrackLength(states[i], sp);
    }
    transitionPlans_.assign(transitions.size(), {});
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        TransitionPlan& tp = transitionPlans_[i];
        tp.any = t.from.empty() || t.from == "Any";
        tp.fromId = stateIndex(t.from);
        tp.to = stateIndex(t.to);
        for (const AnimatorCondition& c : t.conditions) {
            int param = -1;
            for (std::size_t k = 0; k < parameters.size(); ++k)
                if (parameters[k].name == c.parameter) {
                    param = static_cast<int>(k);
                    break;
                }
            tp.conditions.emplace_back(param, c.value);
        }
    }
}

float Animator::TrackLength(const AnimatorState& s, const StatePlan& plan) {
    float len = 0;
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        const auto stride = static_cast<std::size_t>(plan.tracks[i].dims) + 1;
        const auto& keys = s.tracks[i].keys;
        if (stride > 1 && keys.size() >= stride) len = std::max(len, keys[keys.size() - stride]);
    }
    return len;
}

float Animator::PlannedLength(const AnimatorState& s, const StatePlan& plan) const {
    if (s.length >= 0) return s.length;
    if (s.spriteClip.empty()) return plan.trackLength;
    float len = 0;
    if (auto* a = GetComponent<AnimatedSprite>(); a && a->Library())
        if (auto* clip = a->Library()->GetClipByName(s.spriteClip)) len = clip->length();
    return std::max(len, plan.trackLength);
}

bool Animator::CheckTransitions() {
    if (!Compiled()) Compile();
    return CheckPlanned(current_ ? statePlans_[static_cast<std::size_t>(IndexOf(current_))].nameId : -2);
}

bool Animator::CheckPlanned(int here) {
    // `here` is the current state's name (-2 with no state, which no transition's names equal).
    std::uint64_t params = 0;
    const std::size_t np = parameters.size();
    for (std::size_t k = 0; k < np && k < 64; ++k) params |= std::uint64_t{parameters[k].value} << k;
    if (np <= 64 && here == checkedHere_ && ended_ == checkedEnded_ && params == checkedParams_) return false;
    checkedHere_ = here, checkedEnded_ = ended_, checkedParams_ = params;
    const AnimatorTransition* ts = transitions.data();
    const TransitionPlan* plans = transitionPlans_.data();
    const std::size_t n = transitionPlans_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (ts[i].afterEnd && !ended_) continue;  // cheapest test first
        const TransitionPlan& tp = plans[i];
        // "Any state" never re-enters its target; a named source must be the current state.
        if (tp.any ? tp.to == here : tp.fromId != here) continue;
        bool ok = true;
        for (const auto& [param, value] : tp.conditions)
            if ((param >= 0 && parameters[static_cast<std::size_t>(param)].value) != value) {
                ok = false;
                break;
            }
        if (!ok) continue;
        if (tp.to < 0) {
            Log::Warnf("{}: animator transition to unknown state '{}'", gameObject().name(), ts[i].to);
            continue;
        }
        checkedHere_ = -3;
        Enter(&states[static_cast<std::size_t>(tp.to)]);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!current_) Start();
    if (!current_) return;
    if (!Compiled()) Compile();
    const auto ci = static_cast<std::size_t>(IndexOf(current_));
    if (CheckPlanned(statePlans_[ci].nameId)) return;  // a new state shows its first pose this frame
    if (ended_) return;
    AnimatorState& s = *current_;
    const float len = PlannedLength(s, statePlans_[ci]);
    const float prev = time_;
    time_ += dt * s.speed;
    if (s.events.empty() && s.endEvent.empty() && statePlans_[ci].tracks.size() == s.tracks.size()) {
        // Nothing to fire: only the time and the pose.
        ApplyPlanned(s, statePlans_[ci], time_ + kEpsilon >= len ? WrapAtEnd(s, len) : time_);
        return;
    }
    // Taken before any handler runs, as one may destroy the object.
    Ref<SceneObject> self(&gameObject());
    auto fire = [&](const std::string& method) {
        if (!method.empty() && self) SendMessage(*self, method, this);
    };
    // Timed events, in time order of the list; a state change inside a handler ends this pass.
    AnimatorState* here = current_;
    for (auto& e : s.events)
        if (e.time >= 0 && e.time > prev - (prev == 0 ? kEpsilon : 0) && e.time <= std::min(time_, len) + kEpsilon) {
            fire(e.method);
            if (current_ != here) return;
        }
    if (time_ + kEpsilon >= len) {
        ApplyTracks(s, WrapAtEnd(s, len));
        for (auto& e : s.events)
            if (e.time < 0) {
                fire(e.method);
                if (current_ != here) return;
            }
        fire(s.endEvent);
        return;
    }
    ApplyTracks(s, time_);
}

float Animator::WrapAtEnd(const AnimatorState& s, float len) {
    if (s.loop && len > 0) {
        while (time_ + kEpsilon >= len) time_ -= len;
        if (time_ < 0) time_ = 0;
        return time_;
    }
    time_ = len;
    ended_ = true;
    return len;
}

void Animator::ApplyTracks(AnimatorState& s, float t) {
    if (!Compiled()) Compile();
    StatePlan* plan = &statePlans_[static_cast<std::size_t>(IndexOf(&s))];
    if (plan->tracks.size() != s.tracks.size()) {  // tracks added to a state after it was resolved
        Compile();
        plan = &statePlans_[static_cast<std::size_t>(IndexOf(&s))];
    }
    ApplyPlanned(s, *plan, t);
}

void Animator::ApplyPlanned(AnimatorState& s, StatePlan& plan, float t) {
    SceneObject& self = gameObject();
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        AnimatorTrack& tr = s.tracks[i];
        TrackPlan& tp = plan.tracks[i];
        const auto prop = static_cast<Prop>(tp.prop);
        const int dims = tp.dims;
        if (dims == 0) continue;
        const std::size_t stride = static_cast<std::size_t>(dims) + 1;
        const std::size_t size = tr.keys.size();
        if (size < stride) continue;
        SceneObject* target = &self;
        if (!tp.self) {
            // The child found last time, while it is still a live child of that name; otherwise search.
            SceneObject* kept = tp.simple ? tp.target.get() : nullptr;
            if (kept && kept->IsAlive() && kept->parent() == &self && kept->name() == tp.path) {
                target = kept;
            } else {
                target = self.FindChild(tp.path);
                if (tp.simple) tp.target = target;
            }
        }
        if (!target) continue;
        // Key k starts at k * stride; there is a next key while (k + 2) * stride <= size.
        const float* keys = tr.keys.data();
        float v[4] = {0, 0, 0, 0};
        std::size_t at = 0;
        while (at + 2 * stride <= size && keys[at + stride] <= t) at += stride;
        const float* a = keys + at + 1;
        if (at + 2 * stride <= size && t > keys[at]) {
            float t0 = keys[at], t1 = keys[at + stride];
            float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
            const float* b = a + stride;
            for (int d = 0; d < dims; ++d) v[d] = a[d] + (b[d] - a[d]) * f;
        } else {
            for (int d = 0; d < dims; ++d) v[d] = a[d];
        }
        Transform& x = target->transform();
        if (prop == Prop::Position) {
            Vec3 p = x.localPosition();
            x.SetLocalPosition({v[0], v[1], p.z});
        } else if (prop == Prop::Scale) {
            Vec3 sc = x.localScale();
            x.SetLocalScale({v[0], v[1], sc.z});
        } else if (prop == Prop::Rotation) {
            x.SetLocalRotation(v[0]);
        } else if (prop == Prop::Active) {
            bool on = v[0] >= 0.5f;
            if (target->activeSelf() != on) target->SetActive(on);
        } else if (prop == Prop::Alpha || prop == Prop::Color) {
            Color* c = nullptr;
            if (auto* sp = target->GetComponent<BaseSprite>()) c = &sp->color;
            else if (auto* tm = target->GetComponent<TextMesh>()) c = &tm->color;
            if (!c) continue;
            if (dims == 1) c->a = v[0];
            else *c = {v[0], v[1], v[2], v[3]};
        }
    }
}

}  // namespace engine
