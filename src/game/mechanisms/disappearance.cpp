#include "game/mechanisms/disappearance.h"

#include "game/core/sound_pool.h"
#include "game/mechanisms/player_contacts.h"
#include "game/resources/observers.h"
#include "platform/audio/audio.h"
#include "platform/time/time.h"

namespace Tovelk::Game::Model {

void Disappearance::Start() {
    BaseObject::Start();
    if (!animatorObserver) animatorObserver = GetComponent<AnimatorObserver>();
}

void Disappearance::Update() {
    if (!fsBody) return;
    // Every touching contact adds the frame's time: two contacts wear the floor twice as fast.
    ForEachPlayerContact(fsBody->ExistingBody(), [this](Player*) {
        if (isDisapear) return;
        timer += engine::Time::deltaTime();
        if (timer <= DELAY_TIME) return;
        auto* audio = engine::AudioHelper::Instance();
        auto* pool = Glomper::Game::Manager::SoundPool::Instance();
        if (audio && pool) audio->PlayOneShot(pool->disappear, 1);
        isDisapear = true;
        RemoveFsBody();
        if (animatorObserver) animatorObserver->Play();
    });
}

void Disappearance::Restart() {
    BaseObject::Restart();
    isDisapear = false;
    if (animatorObserver) animatorObserver->StopAndResetFrame();
    timer = 0;
}

GLOMPER_REGISTER_COMPONENT(Disappearance, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("isDisapear", &Disappearance::isDisapear)
        .Field("animatorObserver", &Disappearance::animatorObserver);
});

}  // namespace Tovelk::Game::Model
