/*
 * Collects a star at the ball's first contact: it marks the star taken, shows a burst and adds one
 * to the game's star count. Init puts the star back to its untaken look.
 */
#include "game/mechanisms/star.h"

#include "game/core/game_manager.h"
#include "game/core/level_effects.h"
#include "game/core/sound_pool.h"
#include "game/mechanisms/player_contacts.h"
#include "platform/audio/audio.h"
#include "platform/toolkit/animator.h"

namespace Tovelk::Game::Model {

void Star::Init() {
    BaseObject::Init();
    if (!animator) animator = GetComponent<engine::Animator>();
    isTaken = false;
    if (stand) stand->SetActive(true);
    if (move) move->SetActive(false);
    if (animator) animator->SetBool("Take", false);
}

void Star::Update() {
    if (!fsBody) return;
    ForEachPlayerContact(fsBody->ExistingBody(), [this](Player*) {
        // The callback runs once per contact, so this test stops two contacts in one frame from
        // counting the star twice.
        if (isTaken) return;
        isTaken = true;
        const engine::Vec3 p = transform().position();
        Glomper::Game::Manager::LevelEffects::Get()->StarBurst({p.x, p.y});
        if (auto* gm = Glomper::Game::Manager::GameManager::Instance())
            gm->SetNumberStar(gm->NumberStar() + 1);
        // Without an animator the star still counts and bursts, but makes no sound and keeps its
        // stand.
        if (animator) {
            auto* audio = engine::AudioHelper::Instance();
            auto* pool = Glomper::Game::Manager::SoundPool::Instance();
            if (audio && pool) audio->PlayOneShot(pool->star, 1);
            if (stand) stand->SetActive(false);
            animator->SetBool("Take", true);
        }
    });
}

void Star::OnDumpState(nlohmann::ordered_json& root) const {
    root["stars"][gameObject().name()] = isTaken;
}

GLOMPER_REGISTER_COMPONENT(Star, [](auto& t) {
    t.template Base<BaseObject>().Field("stand", &Star::stand).Field("move", &Star::move);
});

}  // namespace Tovelk::Game::Model
