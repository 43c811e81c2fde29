/*
 * Drives a state machine whose states pose child objects from keyframe tracks, start sprite clips
 * and send messages. Compile turns the names in states, tracks, transitions and conditions into
 * indices kept in plans beside the public lists. Each Advance first tests the transitions; when
 * one fires, Enter resets the clock and shows the new state's first pose, otherwise Pose moves the
 * time, fires due events and applies the tracks. The lists may be edited at run time, so code that
 * uses a plan first checks that it still matches and compiles again if not.
 */
#include "platform/toolkit/animator.h"

#include <algorithm>
#include <cstdint>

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
    b.Field("target", &AnimatorTrack::target)
        .Field("property", &AnimatorTrack::property)
        .Field("keys", &AnimatorTrack::keys);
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
// None stands for an unknown property name; its stride is 0, which makes the other code skip the
// track.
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
// Number of values in a key, without its time. Keys lie flat in one float list, so callers add 1
// for the time: a position key takes 3 floats (time, x, y).
int Stride(Prop p) {
    switch (p) {
        case Prop::Position:
        case Prop::Scale:
            return 2;
        case Prop::Rotation:
        case Prop::Active:
        case Prop::Alpha:
            return 1;
        case Prop::Color:
            return 4;
        default:
            return 0;
    }
}

// Float sums of frame times land a hair short of exact clip ends.
constexpr float kEpsilon = 1e-4f;
}  // namespace

// Only stores the value. Transitions that depend on it are tested at the next Advance or
// CheckTransitions, which notice that the parameters differ.
bool Animator::SetBool(const std::string& name, bool v) {
    for (auto& p : parameters)
        if (p.name == name) {
            p.value = v;
            return true;
        }
    Log::Warnf("{}: animator has no parameter '{}'", gameObject().name(), name);
    return false;
}

// An unknown name reads as false without a warning, the same way a condition on a missing
// parameter does.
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
    // Gives the returned reference something that outlives the call when there is no state.
    static const std::string none;
    return current_ ? current_->name : none;
}

// An explicit length of 0 or more wins. Otherwise the longest of the sprite clip and the last key
// times counts: a 0.5 s clip with a track whose last key is at 0.8 gives 0.8. Works from the names
// alone, so it needs no plans.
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

// Playing the current state again restarts it from time 0; an unknown name leaves the current
// state running.
bool Animator::Play(const std::string& name) {
    AnimatorState* s = Find(name);
    if (!s) {
        Log::Warnf("{}: animator has no state '{}'", gameObject().name(), name);
        return false;
    }
    Enter(s);
    return true;
}

// `s` must be an element of `states`, as its index selects the plan. The plan is fetched only
// after a possible Compile, which replaces the whole plan list.
void Animator::Enter(AnimatorState* s) {
    if (!Compiled() || !statePlans_[static_cast<std::size_t>(IndexOf(s))].TracksMatch(*s)) Compile();
    // Keys may have been edited while the state was not playing.
    StatePlan& plan = statePlans_[static_cast<std::size_t>(IndexOf(s))];
    plan.trackLength = TrackLength(*s, plan);
    current_ = s;
    currentPlan_ = &plan;
    time_ = 0;
    ended_ = false;
    nextEvent_ = 0;
    if (!s->spriteClip.empty())
        if (auto* a = GetComponent<AnimatedSprite>()) a->Play(s->spriteClip);
    // Poses at time 0 right away, so the object does not show the previous state's pose until the
    // next update.
    ApplyTracks(*s, 0);
}

// Does nothing when a state was already chosen, for example by a Play before Start. Advance also
// calls this when it finds no state.
void Animator::Start() {
    if (current_ || states.empty()) return;
    AnimatorState* s = defaultState.empty() ? &states.front() : Find(defaultState);
    if (!s) {
        Log::Warnf("{}: animator has no state '{}'", gameObject().name(), defaultState);
        s = &states.front();
    }
    Enter(s);
}

void Animator::Update() {
    Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Compile() {
    ++compiles_;
    // The pointer goes into statePlans_, which is rebuilt below; AdvanceChecked looks it up again.
    currentPlan_ = nullptr;
    // -3 is neither a state index nor the -2 used for no state, so the next check cannot take an
    // old result as its own.
    checkedHere_ = -3, checkedState_ = nullptr;
    // The parameter snapshot has 64 bits. With more parameters manyParameters_ is set and the
    // transitions are tested every time.
    parameterCount_ = static_cast<int>(std::min<std::size_t>(parameters.size(), 64));
    manyParameters_ = parameters.size() > 64;
    // The list addresses and ends are kept as a record of what these plans were made from.
    planStates_ = states.data(), planStatesEnd_ = End(states);
    planTransitions_ = transitions.data(), planTransitionsEnd_ = End(transitions);
    planParameters_ = parameters.data(), planParametersEnd_ = End(parameters);
    auto stateIndex = [this](const std::string& name) {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    };
    statePlans_.assign(states.size(), {});
    for (std::size_t i = 0; i < states.size(); ++i) {
        StatePlan& sp = statePlans_[i];
        // The index of the first state with this name, so states that share a name share an id: if
        // states 0 and 2 are both called "idle", both get 0, and a transition from "idle" leaves
        // either.
        sp.nameId = stateIndex(states[i].name);
        for (const AnimatorTrack& tr : states[i].tracks) {
            TrackPlan tp;
            const Prop prop = PropOf(tr.property);
            tp.prop = static_cast<int>(prop);
            tp.dims = Stride(prop);
            tp.self = tr.target.empty() || tr.target == ".";
            // A view into the track's own target string, not a copy, so the plan must not be used
            // once that track is gone.
            tp.path = tr.target;
            if (tp.path.starts_with("./")) tp.path.remove_prefix(2);
            // True for a plain child name without a path. Only such a target is remembered,
            // because ApplyPlanned can confirm it cheaply by parent and name.
            tp.simple = !tp.path.empty() && tp.path.find('/') == std::string_view::npos && tp.path != "." &&
                        tp.path != "..";
            sp.tracks.push_back(std::move(tp));
        }
        sp.tracksBegin = states[i].tracks.data(), sp.tracksEnd = End(states[i].tracks);
        sp.trackLength = TrackLength(states[i], sp);
    }
    transitionPlans_.assign(transitions.size(), {});
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        TransitionPlan& tp = transitionPlans_[i];
        tp.any = t.from.empty() || t.from == "Any";
        tp.fromId = stateIndex(t.from);
        // -1 when no state has that name; CheckPlanned reports it if the transition would fire.
        tp.to = stateIndex(t.to);
        for (const AnimatorCondition& c : t.conditions) {
            int param = -1;
            for (std::size_t k = 0; k < parameters.size(); ++k)
                if (parameters[k].name == c.parameter) {
                    param = static_cast<int>(k);
                    break;
                }
            // A missing parameter keeps index -1 and reads as false, so a condition that wants
            // false holds and one that wants true fails.
            tp.conditions.emplace_back(param, c.value);
        }
    }
}

// Latest last-key time over the tracks, using the resolved dims; the plan must match s.tracks. Two
// position keys fill 6 floats with stride 3, so the last time is keys[3].
float Animator::TrackLength(const AnimatorState& s, const StatePlan& plan) {
    float len = 0;
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        const auto stride = static_cast<std::size_t>(plan.tracks[i].dims) + 1;
        const auto& keys = s.tracks[i].keys;
        if (stride > 1 && keys.size() >= stride) len = std::max(len, keys[keys.size() - stride]);
    }
    return len;
}

// Looks the clip up on each call, so a library bound later is taken into account. An explicit
// s.length is not considered here.
float Animator::ClipLength(const AnimatorState& s, const StatePlan& plan) const {
    float len = 0;
    if (auto* a = GetComponent<AnimatedSprite>(); a && a->Library())
        if (auto* clip = a->Library()->GetClipByName(s.spriteClip)) len = clip->length();
    return std::max(len, plan.trackLength);
}

// Lets a caller test the transitions without moving time. With no current state only "Any"
// transitions can fire, since no named source equals -2.
bool Animator::CheckTransitions() {
    if (!Compiled()) Compile();
    return CheckPlanned(current_ ? statePlans_[static_cast<std::size_t>(IndexOf(current_))].nameId : -2);
}

// Packs the values into one number, parameter k in bit k: true, false, true gives 5. Comparing two
// such numbers shows whether a value changed.
inline std::uint64_t Animator::ParameterBits() const {
    // The list is as resolved (Compiled() holds wherever this is asked), so its kept count is its size.
    std::uint64_t params = 0;
    const AnimatorParameter* ps = parameters.data();
    for (int k = 0; k < parameterCount_; ++k) params |= std::uint64_t{ps[k].value} << k;
    return params;
}

// The outcome of a check depends on the state, on whether it has ended and on the parameters. If
// all three equal those of the last check that fired nothing, nothing can fire now.
inline bool Animator::TransitionsMayFire(int here) const {
    return here != checkedHere_ || ended_ != checkedEnded_ || ParameterBits() != checkedParams_ ||
           manyParameters_;
}

bool Animator::CheckPlanned(int here) {
    // `here` is the current state's name (-2 with no state, which no transition's names equal).
    if (!TransitionsMayFire(here)) {
        // Two states of one name share `here`, so the pointer is brought up to date even though
        // the old outcome stands.
        checkedState_ = current_;
        return false;
    }
    // Recorded before the walk, so that a check which fires nothing is not repeated until an input
    // changes. This also keeps the warning below from being logged on every update, as long as
    // there are at most 64 parameters.
    checkedHere_ = here, checkedState_ = current_, checkedEnded_ = ended_, checkedParams_ = ParameterBits();
    const AnimatorTransition* ts = transitions.data();
    const TransitionPlan* plans = transitionPlans_.data();
    const std::size_t n = transitionPlans_.size();
    // List order is priority: the first transition that fits wins, and one check takes at most
    // one.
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
        // Forgets the recorded inputs. Otherwise a transition from a state to itself, whose
        // conditions still hold, would be held back as already tested.
        checkedHere_ = -3, checkedState_ = nullptr;
        // Nothing reads `tp` after this call, as Enter may compile and so replace the plans.
        Enter(&states[static_cast<std::size_t>(tp.to)]);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    // Nearly every frame: a state, its plans as resolved, nothing that can fire. An ended state then waits
    // (without the register saves of the posing path).
    if (current_ && Compiled() && currentPlan_ && !CurrentMayFire()) {
        if (!ended_) Pose(dt);
        return;
    }
    AdvanceChecked(dt);
}

// The order matters: there must be a state, then valid plans, then the state's plan, before
// transitions can be tested and the pose applied. With an empty state list there is still no state
// after Start, and nothing happens.
void Animator::AdvanceChecked(float dt) {
    if (!current_) Start();
    if (!current_) return;
    if (!Compiled()) Compile();
    if (!currentPlan_) currentPlan_ = &statePlans_[static_cast<std::size_t>(IndexOf(current_))];
    if (CurrentMayFire() && CheckPlanned(currentPlan_->nameId)) return;  // the new state's first pose shows
    // An ended state keeps its last pose until a transition or Play leaves it. Because transitions
    // are tested before time moves, an afterEnd transition fires on the Advance after the one that
    // reached the end.
    if (ended_) return;
    Pose(dt);
}

void Animator::Pose(float dt) {
    AnimatorState& s = *current_;
    StatePlan& plan = *currentPlan_;
    const float len = PlannedLength(s, plan);
    // The time before the step is the lower limit of the window in which events are due.
    const float prev = time_;
    time_ += dt * s.speed;
    // A state with events takes the longer way below, since a handler can change the state or the
    // lists in the middle of the step.
    if (s.events.empty() && s.endEvent.empty() && plan.TracksMatch(s)) {
        // Nothing to fire: only the time and the pose.
        ApplyPlanned(s, plan, time_ + kEpsilon >= len ? WrapAtEnd(s, len) : time_);
        return;
    }
    AdvanceFiring(s, prev, len);
}

// One step of a state with events: timed events first, then the pose, then at the end the events
// with a negative time and last the end event. End handlers therefore find the final pose, or the
// wrapped one of a loop, already applied.
void Animator::AdvanceFiring(AnimatorState& s, float prev, float len) {
    // Taken before any handler runs, as one may destroy the object.
    Ref<SceneObject> self(&gameObject());
    auto fire = [&](const std::string& method) {
        if (!method.empty() && self) SendMessage(*self, method, this);
    };
    // Timed events, in time order of the list; a state change inside a handler ends this pass.
    AnimatorState* here = current_;
    // Due are the times after prev and up to time_, capped at len: with prev 0.48 and time_ 0.52
    // an event at 0.5 fires. At prev 0 the lower limit drops just below 0, so that an event at
    // time 0 fires too.
    for (auto& e : s.events)
        if (e.time >= 0 && e.time > prev - (prev == 0 ? kEpsilon : 0) &&
            e.time <= std::min(time_, len) + kEpsilon) {
            fire(e.method);
            // The new state has its own time and has already been posed; going on would put the
            // old state's pose over it.
            if (current_ != here) return;
        }
    // A looping state comes here on each wrap, so its end events fire once per step that wraps,
    // not only when the state is left.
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

// Returns the time to pose at. A loop subtracts whole lengths: length 1 and time 2.5 give 0.5. Any
// other state stops at its length and is marked ended. So is a loop of length 0, for which the
// subtraction would never finish.
float Animator::WrapAtEnd(const AnimatorState& s, float len) {
    if (s.loop && len > 0) {
        while (time_ + kEpsilon >= len) time_ -= len;
        // The end counts as reached a hair early, so the subtraction can leave a tiny negative:
        // 0.99995 - 1 becomes 0.
        if (time_ < 0) time_ = 0;
        return time_;
    }
    time_ = len;
    ended_ = true;
    return len;
}

// Unlike ApplyPlanned this trusts no plan: a handler may have edited the lists since the step
// began, so it verifies and recompiles first.
void Animator::ApplyTracks(AnimatorState& s, float t) {
    if (!Compiled()) Compile();
    StatePlan* plan = &statePlans_[static_cast<std::size_t>(IndexOf(&s))];
    if (!plan->TracksMatch(s)) {  // tracks added to or replaced in a state after it was resolved
        Compile();
        plan = &statePlans_[static_cast<std::size_t>(IndexOf(&s))];
    }
    ApplyPlanned(s, *plan, t);
}

namespace {
// A track's N values at t: the first key's before it, the last key's after the end, linear in between.
// False when the track has not one whole key.
template <int N>
bool SampleKeys(const std::vector<float>& keys, float t, float* v) {
    // One time followed by N values.
    constexpr std::size_t stride = N + 1;
    const std::size_t size = keys.size();
    if (size < stride) return false;
    // Key k starts at k * stride; there is a next key while (k + 2) * stride <= size.
    const float* k = keys.data();
    // Moves to the last key at or before t, so the keys must be in ascending time. Of two keys at
    // the same time the later one wins, which gives a jump: rotation keys 0:0, 1:5, 1:9 yield 9 at
    // t = 1.
    std::size_t at = 0;
    while (at + 2 * stride <= size && k[at + stride] <= t) at += stride;
    const float* a = k + at + 1;
    if (at + 2 * stride <= size && t > k[at]) {
        const float t0 = k[at], t1 = k[at + stride];
        // Position keys (0: 0, 0) and (1: 10, 20) at t = 0.25 give f = 0.25 and the values 2.5 and
        // 5.
        const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
        const float* b = a + stride;
        for (int d = 0; d < N; ++d) v[d] = a[d] + (b[d] - a[d]) * f;
    } else {
        for (int d = 0; d < N; ++d) v[d] = a[d];
    }
    return true;
}

bool SameName(const std::string& name, std::string_view path) {
    return name == path;
}
}  // namespace

void Animator::ApplyPlanned(AnimatorState& s, StatePlan& plan, float t) {
    SceneObject& self = gameObject();
    // The plan matches the list (TracksMatch), so the two run side by side.
    const AnimatorTrack* tracks = s.tracks.data();
    TrackPlan* plans = plan.tracks.data();
    const std::size_t n = plan.tracks.size();
    // Compile counts its runs, so a changed count after a handler shows that `plans` points to
    // replaced data.
    const unsigned compiles = compiles_;
    // Tracks apply in list order; if two set the same property of one target, the later one stays.
    for (std::size_t i = 0; i < n; ++i) {
        const AnimatorTrack& tr = tracks[i];
        TrackPlan& tp = plans[i];
        const auto prop = static_cast<Prop>(tp.prop);
        // Skips unknown properties and tracks without one whole key, so the SampleKeys calls below
        // cannot fail and their result is not tested.
        if (tp.dims == 0 || tr.keys.size() < static_cast<std::size_t>(tp.dims) + 1) continue;
        SceneObject* target = &self;
        if (!tp.self) {
            // The child found last time, while it is still a live child of that name; otherwise search.
            SceneObject* kept = tp.simple ? tp.target.get() : nullptr;
            if (kept && kept->IsAlive() && kept->parent() == &self && SameName(kept->name(), tp.path)) {
                target = kept;
            } else {
                target = self.FindChild(tp.path);
                // Paths with several parts are searched each time, as the parent and name test
                // above could not vouch for them.
                if (tp.simple) tp.target = target;
            }
        }
        // A target that is not found is skipped quietly and searched again at the next pose, so it
        // may be added later.
        if (!target) continue;
        float v[4] = {0, 0, 0, 0};
        Transform& x = target->transform();
        if (prop == Prop::Position) {  // the common track, ahead of the others' jump
            SampleKeys<2>(tr.keys, t, v);
            // Position and scale tracks hold only x and y; the target keeps its own z.
            x.SetLocalPosition({v[0], v[1], x.localPosition().z});
            continue;
        }
        switch (prop) {
            case Prop::Scale:
                SampleKeys<2>(tr.keys, t, v);
                x.SetLocalScale({v[0], v[1], x.localScale().z});
                break;
            case Prop::Rotation:
                SampleKeys<1>(tr.keys, t, v);
                x.SetLocalRotation(v[0]);
                break;
            case Prop::Active: {
                SampleKeys<1>(tr.keys, t, v);
                // Values between keys are interpolated, so a track from 0 at 0 s to 1 at 1 s
                // switches the object on at 0.5 s.
                const bool on = v[0] >= 0.5f;
                // Calls SetActive only on a real change, so its handlers do not run at every pose.
                if (target->activeSelf() != on) {
                    target->SetActive(on);
                    // A handler run by SetActive may have replaced the lists this loop walks.
                    if (compiles != compiles_ || !plan.TracksMatch(s) || !Compiled()) return;
                }
                break;
            }
            case Prop::Alpha:
            case Prop::Color: {
                // A sprite takes precedence over a text mesh; a target with neither is left alone.
                Color* c = nullptr;
                if (auto* sp = target->GetComponent<BaseSprite>())
                    c = &sp->color;
                else if (auto* tm = target->GetComponent<TextMesh>())
                    c = &tm->color;
                if (!c) break;
                if (prop == Prop::Alpha) {
                    SampleKeys<1>(tr.keys, t, v);
                    // Only the alpha changes here, so red, green and blue keep what a colour track
                    // or other code gave them.
                    c->a = v[0];
                } else {
                    SampleKeys<4>(tr.keys, t, v);
                    *c = {v[0], v[1], v[2], v[3]};
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
