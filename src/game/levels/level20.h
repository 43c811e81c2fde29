#pragma once
// Level 20 of the controller family: the duel against the boss, run every physics step. The boss chases
// and bounces on the ball, plays tricks once weakened (shots from one spot, stones from another), and on
// its death the cage is lowered and opened; touching the freed captive wins, the captive on a spike loses.
#include <vector>

#include "game/levels/level20_new.h"
#include "platform/scene/object.h"

namespace engine {
class AnimatedSprite;
struct AnimationClip;
class PhysicsBodyComponent;
class RevoluteJointComponent;
class UIProgressBar;
}  // namespace engine
namespace Tovelk::Glomper::Game::Camera {
class CameraController;
}
namespace Tovelk::Glomper::Game::Controller {
class BossController;
class FightCountController;
class HideLandController;
class KillerController;
class PlatformController;
class PlayerController;
}  // namespace Tovelk::Glomper::Game::Controller

namespace Tovelk::Glomper::Game::Level {

class Level20 : public LevelBase {
    GLOMPER_COMPONENT(Level20)
  public:
    // Health a shot and a stone take from the ball (read by the projectiles).
    static inline float DECREASE_HEALTH_SKIN_1 = 9;
    static inline float DECREASE_HEALTH_SKIN_2 = 12;
    float TOTAL_KICK_COUNT_TIMER = 0.5f;
    float DECREASE_HEALTH = 3;
    int TOTAL_SKIN_1 = 10;
    int TOTAL_SKIN_2 = 8;
    int TOTAL_TRICK = 3;
    bool timerRunning = false;
    Controller::BossController* bossBall = nullptr;
    engine::UIProgressBar* playerHealth = nullptr;
    engine::UIProgressBar* bossHealth = nullptr;
    Camera::CameraController* camera = nullptr;
    engine::SceneObject* trickPosition1 = nullptr;
    engine::SceneObject* trickPosition2 = nullptr;
    engine::PhysicsBodyComponent* bulletTemplate = nullptr;
    engine::SceneObject* stoneTemplate = nullptr;
    Controller::PlayerController* pink = nullptr;
    Controller::KillerController* killer1 = nullptr;
    Controller::KillerController* killer2 = nullptr;
    Controller::HideLandController* hideLand1 = nullptr;
    Controller::HideLandController* hideLand2 = nullptr;
    Controller::PlatformController* platform1 = nullptr;
    Controller::PlatformController* platform2 = nullptr;
    engine::PhysicsBodyComponent* anchor = nullptr;
    engine::PhysicsBodyComponent* cage = nullptr;
    engine::PhysicsBodyComponent* land = nullptr;
    engine::RevoluteJointComponent* revoluteJoint = nullptr;
    engine::SceneObject* healthDisplay = nullptr;
    int trickCounter = 0;
    int skinCounter = 0;
    VS vsType = VS::Fight;
    Controller::FightCountController* timerCountController = nullptr;
    engine::AnimatedSprite* animator = nullptr;  // the cage's opening
    std::vector<VS> weightedList;
    bool isStopAnimationCage = false;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // The rescue destroys the cage's body and joint and the boss's body goes with its death; nothing in
    // this family rebuilds them, and the balls would keep the health they lost: a restart opens the arena
    // afresh.
    engine::Routine MoreRestart() override;
    std::string Validate() const override;

    void fireBullet();
    void throwBall();
    // The cooldown between tricks belongs to the attempt: a restart or leaving ends it.
    void OnAttemptEnded() override { timerRunning = false; }
    engine::Routine countDownTimer(std::function<void()> action, float time);
    void AnimationCompleted(engine::AnimatedSprite* sprite, const engine::AnimationClip* clip);
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    void Fight(b2Body* ballBody, b2Body* bossBody);
    // Shoot and ThrowStone: the boss walks to its spot, brakes there and makes its shots or stones.
    void Trick(b2Body* ballBody, b2Body* bossBody);
    void Rescue(b2Body* ballBody);
    void Cooldown(float time);
    engine::Ref<engine::AnimatedSprite> subscribed_;
    int shotsFired_ = 0, stonesThrown_ = 0;  // in this scene, for the state dump
};

}  // namespace Tovelk::Glomper::Game::Level
