/*
 * Breaks a floor under the ball by handing its timer, flag and animator to the shared wear
 * helpers, with a one-second delay and the crack sound.
 */
#include "game/mechanisms/crack.h"

#include "game/mechanisms/wearing_floor.h"
#include "game/resources/observers.h"

namespace Tovelk::Game::Model {

void Crack::Start() {
    BaseObject::Start();
    // An observer already set through the registered field is kept.
    if (!animatorObserver) animatorObserver = GetComponent<AnimatorObserver>();
}

void Crack::Update() {
    WearUnderBall(*this, {DELAY_TIME, &Glomper::Game::Manager::SoundPool::crack}, timer, isCrack,
                  animatorObserver);
}

void Crack::Restart() {
    BaseObject::Restart();
    ResetWear(timer, isCrack, animatorObserver);
}

GLOMPER_REGISTER_COMPONENT(Crack, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("isCrack", &Crack::isCrack)
        .Field("animatorObserver", &Crack::animatorObserver);
});

}  // namespace Tovelk::Game::Model
