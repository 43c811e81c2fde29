/*
 * Runs the same switching rules as the magnet object, but straight on animated sprites and without
 * a physics body. The switch arrives as a message, and the end of a clip arrives through the
 * sprites' completion callbacks set in Start.
 */
#include "game/mechanisms/magnet_anim_handler.h"

#include "game/mechanisms/magnet.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/messages.h"

namespace Tovelk::Game::Model {

using Pictures = MagnetPictures<engine::AnimatedSprite>;

void MagnetAnimHandler::Start() {
    IsOn = false;
    auto done = [this](engine::AnimatedSprite*, const engine::AnimationClip*) { AnimationComplete(); };
    if (on) on->AnimationCompleted = done;
    if (off) off->AnimationCompleted = done;
}

void MagnetAnimHandler::OnAnimation() {
    // A repeated message while IsOn is already true returns early and does not restart the clip.
    Pictures::On(IsOn, on, work, off);
}
void MagnetAnimHandler::OffAnimation() {
    Pictures::Off(IsOn, on, work, off);
}
void MagnetAnimHandler::AnimationComplete() {
    // IsOn is read when the clip ends, so finishing the off clip leaves all three pictures hidden.
    Pictures::Complete(IsOn, on, work, off);
}

GLOMPER_REGISTER_COMPONENT(MagnetAnimHandler, [](auto& t) {
    t.Field("on", &MagnetAnimHandler::on)
        .Field("work", &MagnetAnimHandler::work)
        .Field("off", &MagnetAnimHandler::off)
        .Field("IsOn", &MagnetAnimHandler::IsOn);
});
// Scenes switch it by message (an animator's events, a button's handler).
GLOMPER_REGISTER_MESSAGES(MagnetAnimHandler, [](auto& m) {
    m.Method("OnAnimation", &MagnetAnimHandler::OnAnimation)
        .Method("OffAnimation", &MagnetAnimHandler::OffAnimation);
});

}  // namespace Tovelk::Game::Model
