#pragma once
// Animation state machines: boolean parameters set by name, states that each play a clip, transitions
// whose conditions test parameters, and events that call a named method (messages.h) on the animator's
// object at a time in a state's clip or at its end.
//
// A state's clip is a sprite clip of the object's AnimatedSprite (`spriteClip`), property tracks, or both.
// A track animates one property of the animator's object or a child (`target`, a path such as "./Stand"):
//   "position" (local x y), "scale" (x y), "rotation" (degrees), "active" (0/1), "alpha", "color" (r g b a).
// `keys` lists time and value(s) flat: [t0, v0..., t1, v1...]; values between keys are linear.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/registry.h"

namespace engine {

struct AnimatorParameter {
    std::string name;
    bool value = false;
    static void Describe(StructBuilder<AnimatorParameter>& b);
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
    static void Describe(StructBuilder<AnimatorCondition>& b);
};

struct AnimatorTrack {
    std::string target = ".";
    std::string property;
    std::vector<float> keys;
    static void Describe(StructBuilder<AnimatorTrack>& b);
};

struct AnimatorEvent {
    float time = -1;  // seconds into the clip; negative: at the clip's end
    std::string method;
    static void Describe(StructBuilder<AnimatorEvent>& b);
};

struct AnimatorState {
    std::string name;
    std::string spriteClip;  // clip of the object's AnimatedSprite; empty: none
    std::vector<AnimatorTrack> tracks;
    float length = -1;  // seconds; negative: from the sprite clip or the last key
    bool loop = false;
    float speed = 1;
    std::vector<AnimatorEvent> events;
    std::string endEvent;  // shorthand for an event at the end
    static void Describe(StructBuilder<AnimatorState>& b);
};

struct AnimatorTransition {
    std::string from;  // a state name, or "" / "Any" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool afterEnd = false;                      // only once the current state's clip has ended
    static void Describe(StructBuilder<AnimatorTransition>& b);
};

class Animator final : public Component {
    GLOMPER_COMPONENT(Animator)
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    bool ignoreTimeScale = false;

    // False (and logged) for an unknown parameter name.
    bool SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Enters a state at once (time 0); false for an unknown name.
    bool Play(const std::string& state);
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    float StateLength(const AnimatorState& s) const;

    void Start() override;
    void Update() override;
    // Advances by dt seconds (Update uses the frame's time): transitions, then time, then events.
    void Advance(float dt);

  private:
    // Names resolved to indexes once, so a frame compares integers and never searches by name. Built
    // again whenever one of the three lists is resized or moves to new storage; a list whose names are
    // edited in place after the animator ran keeps its old resolution.
    struct TrackPlan {
        int prop = 0;         // Prop (animator.cpp); 0: a property the animator does not know
        int dims = 0;         // values per key
        bool self = true;     // animates the animator's own object
        bool simple = false;  // the target path is one child name: its object is kept between frames
        std::string_view path;
        Ref<SceneObject> target;
    };
    struct StatePlan {
        int nameId = 0;  // index of the first state of this name
        std::vector<TrackPlan> tracks;
        // The state's track list as it was resolved (the plans keep views of its target names).
        const AnimatorTrack *tracksBegin = nullptr, *tracksEnd = nullptr;
        bool TracksMatch(const AnimatorState& s) const {
            return tracksBegin == s.tracks.data() && tracksEnd == End(s.tracks);
        }
        float trackLength = 0;  // time of the last key of the longest track, taken when the state starts
    };
    struct TransitionPlan {
        bool any = false;
        int fromId = -1, to = -1;                      // -1: no state of that name
        std::vector<std::pair<int, bool>> conditions;  // parameter index (-1: unknown, reads false), value
    };
    void Compile();
    // Each list's storage as it was resolved, compared by its two ends (a size would need a division).
    template <typename T>
    static const T* End(const std::vector<T>& v) {
        return v.data() + v.size();
    }
    bool Compiled() const {
        return planStates_ == states.data() && planStatesEnd_ == End(states) &&
               planTransitions_ == transitions.data() && planTransitionsEnd_ == End(transitions) &&
               planParameters_ == parameters.data() && planParametersEnd_ == End(parameters);
    }
    int IndexOf(const AnimatorState* s) const { return static_cast<int>(s - states.data()); }
    float PlannedLength(const AnimatorState& s, const StatePlan& plan) const {
        if (s.length >= 0) return s.length;
        return s.spriteClip.empty() ? plan.trackLength : ClipLength(s, plan);
    }
    float ClipLength(const AnimatorState& s, const StatePlan& plan) const;
    static float TrackLength(const AnimatorState& s, const StatePlan& plan);
    void ApplyPlanned(AnimatorState& s, StatePlan& plan, float t);
    // Advance past its frequent case: starts, resolves and runs the transitions as needed, then poses.
    void AdvanceChecked(float dt);
    // Time and pose of the current state (not ended, plans resolved, no transition to fire).
    void Pose(float dt);
    // The rest of Advance for a state with events: fires those the time passed.
    void AdvanceFiring(AnimatorState& s, float prev, float len);
    std::vector<StatePlan> statePlans_;
    std::vector<TransitionPlan> transitionPlans_;
    const AnimatorState *planStates_ = nullptr, *planStatesEnd_ = nullptr;
    const AnimatorTransition *planTransitions_ = nullptr, *planTransitionsEnd_ = nullptr;
    const AnimatorParameter *planParameters_ = nullptr, *planParametersEnd_ = nullptr;

    AnimatorState* Find(const std::string& name);
    void Enter(AnimatorState* s);
    void ApplyTracks(AnimatorState& s, float t);
    // The clip's time reached its length: a loop wraps round, anything else ends there. The time to pose at.
    float WrapAtEnd(const AnimatorState& s, float len);
    bool CheckTransitions();
    bool CheckPlanned(int here);
    // False while CheckPlanned could fire nothing; checked inline, as that is nearly every frame.
    bool TransitionsMayFire(int here) const;
    // The same for the current state, without looking up its plan: the state last looked at is kept too.
    bool CurrentMayFire() const {
        return current_ != checkedState_ || ended_ != checkedEnded_ || ParameterBits() != checkedParams_ ||
               manyParameters_;
    }
    std::uint64_t ParameterBits() const;
    // Bumped by every Compile: a pose that calls out (SetActive) stops if the plans were rebuilt meanwhile.
    unsigned compiles_ = 0;
    int parameterCount_ = 0;  // of the resolved list, at most 64 (the bits compared)
    bool manyParameters_ = false;
    const AnimatorState* checkedState_ = nullptr;  // null: look again
    // Transitions follow only from the state, whether its clip ended and the parameters: while all three
    // are as at the last look that fired nothing, nothing can fire. `checkedHere_` -3: look again.
    int checkedHere_ = -3;
    bool checkedEnded_ = false;
    std::uint64_t checkedParams_ = 0;
    AnimatorState* current_ = nullptr;
    StatePlan* currentPlan_ = nullptr;  // current_'s plan; null: look it up (plans rebuilt since)
    float time_ = 0;
    bool ended_ = false;
    std::size_t nextEvent_ = 0;
};

}  // namespace engine
