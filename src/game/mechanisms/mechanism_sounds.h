#pragma once
// The sound calls of the level mechanisms: silent without an audio helper or a sound registry.
#include <functional>

#include "game/core/sound_pool.h"
#include "platform/audio/audio.h"

namespace Tovelk::Game::Model {

using SoundSlot = engine::AudioClip Glomper::Game::Manager::SoundPool::*;

inline void PlayMechanismOneShot(SoundSlot slot) {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = Glomper::Game::Manager::SoundPool::Instance();
    if (audio && pool) audio->PlayOneShot(pool->*slot, 1);
}

// A tracked play that does not overlap itself: starts only when `channel` is empty and clears it when the
// play completes (the owner guards the callback).
inline void PlayMechanismTracked(SoundSlot slot, engine::SoundHandle& channel, const engine::Object* owner) {
    if (channel) return;
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = Glomper::Game::Manager::SoundPool::Instance();
    if (!audio || !pool) return;
    channel = audio->Play(pool->*slot);
    if (channel) channel.OnComplete([&channel] { channel = {}; }, owner);
}

}  // namespace Tovelk::Game::Model
