/*
 * Steps a boss duel once per Update through two phases. While the boss lives, vsType selects
 * Fight, where bounces trade damage, or Trick, which walks the boss to a spot and spawns
 * projectiles until a quota is met. Once it is dead, Rescue takes over, lowering the cage and
 * watching for a win or loss. Hits and shots share the timerRunning flag, so one cooldown holds
 * back both. Spawned projectiles are kept in listBullet, which MoreRestart empties while it resets
 * the counters and flags.
 */
#include "game/levels/level20_new.h"

#include <cmath>

#include "game/actors/boss.h"
#include "game/actors/bullet.h"
#include "game/actors/player.h"
#include "game/actors/timer_count_controller.h"
#include "game/camera/camera_controller.h"
#include "game/core/count_down.h"
#include "game/core/game_random.h"
#include "game/core/sound_pool.h"
#include "game/mechanisms/hide_land.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/spike.h"
#include "game/resources/observers.h"
#include "game/resources/ui_progress_bar_new.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/physics/joint_components.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace Tovelk::Glomper::Game::Level {

using Tovelk::Game::Model::BaseObject;
using Tovelk::Game::Model::Boss;
using Tovelk::Game::Model::Bullet;

const char* ToString(VS v) {
    switch (v) {
        case VS::Fight:
            return "Fight";
        case VS::Shoot:
            return "Shoot";
        case VS::ThrowStone:
            return "ThrowStone";
    }
    return "?";
}

namespace {
b2Body* BodyOf(const BaseObject* o) {
    return o && o->fsBody ? o->fsBody->ExistingBody() : nullptr;
}
void PlayOnce(engine::AudioClip Manager::SoundPool::*clip, float volume = 1) {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = Manager::SoundPool::Instance();
    if (audio && pool) audio->PlayOneShot(pool->*clip, volume);
}
void PlayDuelMusic() {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = Manager::SoundPool::Instance();
    if (audio && pool) audio->PlayBackground(pool->background_menu, 0.8f, true);
}
}  // namespace

void Level20New::Start() {
    LevelBase::Start();
    if (camera) camera->transform().SetPosition({0, -0.31f, -10});
    trickCounter = skinCounter = 0;
    vsType = VS::Fight;
    // Six Shoot entries against four ThrowStone entries make shots the likelier pick, since Fight
    // draws an index into this list.
    weightedList.assign(6, VS::Shoot);
    weightedList.insert(weightedList.end(), 4, VS::ThrowStone);
    listBullet.clear();
    outcomeReported_ = false;
    animator = cage ? cage->gameObject().GetComponentInChildren<AnimatorObserver>(true) : nullptr;
    if (animator)
        animator->SetAnimationComplete(
            [this](engine::AnimatedSprite* a, const engine::AnimationClip* c) { AnimationCompleted(a, c); });
    PlayDuelMusic();
}

void Level20New::Update() {
    LevelBase::Update();
    b2Joint* joint = revoluteJoint ? revoluteJoint->joint : nullptr;
    b2Body* ballBody = player && player->fsBody ? player->fsBody->ExistingBody() : nullptr;
    // Rescue uses these without testing them again, so a missing one skips the whole step. The
    // cage and pink need only exist, not have a body: the cage's body is removed once its opening
    // animation ends, and Rescue must go on after that.
    if (!bossBall || !ballBody || !BodyOf(anchor) || !pink || !cage || !BodyOf(land) || !BodyOf(killer1) ||
        !BodyOf(killer2) || !BodyOf(platform1) || !BodyOf(platform2) || !BodyOf(hideLand1))
        return;
    if (bossBall->live) {
        b2Body* bossBody = BodyOf(bossBall);
        if (bossBody) switch (vsType) {
                case VS::Fight:
                    Fight(ballBody, bossBody);
                    break;
                case VS::Shoot:
                    Trick(ballBody, bossBody, trickPosition1, TOTAL_SKIN_1, false);
                    break;
                case VS::ThrowStone:
                    Trick(ballBody, bossBody, trickPosition2, TOTAL_SKIN_2, true);
                    break;
            }
    }
    // Health is divided by 100, so 75 is passed as 0.75. Both bars are set ahead of the second
    // live test so that they are still updated after the boss's death.
    if (playerHealth) playerHealth->SetValue(player->health / 100);
    if (bossHealth) bossHealth->SetValue(bossBall->health / 100);
    if (bossBall->live) return;
    Rescue(joint);
}

void Level20New::Fight(b2Body* ballBody, b2Body* bossBody) {
    bossBall->TurnFences(false);
    const float bossX = bossBody->GetPosition().x, ballX = ballBody->GetPosition().x;
    if (player->control) {
        bossBall->jump = true;
        bossBall->left = bossX > ballX;
        bossBall->right = !bossBall->left;
    }
    // A contact can last many frames; the cooldown keeps it from counting as a new hit in each of
    // them.
    if (!Manager::LevelManager::Touch(ballBody, bossBody) || timerRunning) return;
    // The higher body wins the bounce, and equal heights count against the ball. With the default
    // DECREASE_HEALTH of 3, the boss loses 3 or the ball loses 6.
    if (ballBody->GetPosition().y > bossBody->GetPosition().y) {
        // The health test comes before this hit's damage: a boss at 75 does not count it yet.
        if (bossBall->health < 75) {
            // With the defaults, a hit at 75 leaves 72 uncounted; the hits at 72, 69 and 66 then
            // raise the counter to 1, 2 and 3, and the last of them draws a trick, which begins at
            // the next Update.
            ++trickCounter;
            if (trickCounter >= TOTAL_TRICK && !weightedList.empty())
                vsType = weightedList[static_cast<std::size_t>(
                    Manager::GameRandom::Range(0, static_cast<int>(weightedList.size()) - 1))];
        }
        PlayOnce(&Manager::SoundPool::red_win);
        bossBall->health -= DECREASE_HEALTH;
    } else {
        PlayOnce(&Manager::SoundPool::black_win);
        player->health -= 2 * DECREASE_HEALTH;
    }
    StartCooldown(TOTAL_KICK_COUNT_TIMER);
}

// Walks the boss to the spot, holds it there and spends one projectile per cooldown until total is
// reached. The window is 0.5 to either side: a spot at x 4 holds the boss from 3.5 to 4.5, and
// outside that it walks back while the player has control.
void Level20New::Trick(b2Body* ballBody, b2Body* bossBody, engine::SceneObject* spot, int total,
                       bool stones) {
    bossBall->TurnFences(true);
    // Read before this step's projectile is counted, so the last one goes out in one Update and
    // the return to Fight comes in the next.
    const bool done = skinCounter >= total;
    const float bossX = bossBody->GetPosition().x;
    const float spotX = spot ? spot->transform().position().x : bossX;
    if (spot && std::abs(bossX - spotX) <= 0.5f && !done) {
        // Both sides held: the boss brakes on its spot.
        bossBall->left = bossBall->right = true;
        // The boss must also be nearly still, so one that is sliding through the window does not
        // shoot yet.
        if (std::abs(bossBody->GetLinearVelocity().x) < 0.12f && !timerRunning) {
            if (stones) {
                bossBall->jump = true;
                if (camera) camera->shakeDuration = 0.3f;
                ++skinCounter;
                throwBall();
                StartCooldown(2 * TOTAL_KICK_COUNT_TIMER);
            } else {
                ++skinCounter;
                fireBullet();
                StartCooldown(TOTAL_KICK_COUNT_TIMER);
            }
        }
    } else if (done) {
        // With trickCounter back at zero, another TOTAL_TRICK counted hits are needed before the
        // next trick.
        trickCounter = skinCounter = 0;
        vsType = VS::Fight;
    } else if (player->control && spot) {
        bossBall->jump = false;
        // The two forms differ only at equal positions, which the first branch has already taken,
        // so the walk is the same for both.
        if (stones) {
            bossBall->right = bossX < spotX;
            bossBall->left = !bossBall->right;
        } else {
            bossBall->left = bossX > spotX;
            bossBall->right = !bossBall->left;
        }
    }
    // Height does not matter during a trick: a touch from any side costs the ball DECREASE_HEALTH,
    // half the price of a lost bounce in Fight, and leaves the boss unhurt.
    if (Manager::LevelManager::Touch(ballBody, bossBody) && !timerRunning) {
        player->health -= DECREASE_HEALTH;
        StartCooldown(TOTAL_KICK_COUNT_TIMER);
    }
}

void Level20New::fireBullet() {
    if (!bulletTemplate || !bossBall) return;
    PlayOnce(&Manager::SoundPool::fire, 1);
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*bulletTemplate);
    const engine::Vec3 at = bossBall->transform().position();
    copy->transform().SetPosition({at.x, at.y, 0});
    copy->transform().SetRotation(0);
    copy->SetActive(true);
    // Listed before the early returns below, so a restart also destroys a copy that was never
    // aimed.
    listBullet.emplace_back(copy);
    Bullet* shot = copy->GetComponentInChildren<Bullet>(true);
    if (!shot) return;
    // The shot is aimed now, so its body is built now rather than at its first frame.
    if (!shot->fsBody) {
        shot->Init();
        shot->existedBody = false;
    }
    b2Body* body = shot->fsBody ? shot->fsBody->ExistingBody() : nullptr;
    b2Body* ballBody = player && player->fsBody ? player->fsBody->ExistingBody() : nullptr;
    if (!body || !ballBody) return;
    // After Normalize the impulse has length 1 whatever the distance. A ball 3 to the right and 3
    // up gives an angle of about 0.785 radians and an impulse of about (0.707, 0.707).
    b2Vec2 d = ballBody->GetPosition() - body->GetPosition();
    const float a = std::atan2(d.y, d.x);
    d.Normalize();
    body->ApplyLinearImpulseToCenter(d, true);
    body->SetTransform(body->GetPosition(), a);
}

void Level20New::throwBall() {
    if (!stoneTemplate) return;
    b2Body* ballBody = player && player->fsBody ? player->fsBody->ExistingBody() : nullptr;
    if (!ballBody) return;
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*stoneTemplate);
    // The stone takes the ball's x at this moment and does not follow it afterwards, so a ball
    // that moves on can get out from under it.
    copy->transform().SetPosition({ballBody->GetPosition().x, 8.5f, 0});
    copy->transform().SetRotation(0);
    copy->SetActive(true);
    listBullet.emplace_back(copy);
}

void Level20New::StartCooldown(float time) {
    StartAttemptRoutine(countDownTimer(nullptr, time));
}

engine::Routine Level20New::countDownTimer(std::function<void()> action, float time) {
    return Utils::CountDown(time, timerRunning, std::move(action));
}

// Runs again at each Update after the boss's death, so the steps that must happen once are latched
// by isStopAnimationCage and outcomeReported_.
void Level20New::Rescue(b2Joint* joint) {
    bossBall->TurnFences(false);
    if (healthDisplay) healthDisplay->SetActive(false);
    platform1->state = true;
    platform2->state = true;
    hideLand1->forceInvisible = true;
    if (hideLand2) hideLand2->forceInvisible = true;

    b2Body* anchorBody = BodyOf(anchor);
    // The anchor sinks at 0.89 until y reaches 7, then the joint is removed and it climbs at the
    // same speed; from y 8.78 the descent takes about 2 seconds. Without a joint it keeps climbing
    // even above 7, where the height test alone would send it down again.
    if (joint && anchorBody->GetPosition().y > ANCHOR_STOP_Y) {
        anchorBody->SetLinearVelocity({0, -ANCHOR_SPEED});
    } else {
        anchorBody->SetLinearVelocity({0, ANCHOR_SPEED});
        if (joint) revoluteJoint->RemoveJoint();
    }

    b2Body* cageBody = BodyOf(cage);
    if (cageBody && Manager::LevelManager::Touch(cageBody, BodyOf(land)) && !isStopAnimationCage) {
        isStopAnimationCage = true;
        engine::Log::Info("Touch(cageBody, landBody)");
        if (animator) animator->Play();
    }

    // The spikes are tested before the ball, so a captive touching both in one step loses the
    // attempt. The player's fsBody needs no test here because Update has already returned without
    // it.
    b2Body* pinkBody = BodyOf(pink);
    if (!pinkBody || outcomeReported_) return;
    // One outcome per attempt: a contact that outlasts the level's countdown would report it again and
    // count a second death (or start a second trip to the menu).
    if (Manager::LevelManager::Touch(BodyOf(killer1), pinkBody) ||
        Manager::LevelManager::Touch(BodyOf(killer2), pinkBody)) {
        engine::Log::Info("Touch(killer1Body, pinkBody)");
        outcomeReported_ = true;
        pink->Kill();
        Lose();
    } else if (Manager::LevelManager::Touch(player->fsBody->ExistingBody(), pinkBody)) {
        engine::Log::Info("Touch(bodyPlayer, pinkBody)");
        outcomeReported_ = true;
        Win();
    }
}

// Once the cage's body is gone it no longer blocks the captive, and Rescue skips its landing test.
void Level20New::AnimationCompleted(engine::AnimatedSprite*, const engine::AnimationClip*) {
    if (cage) cage->RemoveFsBody();
    if (animator) animator->gameObject().SetActive(false);
}

// Undoes the switches Rescue set and clears the duel's progress. The cooldown flag is not reset
// here because OnAttemptEnded clears it.
engine::Routine Level20New::MoreRestart() {
    if (platform1) platform1->state = false;
    if (platform2) platform2->state = false;
    if (hideLand1) hideLand1->forceInvisible = false;
    if (hideLand2) hideLand2->forceInvisible = false;
    trickCounter = skinCounter = 0;
    vsType = VS::Fight;
    if (healthDisplay) healthDisplay->SetActive(true);
    isStopAnimationCage = false;
    outcomeReported_ = false;
    // An entry can outlast its projectile; get then gives null and only the entry is dropped.
    for (auto& r : listBullet)
        if (engine::SceneObject* o = r.get()) engine::SceneObject::Destroy(o);
    listBullet.clear();
    if (timerCountController) timerCountController->Reset();
    if (animator) {
        // AnimationCompleted hid this object, so it is shown again before its animation is
        // rewound.
        animator->gameObject().SetActive(true);
        animator->StopAndResetFrame();
    }
    PlayDuelMusic();
    co_await engine::WaitFrame{};
}

std::size_t Level20New::LiveProjectiles() const {
    std::size_t n = 0;
    for (const auto& r : listBullet)
        if (r.get()) ++n;
    return n;
}

// cageOpened turns true when the cage lands and its opening starts, not when its body is removed.
void Level20New::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    root["duel"] = {{"vsType", ToString(vsType)},
                    {"trickCounter", trickCounter},
                    {"skinCounter", skinCounter},
                    {"bossHealth", bossBall ? bossBall->health : 0.0f},
                    {"bossLive", bossBall && bossBall->live},
                    {"pinkLive", pink && pink->live},
                    {"cageOpened", isStopAnimationCage}};
}

GLOMPER_REGISTER_COMPONENT(Level20New, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("TOTAL_KICK_COUNT_TIMER", &Level20New::TOTAL_KICK_COUNT_TIMER)
        .Field("DECREASE_HEALTH", &Level20New::DECREASE_HEALTH)
        .Field("TOTAL_SKIN_1", &Level20New::TOTAL_SKIN_1)
        .Field("TOTAL_SKIN_2", &Level20New::TOTAL_SKIN_2)
        .Field("TOTAL_TRICK", &Level20New::TOTAL_TRICK)
        .Field("bossBall", &Level20New::bossBall)
        .Field("playerHealth", &Level20New::playerHealth)
        .Field("bossHealth", &Level20New::bossHealth)
        .Field("camera", &Level20New::camera)
        .Field("trickPosition1", &Level20New::trickPosition1)
        .Field("trickPosition2", &Level20New::trickPosition2)
        .Field("bulletTemplate", &Level20New::bulletTemplate)
        .Field("stoneTemplate", &Level20New::stoneTemplate)
        .Field("pink", &Level20New::pink)
        .Field("killer1", &Level20New::killer1)
        .Field("killer2", &Level20New::killer2)
        .Field("hideLand1", &Level20New::hideLand1)
        .Field("hideLand2", &Level20New::hideLand2)
        .Field("platform1", &Level20New::platform1)
        .Field("platform2", &Level20New::platform2)
        .Field("anchor", &Level20New::anchor)
        .Field("cage", &Level20New::cage)
        .Field("land", &Level20New::land)
        .Field("revoluteJoint", &Level20New::revoluteJoint)
        .Field("healthDisplay", &Level20New::healthDisplay)
        .Field("timerCountController", &Level20New::timerCountController);
});

}  // namespace Tovelk::Glomper::Game::Level
