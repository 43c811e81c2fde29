/*
 * Turns the held keys into body velocity, rotor clips and the flying sound, one update at a time.
 * Fly latches the key flags that Rotors then follows, so Rotors needs to run after Fly to see this
 * update's press and release. TestCabinAndPads refreshes the flags that tell whether the skid is
 * on a pad. The caller owns the flags and the sound handle; nothing is remembered here between
 * calls.
 */
#include "game/actors/helicopter_flight.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/sound_pool.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/shape_components.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/animation.h"

namespace Tovelk::Game::Model::HelicopterFlight {

using Glomper::Game::Manager::LevelManager;
using Glomper::Game::Manager::SoundPool;

namespace {
b2Fixture* FixtureOf(const engine::ShapeComponent* s) {
    return s ? s->fixture : nullptr;
}

// A clip given by name is passed on unchecked; only the pointer form below can be missing.
bool Missing(const std::string&) {
    return false;
}
bool Missing(const engine::AnimationClip* clip) {
    return clip == nullptr;
}
bool Plays(const engine::AnimatedSprite* a, const std::string& clip) {
    return a->IsPlaying(clip);
}
// A clip that is still current but has stopped does not count as playing, so it can be started
// again.
bool Plays(const engine::AnimatedSprite* a, const engine::AnimationClip* clip) {
    return clip && a->Playing() && a->CurrentClip() == clip;
}
template <typename Clip>
void PlayUnlessPlaying(engine::AnimatedSprite* a, const Clip& clip) {
    if (a && !Missing(clip) && !Plays(a, clip)) a->Play(clip);
}
}  // namespace

void ReadControls(bool& up, bool& left, bool& right) {
    // Cleared first, so that blocked input or an absent pad or button reads as released keys.
    up = left = right = false;
    if (!Tovelk::Glomper::Game::Manager::GameManager::BallTakesInput()) return;
    if (const auto* pad = engine::Input::GetDpad("dpad")) {
        left = pad->left;
        right = pad->right;
    }
    if (const auto* a = engine::Input::GetButton("A"); a && a->pressed) up = true;
}

void Fly(b2Body* body, bool l, bool r, bool thrust, bool onPad, Keys keys) {
    b2Vec2 v = body->GetLinearVelocity();
    float w = body->GetAngularVelocity();
    if (l && r) {
        w *= STOP_K;
    } else if (l) {
        if (!onPad) {
            // The limit is tested before the push, so the speed can pass it by less than one step:
            // -4.4 becomes -4.85.
            if (v.x > -MAX_VX) v.x -= AX;
            if (w < 1.5f * MAX_VA) w += 2 * AA;
        }
    } else if (r) {
        if (!onPad) {
            if (v.x < MAX_VX) v.x += AX;
            if (w > -MAX_VA) w -= AA;
        }
    } else {
        w *= SLOW_K;
    }
    keys.Left = l && !onPad;
    keys.Right = r && !onPad;
    // Both edges compare the new thrust with the old keys.Up, so they must be worked out before it
    // is overwritten.
    keys.UpPress = thrust && !keys.Up;
    keys.UpRelease = keys.Up && !thrust;
    keys.Up = thrust;
    // A pull towards upright that grows with the tilt: an angle of 0.5 adds -0.15 to the spin.
    // Box2D does not wrap angles, so a body that has rolled right over is turned all the way back.
    w += body->GetAngle() * -0.3f;
    // Thrust is not blocked by onPad, or the helicopter could not take off.
    if (keys.Up && v.y < MAX_VY) v.y += AY;
    body->SetLinearVelocity(v);
    body->SetAngularVelocity(w);
    // Box2D's velocity setters wake a body only for non-zero values, so it is woken explicitly.
    body->SetAwake(true);
}

Handover TestCabinAndPads(b2Fixture* cabin, b2Fixture* skid, const std::vector<engine::ShapeComponent*>& pads,
                          b2Vec2 ball, bool& pih, bool& hos) {
    // The old flags are saved before the new tests, since a change of hands is an edge. With the
    // ball already inside, touching down gives only `leave`; staying there gives neither on the
    // next update.
    const bool wasInside = pih, wasOnPad = hos;
    pih = cabin->TestPoint(ball);
    hos = false;
    for (engine::ShapeComponent* pad : pads)
        if (LevelManager::Touch(skid, FixtureOf(pad))) {
            hos = true;
            break;
        }
    return {hos && pih && !wasInside, pih && hos && !wasOnPad};
}

template <typename Clip>
void Rotors(engine::AnimatedSprite* top, engine::AnimatedSprite* tail, RotorClips<Clip> clips, bool Up,
            bool Left, bool Right, bool UpPress, bool UpRelease, engine::AudioHelper* audio,
            engine::SoundHandle& channel, const engine::Object* owner) {
    auto tailTo = [tail](const Clip& clip) {
        if (!tail || Missing(clip) || Plays(tail, clip)) return;
        tail->StopAndResetFrame();
        tail->Play(clip);
    };
    if (Left && Up) tailTo(clips.leftLoop);
    if (Right && Up) tailTo(clips.rightLoop);
    // The start clip goes first, so that the check below finds it playing and holds the loop back.
    if (UpPress) PlayUnlessPlaying(top, clips.start);
    if (Up) {
        // The spin-up runs to its end before the loop takes over.
        if (top && !Plays(top, clips.start)) PlayUnlessPlaying(top, clips.loop);
        auto* pool = SoundPool::Instance();
        // A filled handle means the sound is still running. The callback empties it at the end,
        // and the next update under thrust starts it again. It holds a reference to the caller's
        // handle, which must therefore outlive the callback.
        if (!channel && audio && pool) {
            channel = audio->Play(pool->helFly);
            if (channel) channel.OnComplete([&channel] { channel = {}; }, owner);
        }
    }
    if (UpRelease) {
        PlayUnlessPlaying(top, clips.stop);
        if (tail) tail->StopAndResetFrame();
    }
}

// The template's body is in this source file, so other sources can link only against the clip
// kinds instantiated here.
template void Rotors<std::string>(engine::AnimatedSprite*, engine::AnimatedSprite*, RotorClips<std::string>,
                                  bool, bool, bool, bool, bool, engine::AudioHelper*, engine::SoundHandle&,
                                  const engine::Object*);
template void Rotors<engine::AnimationClip*>(engine::AnimatedSprite*, engine::AnimatedSprite*,
                                             RotorClips<engine::AnimationClip*>, bool, bool, bool, bool, bool,
                                             engine::AudioHelper*, engine::SoundHandle&,
                                             const engine::Object*);

}  // namespace Tovelk::Game::Model::HelicopterFlight
