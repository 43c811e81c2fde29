#include "game/mechanisms/crack.h"

#include "game/core/sound_pool.h"
#include "game/mechanisms/player_contacts.h"
#include "game/resources/observers.h"
#include "platform/audio/audio.h"
#include "platform/time/time.h"

namespace Tovelk::Game::Model {

void Crack::Start() {
    BaseObject::Start();
    if (!animatorObserver) animatorObserver = GetComponent<AnimatorObserver>();
}

void Crack::Update() {
    if (!fsBody) return;
    // Every touching contact adds the frame's time: two contacts wear the floor twice as fast.
    ForEachPlayerContact(fsBody->ExistingBody(), [this](Player*) {
        if (isCrack) return;
        timer += engine::Time::deltaTime();
        if (timer <= DELAY_TIME) return;
        auto* audio = engine::AudioHelper::Instance();
        auto* pool = Glomper::Game::Manager::SoundPool::Instance();
        if (audio && pool) audio->PlayOneShot(pool->crack, 1);
        isCrack = true;
        RemoveFsBody();
        if (animatorObserver) animatorObserver->Play();
    });
}

void Crack::Restart() {
    BaseObject::Restart();
    isCrack = false;
    if (animatorObserver) animatorObserver->StopAndResetFrame();
    timer = 0;
}

GLOMPER_REGISTER_COMPONENT(Crack, [](auto& t) {
    t.template Base<BaseObject>().Field("isCrack", &Crack::isCrack).Field("animatorObserver", &Crack::animatorObserver);
});

}  // namespace Tovelk::Game::Model
