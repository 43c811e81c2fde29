/*
 * Runs a duel between the player's ball and a boss, followed by the rescue of a captive. While the
 * boss lives, each physics step goes to Fight or Trick, chosen by vsType: enough counted hits on a
 * weakened boss switch to a trick, and a finished trick switches back. Once the boss is dead,
 * Rescue runs in every step instead and leads to Win or Lose. The phases share one cooldown flag,
 * timerRunning, which spaces out hits and attacks.
 */
#include "game/levels/level20.h"

#include <cmath>

#include "game/actors/boss_controller.h"
#include "game/actors/fight_count_controller.h"
#include "game/actors/player_controller.h"
#include "game/camera/camera_controller.h"
#include "game/core/game_random.h"
#include "game/mechanisms/hide_land_controller.h"
#include "game/mechanisms/killer_controller.h"
#include "game/mechanisms/mechanism_sounds.h"
#include "game/mechanisms/platform_controller.h"
#include "platform/log/log.h"
#include "platform/physics/joint_components.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/ui.h"

namespace Tovelk::Glomper::Game::Level {

using Controller::PlayerController;
using Tovelk::Game::Model::PlayMechanismOneShot;

namespace {
constexpr float HIGH_ON_BOSS_HEALTH = 75;  // hits on a boss below this count towards a trick
constexpr float TRICK_SPOT_REACH = 0.5f;
constexpr float BRAKED_SPEED = 0.12f;
constexpr float STONE_HEIGHT = 8.5f;

b2Body* BodyOf(engine::PhysicsBodyComponent* c) {
    return c ? c->ExistingBody() : nullptr;
}
}  // namespace

void Level20::Start() {
    LevelBase::Start();
    if (camera) camera->SetCameraFollowsPlayer(false);
    trickCounter = skinCounter = 0;
    vsType = VS::Fight;
    // Five entries of each kind give both tricks the same weight; more entries of one kind make it
    // likelier. Assigning first empties the list, so a second Start does not lengthen it.
    weightedList.assign(5, VS::Shoot);
    weightedList.insert(weightedList.end(), 5, VS::ThrowStone);
    if (animator) {
        animator->AnimationCompleted = [this](engine::AnimatedSprite* a, const engine::AnimationClip* c) {
            AnimationCompleted(a, c);
        };
        // Remembers which animator holds the callback, so OnDestroy clears that one even if the
        // animator field has changed since.
        subscribed_ = animator;
    }
}

void Level20::OnDestroy() {
    // The callback captures this level and must not outlive it.
    if (engine::AnimatedSprite* a = subscribed_.get()) a->AnimationCompleted = nullptr;
    subscribed_ = nullptr;
    LevelBase::OnDestroy();
}

// An empty string means the scene is complete. The animator is not required: Start and Rescue
// check for it themselves.
std::string Level20::Validate() const {
    const bool complete = bossBall && playerHealth && bossHealth && camera && trickPosition1 &&
                          trickPosition2 && bulletTemplate && stoneTemplate && pink && killer1 && killer2 &&
                          hideLand1 && hideLand2 && platform1 && platform2 && anchor && cage && land &&
                          revoluteJoint && healthDisplay;
    return complete ? std::string{}
                    : "the duel needs every one of its references (boss, bars, camera, spots, "
                      "templates, captive, killers, hide lands, platforms, anchor, cage, land, "
                      "joint, health display)";
}

void Level20::FixedUpdate() {
    LevelBase::FixedUpdate();
    if (!bossBall) return;
    PlayerController* ball = playerController;
    b2Body* ballBody = ball ? ball->body : nullptr;
    if (!ballBody) return;
    if (bossBall->live) {
        if (vsType == VS::Fight)
            Fight(ballBody, bossBall->body);
        else
            Trick(ballBody, bossBall->body);
    }
    // Health runs on a scale of 100 and the bar takes a fraction, so 75 shows as 0.75.
    if (playerHealth) playerHealth->SetValue(ball->health / 100);
    if (bossHealth) bossHealth->SetValue(bossBall->health / 100);
    // Comes after the bars are set, so they still show the final health in the step that begins
    // the rescue.
    if (!bossBall->live) Rescue(ballBody);
}

void Level20::Fight(b2Body* ballBody, b2Body* bossBody) {
    bossBall->TurnFences(false);
    const float bossX = bossBall->transform().position().x;
    const float ballX = playerController->transform().position().x;
    // While the player has no control, the boss keeps its last directions. Otherwise it heads for
    // the ball, and to the right when both share the same x.
    if (playerController->control) {
        bossBall->jump = true;
        bossBall->left = bossX > ballX;
        bossBall->right = !bossBall->left;
    }
    // Touching bodies stay in contact over many steps; the cooldown makes that count as one hit.
    if (timerRunning || !Touch(ballBody, bossBody)) return;
    // The ball has to be strictly higher to win the hit. Level with the boss or below it, the
    // player loses twice what the boss would.
    if (ballBody->GetPosition().y > bossBody->GetPosition().y) {
        // The health test comes before the hit: the hit that takes the boss below 75 does not count yet.
        if (bossBall->health < HIGH_ON_BOSS_HEALTH && ++trickCounter >= TOTAL_TRICK)
            vsType = weightedList[Manager::GameRandom::Range(0, static_cast<int>(weightedList.size()) - 1)];
        PlayMechanismOneShot(&Manager::SoundPool::red_win);
        bossBall->health -= DECREASE_HEALTH;
    } else {
        PlayMechanismOneShot(&Manager::SoundPool::black_win);
        playerController->health -= 2 * DECREASE_HEALTH;
    }
    Cooldown(TOTAL_KICK_COUNT_TIMER);
}

// Takes the boss through one trick: it goes to the spot, brakes, attacks once per cooldown until
// the total is reached, and returns to Fight. The spot, the total and the attack all depend on
// whether vsType is Shoot.
void Level20::Trick(b2Body* ballBody, b2Body* bossBody) {
    const bool shoot = vsType == VS::Shoot;
    engine::SceneObject* spot = shoot ? trickPosition1 : trickPosition2;
    const int total = shoot ? TOTAL_SKIN_1 : TOTAL_SKIN_2;
    bossBall->TurnFences(true);
    // Read before this step's attack, so the step that makes the last attack still counts as
    // unfinished and the return to Fight comes in a later one.
    const bool done = skinCounter >= total;
    const float bossX = bossBall->transform().position().x;
    // Without a spot the boss's own x is used, which makes the distance 0 and lets the trick
    // happen where it stands.
    const float spotX = spot ? spot->transform().position().x : bossX;
    if (std::abs(bossX - spotX) < TRICK_SPOT_REACH && !done) {
        bossBall->left = bossBall->right = true;  // both sides: the boss brakes on its spot
        // Being near the spot is not enough: the boss must also have nearly stopped, and the
        // previous cooldown must be over.
        if (bossBody && std::abs(bossBody->GetLinearVelocity().x) < BRAKED_SPEED && !timerRunning) {
            ++skinCounter;
            if (shoot) {
                fireBullet();
                Cooldown(TOTAL_KICK_COUNT_TIMER);
            } else {
                bossBall->jump = true;
                if (camera) camera->Shake({0.7f, 1.5f, 0.8f});
                throwBall();
                Cooldown(2 * TOTAL_KICK_COUNT_TIMER);
            }
        }
    } else if (done) {
        // Both counters restart, so the next trick needs a full set of hits again.
        trickCounter = skinCounter = 0;
        vsType = VS::Fight;
    } else if (playerController->control) {
        bossBall->jump = false;
        // On the way to the throwing spot a boss exactly on its x goes left, to the firing spot right.
        bossBall->left = shoot ? bossX > spotX : !(bossX < spotX);
        bossBall->right = !bossBall->left;
    }
    // During a trick a touch hurts only the player, whichever of the two is higher, and costs half
    // of what a lost hit does in Fight.
    if (!timerRunning && Touch(ballBody, bossBody)) {
        playerController->health -= DECREASE_HEALTH;
        Cooldown(TOTAL_KICK_COUNT_TIMER);
    }
}

// Called in every physics step after the boss has died, so its actions must bear repeating or,
// like the cage animation, guard themselves with a flag.
void Level20::Rescue(b2Body* ballBody) {
    bossBall->TurnFences(false);
    if (healthDisplay) healthDisplay->SetActive(false);
    for (auto* p : {platform1, platform2})
        if (p) p->state = true;
    for (auto* h : {hideLand1, hideLand2})
        if (h) h->isVisible = false;

    b2Joint* joint = revoluteJoint ? static_cast<b2Joint*>(revoluteJoint->joint) : nullptr;
    if (b2Body* a = BodyOf(anchor)) {
        // The anchor sinks while the joint exists and it is above the stop height. On reaching it
        // the joint is destroyed and the anchor turns upwards; with no joint this test fails, so
        // it keeps rising even when above that height again.
        if (joint && a->GetPosition().y > Level20New::ANCHOR_STOP_Y) {
            a->SetLinearVelocity({0, -Level20New::ANCHOR_SPEED});
        } else {
            a->SetLinearVelocity({0, Level20New::ANCHOR_SPEED});
            if (joint)
                if (auto* world = engine::PhysicsWorld::Current()) world->DestroyJoint(joint);
        }
    }
    // The cage opens once when it lands: started again every step it would never finish.
    b2Body* cageBody = BodyOf(cage);
    // The flag also covers the steps in which the cage goes on lying on the land.
    if (cageBody && Touch(cageBody, BodyOf(land)) && !isStopAnimationCage && animator) {
        isStopAnimationCage = true;
        engine::Log::Info("Touch(cageBody, landBody)");
        animator->Play();
    }
    b2Body* pinkBody = pink ? pink->body : nullptr;
    if (!pinkBody) return;
    // Either killer is enough to lose the captive and the level.
    if ((killer1 && pink->HitTest2(&killer1->gameObject())) ||
        (killer2 && pink->HitTest2(&killer2->gameObject()))) {
        engine::Log::Info("Touch(killer1Body, pinkBody)");
        pink->Kill();
        Lose();
    }
    if (Touch(ballBody, pinkBody)) {
        engine::Log::Info("Touch(bodyPlayer, pinkBody)");
        Win();
    }
}

void Level20::fireBullet() {
    PlayMechanismOneShot(&Manager::SoundPool::fire);
    if (!bulletTemplate || !bossBall) return;
    engine::SceneObject* copy = engine::SceneObject::Instantiate(bulletTemplate->gameObject());
    const engine::Vec3 at = bossBall->transform().position();
    // The copy is placed and turned before it is activated and its body fetched, because the aim
    // below is measured from the body's position.
    copy->transform().SetPosition(engine::Vec3{at.x, at.y, 0});
    copy->transform().SetRotation(0);
    copy->SetActive(true);
    ++shotsFired_;
    auto* shot = copy->GetComponent<engine::PhysicsBodyComponent>();
    b2Body* body = shot ? shot->PhysicsBody() : nullptr;
    b2Body* ballBody = playerController ? playerController->body : nullptr;
    if (!body || !ballBody) return;
    b2Vec2 d = ballBody->GetPosition() - body->GetPosition();
    const float angle = std::atan2(d.y, d.x);
    // Makes the push equally strong at any distance: an offset of (3, 4) becomes (0.6, 0.8). The
    // angle, about 0.93 radians here, turns the shot to face its flight.
    d.Normalize();
    body->ApplyLinearImpulseToCenter(d, true);
    body->SetTransform(body->GetPosition(), angle);
}

void Level20::throwBall() {
    b2Body* ballBody = playerController ? playerController->body : nullptr;
    if (!stoneTemplate || !ballBody) return;
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*stoneTemplate);
    // The stone starts at a fixed height over the x the ball has now. It gets no impulse here and
    // does not follow the ball afterwards.
    copy->transform().SetPosition(engine::Vec3{ballBody->GetPosition().x, STONE_HEIGHT, 0});
    copy->transform().SetRotation(0);
    copy->SetActive(true);
    ++stonesThrown_;
}

// The duel destroys its cage and joint along the way, so a restart loads the whole scene again
// instead of resetting fields.
engine::Routine Level20::MoreRestart() {
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
    co_await engine::WaitFrame{};
}

void Level20::Cooldown(float time) {
    StartAttemptRoutine(countDownTimer(nullptr, time));
}

engine::Routine Level20::countDownTimer(std::function<void()> action, float time) {
    timerRunning = true;
    for (float left = time; left > 0; left -= engine::Time::deltaTime()) co_await engine::WaitFrame{};
    timerRunning = false;
    if (action) action();
}

// Removes the cage when the animator reports a finished clip, whichever clip it was. Clearing the
// pointer makes a later report do nothing and lets Rescue skip its landing test.
void Level20::AnimationCompleted(engine::AnimatedSprite*, const engine::AnimationClip*) {
    if (!cage) return;
    engine::SceneObject::Destroy(cage);
    cage = nullptr;
}

void Level20::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    root["duel"] = {{"vsType", ToString(vsType)},
                    {"trickCounter", trickCounter},
                    {"skinCounter", skinCounter},
                    {"shotsFired", shotsFired_},
                    {"stonesThrown", stonesThrown_}};
}

GLOMPER_REGISTER_COMPONENT(Level20, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("TOTAL_KICK_COUNT_TIMER", &Level20::TOTAL_KICK_COUNT_TIMER)
        .Field("DECREASE_HEALTH", &Level20::DECREASE_HEALTH)
        .Field("TOTAL_SKIN_1", &Level20::TOTAL_SKIN_1)
        .Field("TOTAL_SKIN_2", &Level20::TOTAL_SKIN_2)
        .Field("TOTAL_TRICK", &Level20::TOTAL_TRICK)
        .Field("bossBall", &Level20::bossBall)
        .Field("playerHealth", &Level20::playerHealth)
        .Field("bossHealth", &Level20::bossHealth)
        .Field("camera", &Level20::camera)
        .Field("trickPosition1", &Level20::trickPosition1)
        .Field("trickPosition2", &Level20::trickPosition2)
        .Field("bulletTemplate", &Level20::bulletTemplate)
        .Field("stoneTemplate", &Level20::stoneTemplate)
        .Field("pink", &Level20::pink)
        .Field("killer1", &Level20::killer1)
        .Field("killer2", &Level20::killer2)
        .Field("hideLand1", &Level20::hideLand1)
        .Field("hideLand2", &Level20::hideLand2)
        .Field("platform1", &Level20::platform1)
        .Field("platform2", &Level20::platform2)
        .Field("anchor", &Level20::anchor)
        .Field("cage", &Level20::cage)
        .Field("land", &Level20::land)
        .Field("revoluteJoint", &Level20::revoluteJoint)
        .Field("healthDisplay", &Level20::healthDisplay)
        .Field("timerCountController", &Level20::timerCountController)
        .Field("animator", &Level20::animator);
});

}  // namespace Tovelk::Glomper::Game::Level
