/*
 * Makes a block vanish under the ball by handing its timer, flag and animator to the shared wear
 * helpers, with a half-second delay and the disappear sound.
 */
#include "game/mechanisms/disappearance.h"

#include "game/mechanisms/wearing_floor.h"
#include "game/resources/observers.h"

namespace Tovelk::Game::Model {

void Disappearance::Start() {
    BaseObject::Start();
    if (!animatorObserver) animatorObserver = GetComponent<AnimatorObserver>();
}

void Disappearance::Update() {
    WearUnderBall(*this, {DELAY_TIME, &Glomper::Game::Manager::SoundPool::disappear}, timer, isDisapear,
                  animatorObserver);
}

void Disappearance::Restart() {
    BaseObject::Restart();
    // Clears the wear state through the same three members Update passes, so the two calls must
    // stay matched.
    ResetWear(timer, isDisapear, animatorObserver);
}

GLOMPER_REGISTER_COMPONENT(Disappearance, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("isDisapear", &Disappearance::isDisapear)
        .Field("animatorObserver", &Disappearance::animatorObserver);
});

}  // namespace Tovelk::Game::Model
