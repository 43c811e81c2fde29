/*
 * Settles the race between fire and player by looking through the flag's contacts every frame. A
 * touching fire ball switches off a flag that still works and is not yet checked; a checked flag
 * kills the fire instead. The winner is thus held in the flag's own state, and isChecked takes
 * precedence.
 */
#include "game/levels/level19.h"

#include "game/actors/fire_ball.h"
#include "game/actors/timer_count_controller.h"
#include "game/core/sound_pool.h"
#include "game/mechanisms/win_point.h"
#include "platform/audio/audio.h"
#include "platform/physics/body_data.h"

namespace Tovelk::Glomper::Game::Level {

void Level19::Update() {
    if (!fireBall || !winPoint || !fireBall->fsBody || !winPoint->fsBody) return;
    b2Body* flagBody = winPoint->fsBody->ExistingBody();
    if (!flagBody || !fireBall->fsBody->ExistingBody()) return;
    for (b2ContactEdge* e = flagBody->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching() || !e->contact->IsEnabled()) continue;
        // The contact list holds whatever touches the flag; bodies whose user data is no FireBall
        // are passed over.
        if (!engine::UserDataAs<Tovelk::Game::Model::FireBall>(e->other)) continue;
        // A flag already reached is won: the fire goes out below instead of burning it under the player.
        if (!winPoint->IsWork() || winPoint->isChecked) continue;
        // Also ends the work for later contacts and frames, so the burn sound plays once.
        winPoint->SetIsWork(false);
        auto* audio = engine::AudioHelper::Instance();
        auto* pool = Manager::SoundPool::Instance();
        if (audio && pool) audio->PlayOneShot(pool->flagBurn, 1);
    }
    if (winPoint->isChecked) fireBall->Kill();
}

engine::Routine Level19::MoreRestart() {
    // The timer and the fire are put back one frame later than the rest of this restart step.
    co_await engine::WaitFrame{};
    if (timerCountController) timerCountController->Reset();
    if (fireBall) fireBall->gameObject().SetActive(true);
}

void Level19::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    if (!fireBall) return;
    auto& f = root["fire"];
    f["isLive"] = fireBall->isLive;
    f["x"] = fireBall->transform().position().x;
}

GLOMPER_REGISTER_COMPONENT(Level19, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("fireBall", &Level19::fireBall)
        .Field("winPoint", &Level19::winPoint)
        .Field("timerCountController", &Level19::timerCountController);
});

}  // namespace Tovelk::Glomper::Game::Level
