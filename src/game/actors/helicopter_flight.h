#pragma once
// The flight rules both helicopter families fly by: reading the controls, tilt, thrust and steering, the
// cabin and landing-pad tests that hand the controls over, the rotors that follow the keys, and the health
// bar. Each helicopter keeps its own fields and calls these with them.
#include <box2d/box2d.h>

#include <vector>

namespace engine {
class AnimatedSprite;
class AudioHelper;
class Object;
class ShapeComponent;
class SoundHandle;
}  // namespace engine

namespace Tovelk::Game::Model::HelicopterFlight {

inline constexpr float AA = 0.05f;     // angular push per update while steering
inline constexpr float MAX_VA = 0.2f;  // steering stops adding spin past this
inline constexpr float SLOW_K = 0.925f;
inline constexpr float STOP_K = 0.8f;
inline constexpr float AX = 0.45f;
inline constexpr float AY = 0.6f;
inline constexpr float MAX_VX = 4.5f;
inline constexpr float MAX_VY = 5;

// The keys as the helicopter's own fields hold them: what the rotors follow.
struct Keys {
    bool& Up;
    bool& Left;
    bool& Right;
    bool& UpPress;
    bool& UpRelease;
};

// The pad steers, "A" gives thrust.
void ReadControls(bool& up, bool& left, bool& right);

// One update of flight: steering pushes sideways and tilts unless the skid stands on a pad, both
// directions at once brake the spin, thrust lifts up to MAX_VY, and the body is always eased upright.
// Latches `keys` for the rotors.
void Fly(b2Body* body, bool left, bool right, bool thrust, bool onPad, Keys keys);

// Whether the controls change hands this update. Both can be true (the ball rolled in as the helicopter
// set down); the caller boards first, then hands back.
struct Handover {
    bool board = false;  // the ball has just come into the cabin of a helicopter standing on a pad
    bool leave = false;  // the helicopter has just set down on a pad with the ball inside
};
// Re-tests `pih` (the ball's centre lies in the cabin) and `hos` (the skid touches one of `pads`).
Handover TestCabinAndPads(b2Fixture* cabin, b2Fixture* skid, const std::vector<engine::ShapeComponent*>& pads,
                          b2Vec2 ball, bool& pih, bool& hos);

// The rotor clips, by name or by clip (the two families keep them either way).
template <typename Clip>
struct RotorClips {
    const Clip& loop;
    const Clip& start;
    const Clip& stop;
    const Clip& rightLoop;
    const Clip& leftLoop;
};
// The tail rotor turns the way the helicopter steers under thrust; the main rotor spins up, loops and
// spins down with the thrust, and the flying sound plays while it loops. `channel` belongs to `owner`.
template <typename Clip>
void Rotors(engine::AnimatedSprite* top, engine::AnimatedSprite* tail, RotorClips<Clip> clips, bool Up,
            bool Left, bool Right, bool UpPress, bool UpRelease, engine::AudioHelper* audio,
            engine::SoundHandle& channel, const engine::Object* owner);

template <typename Bar>
void SetHealth(float& health, Bar* bar, float value) {
    health = value;
    if (bar) bar->SetValue(value / 100);
}

}  // namespace Tovelk::Game::Model::HelicopterFlight
