/*
 * Polls the goal's own body for contact with the ball and turns the first one into a burst, a
 * cheer, a sound and the "Move" animation. Winning comes later: EndAnimation, reached by message,
 * passes the win on to the level. isChecked is the latch for the touch, cleared again by Init and
 * Restart. Start records where the flag stands, and Init puts it back there.
 */
#include "game/mechanisms/win_point.h"

#include "game/actors/player.h"
#include "game/core/level_effects.h"
#include "game/core/sound_pool.h"
#include "game/levels/level_base.h"
#include "game/mechanisms/player_contacts.h"
#include "platform/audio/audio.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/animator.h"
#include "platform/toolkit/messages.h"

namespace Tovelk::Game::Model {

void WinPoint::Start() {
    BaseObject::Start();
    if (flag) {
        engine::Vec3 p = flag->transform().position();
        startPosition = {p.x, p.y, 0};
    }
}

void WinPoint::Init() {
    BaseObject::Init();
    animator = GetComponent<engine::Animator>();
    isChecked = false;
    if (flag) flag->transform().SetPosition(engine::Vec3{startPosition.x, startPosition.y, 0});
    if (!levelBase)
        levelBase =
            dynamic_cast<Glomper::Game::Level::LevelBase*>(Glomper::Game::Manager::LevelManager::Instance());
    if (animator) animator->SetBool("Move", false);
}

void WinPoint::Update() {
    if (!fsBody) return;
    ForEachPlayerContact(fsBody->ExistingBody(), [this](Player* ball) {
        // Tested inside the callback, so a second contact in the same frame finds isChecked
        // already set and does nothing.
        if (!IsWork() || isChecked) return;
        isChecked = true;
        // Confetti from the top of the pole, and the ball cheers.
        const engine::Vec3 p = transform().position();
        Glomper::Game::Manager::LevelEffects::Get()->WinBurst({p.x + 0.27f, p.y + 2.6f});
        if (ball) ball->Cheer();
        if (animator) {
            auto* audio = engine::AudioHelper::Instance();
            auto* pool = Glomper::Game::Manager::SoundPool::Instance();
            if (audio && pool) audio->PlayOneShot(pool->win, 1);
            animator->SetBool("Move", true);
        }
    });
}

void WinPoint::EndAnimation() {
    if (levelBase) levelBase->Win();
}

void WinPoint::Restart() {
    BaseObject::Restart();
    // Goes through the setter rather than the field, so the flag's clip and offset are put back as
    // well.
    SetIsWork(true);
    isChecked = false;
}

void WinPoint::SetIsWork(bool value) {
    _isWorked = value;
    if (!flag) return;
    // Each state has its own clip and local offset, so the two change together; without a sprite
    // neither does, though _isWorked is already updated.
    auto* sprite = flag->GetComponent<engine::AnimatedSprite>();
    if (!sprite) return;
    if (value) {
        flag->transform().SetLocalPosition({0.46f, -0.375f, 0});
        sprite->Play("Flag Animation");
    } else {
        flag->transform().SetLocalPosition({0.347f, -0.27f, 0});
        sprite->Play("Burn Flag Animation");
    }
}

void WinPoint::OnDumpState(nlohmann::ordered_json& root) const {
    root["goal"] = {{"isChecked", isChecked}, {"isWork", _isWorked}};
}

GLOMPER_REGISTER_COMPONENT(WinPoint, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("endPosition", &WinPoint::endPosition)
        .Field("flag", &WinPoint::flag)
        .Field("startPosition", &WinPoint::startPosition);
});
GLOMPER_REGISTER_MESSAGES(WinPoint, [](auto& m) { m.Method("EndAnimation", &WinPoint::EndAnimation); });

}  // namespace Tovelk::Game::Model
