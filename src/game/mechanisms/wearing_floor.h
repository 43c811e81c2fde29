#pragma once
// Floors that give way once the ball has stood on them long enough (cracking and vanishing ground).
#include "game/core/sound_pool.h"
#include "game/mechanisms/base_object.h"

class AnimatorObserver;

namespace Tovelk::Game::Model {

struct FloorWear {
    float delay;                                                  // seconds of contact before it breaks
    engine::AudioClip Glomper::Game::Manager::SoundPool::*sound;  // played once when it breaks
};

// Adds the frame's time for every touching contact with the ball (two contacts wear twice as fast);
// past the delay the floor breaks: its sound, its body removed, its animation played.
void WearUnderBall(BaseObject& floor, const FloorWear& wear, float& timer, bool& broken,
                   AnimatorObserver* anim);
// Whole again: not broken, animation back at its first frame, no wear.
void ResetWear(float& timer, bool& broken, AnimatorObserver* anim);

}  // namespace Tovelk::Game::Model
