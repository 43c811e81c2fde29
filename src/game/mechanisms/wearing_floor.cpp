/*
 * Wears a floor down while the ball touches it, and resets that wear. The timer and broken flag
 * belong to the calling floor, which must pass the same ones to both functions.
 */
#include "game/mechanisms/wearing_floor.h"

#include "game/mechanisms/player_contacts.h"
#include "game/resources/observers.h"
#include "platform/audio/audio.h"
#include "platform/time/time.h"

namespace Tovelk::Game::Model {

void WearUnderBall(BaseObject& floor, const FloorWear& wear, float& timer, bool& broken,
                   AnimatorObserver* anim) {
    if (!floor.fsBody) return;
    ForEachPlayerContact(floor.fsBody->ExistingBody(), [&](Player*) {
        if (broken) return;
        timer += engine::Time::deltaTime();
        // The delay must be exceeded, not just reached: with a delay of 0.5 and frames of 0.25,
        // one contact breaks the floor on the third frame.
        if (timer <= wear.delay) return;
        auto* audio = engine::AudioHelper::Instance();
        auto* pool = Glomper::Game::Manager::SoundPool::Instance();
        if (audio && pool) audio->PlayOneShot(pool->*wear.sound, 1);
        broken = true;
        floor.RemoveFsBody();
        if (anim) anim->Play();
    });
}

// The body taken away by the break is not put back here.
void ResetWear(float& timer, bool& broken, AnimatorObserver* anim) {
    broken = false;
    if (anim) anim->StopAndResetFrame();
    timer = 0;
}

}  // namespace Tovelk::Game::Model
