/*
 * Connects the crane magnet's three pictures to the shared switching rules, with IsOn as the state
 * they read and change. The on and off clips report their end to AnimationComplete, which shows
 * the working picture if the magnet is still on; work needs no callback.
 */
#include "game/mechanisms/magnet.h"

#include "game/resources/observers.h"

namespace Tovelk::Game::Model {

using Pictures = MagnetPictures<AnimatorObserver>;

void Magnet::Start() {
    if (existedBody) Init();
    auto done = [this](engine::AnimatedSprite*, const engine::AnimationClip*) { AnimationComplete(); };
    if (on) on->SetAnimationComplete(done);
    if (off) off->SetAnimationComplete(done);
}

void Magnet::Init() {
    BaseObject::Init();
    // Clears the flag alone; the pictures keep whatever visibility they had.
    IsOn = false;
}

void Magnet::OnAnimation() {
    Pictures::On(IsOn, on, work, off);
}
void Magnet::OffAnimation() {
    Pictures::Off(IsOn, on, work, off);
}
void Magnet::AnimationComplete() {
    Pictures::Complete(IsOn, on, work, off);
}

GLOMPER_REGISTER_COMPONENT(Magnet, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("on", &Magnet::on)
        .Field("work", &Magnet::work)
        .Field("off", &Magnet::off)
        .Field("IsOn", &Magnet::IsOn);
});

}  // namespace Tovelk::Game::Model
