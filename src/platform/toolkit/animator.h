#pragma once
// Animation state machines: boolean parameters set by name, states that each play a clip, transitions
// whose conditions test parameters, and events that call a named method (messages.h) on the animator's
// object at a time in a state's clip or at its end.
//
// A state's clip is a sprite clip of the object's AnimatedSprite (`spriteClip`), property tracks, or both.
// A track animates one property of the animator's object or a child (`target`, a path such as "./Stand"):
//   "position" (local x y), "scale" (x y), "rotation" (degrees), "active" (0/1), "alpha", "color" (r g b a).
// `keys` lists time and value(s) flat: [t0, v0..., t1, v1...]; values between keys are linear.
#include <string>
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
    bool afterEnd = false;  // only once the current state's clip has ended
    static void Describe(StructBuilder<AnimatorTransition>& b);
};

class Animator : public Component {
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
    AnimatorState* Find(const std::string& name);
    void Enter(AnimatorState* s);
    void ApplyTracks(AnimatorState& s, float t);
    bool CheckTransitions();
    AnimatorState* current_ = nullptr;
    float time_ = 0;
    bool ended_ = false;
    std::size_t nextEvent_ = 0;
    bool started_ = false;
};

}  // namespace engine
