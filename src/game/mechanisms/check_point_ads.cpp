/*
 * Turns a touch into a request for the ADS state and, once the reward is flagged, into a restart
 * point. Update scans the contacts each frame: the frame a touch begins may switch the game state,
 * and later frames of that touch wait for the reward.
 */
#include "game/mechanisms/check_point_ads.h"

#include "game/actors/player.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "game/mechanisms/player_contacts.h"

namespace Tovelk::Game::Model {

using Glomper::Game::Manager::GameManager;
using Glomper::Game::Type::GameState;

void CheckPointAds::Init() {
    BaseObject::Init();
    Reset();
}

void CheckPointAds::Reset() {
    isChecked = false;
    // Forgetting the touch makes a ball that is still here count as newly arrived, so it can ask
    // again.
    state = false;
    if (checkObj) checkObj->SetActive(isChecked);
}

void CheckPointAds::Update() {
    bool touching = false;
    Player* ball = nullptr;
    if (fsBody)
        ForEachPlayerContact(fsBody->ExistingBody(), [&](Player* p) {
            touching = true;
            ball = p;
        });
    GameManager* gm = GameManager::Instance();
    // Passes on a change of contact alone, so a resting ball asks once and must leave and return
    // to ask again.
    if (touching != state) {
        state = touching;
        if (touching && !isChecked && gm && gm->gameState() != GameState::ADS)
            gm->SetGameState(GameState::ADS);
    }
    if (!touching || isChecked) return;
    if (!gm || !gm->isRewared) return;
    engine::Vec3 p = transform().position();
    if (ball) ball->SavePosition({p.x, p.y + 0.5f, p.z});
    isChecked = true;
    if (checkObj) checkObj->SetActive(true);
    if (auto* level =
            dynamic_cast<Glomper::Game::Level::LevelBase*>(Glomper::Game::Manager::LevelManager::Instance()))
        level->CheckinAds(this);
    // Uses the reward up, so that another point cannot check in on it.
    gm->isRewared = false;
}

void CheckPointAds::OnDumpState(nlohmann::ordered_json& root) const {
    root["checkpoints"][gameObject().name()] = isChecked;
}

GLOMPER_REGISTER_COMPONENT(CheckPointAds, [](auto& t) {
    t.template Base<BaseObject>().Field("checkObj", &CheckPointAds::checkObj);
});

}  // namespace Tovelk::Game::Model
