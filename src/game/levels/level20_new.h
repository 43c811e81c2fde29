#pragma once
// The last level: a duel with the boss inside a fenced arena while the captive hangs in a cage above.
// The boss chases the ball and bounces on it; landing on the boss from above hurts it. A weakened boss
// leaves the fight now and then for a trick (shots from one spot, stones from another). When it dies the
// cage is lowered and released, the arena opens, and touching the freed captive wins; the captive on a
// spike loses.
#include <vector>

#include "game/levels/level_base.h"
#include "platform/scene/object.h"

class UIProgressBarNew;
class AnimatorObserver;
namespace engine {
class RevoluteJointComponent;
class AnimatedSprite;
struct AnimationClip;
}  // namespace engine
namespace Tovelk::Game::Model {
class BaseObject;
class Boss;
class HideLand;
class Platform;
class Spike;
}  // namespace Tovelk::Game::Model
namespace Tovelk::Glomper::Game::Camera {
class CameraShake;
}
namespace Tovelk::Glomper::Game::Controller {
class TimerCountController;
}

namespace Tovelk::Glomper::Game::Level {

// What the boss is doing.
enum class VS : int { Fight = 0, Shoot = 1, ThrowStone = 2 };
const char* ToString(VS v);

class Level20New : public LevelBase {
    GLOMPER_COMPONENT(Level20New)
  public:
    float TOTAL_KICK_COUNT_TIMER = 0.5f;
    float DECREASE_HEALTH = 3;
    int TOTAL_SKIN_1 = 12;
    int TOTAL_SKIN_2 = 8;
    int TOTAL_TRICK = 3;
    bool timerRunning = false;
    Tovelk::Game::Model::Boss* bossBall = nullptr;
    UIProgressBarNew* playerHealth = nullptr;
    UIProgressBarNew* bossHealth = nullptr;
    Camera::CameraShake* camera = nullptr;
    engine::SceneObject* trickPosition1 = nullptr;
    engine::SceneObject* trickPosition2 = nullptr;
    engine::SceneObject* bulletTemplate = nullptr;
    engine::SceneObject* stoneTemplate = nullptr;
    Tovelk::Game::Model::Boss* pink = nullptr;
    Tovelk::Game::Model::Spike* killer1 = nullptr;
    Tovelk::Game::Model::Spike* killer2 = nullptr;
    Tovelk::Game::Model::HideLand* hideLand1 = nullptr;
    Tovelk::Game::Model::HideLand* hideLand2 = nullptr;
    Tovelk::Game::Model::Platform* platform1 = nullptr;
    Tovelk::Game::Model::Platform* platform2 = nullptr;
    Tovelk::Game::Model::BaseObject* anchor = nullptr;
    Tovelk::Game::Model::BaseObject* cage = nullptr;
    Tovelk::Game::Model::BaseObject* land = nullptr;
    engine::RevoluteJointComponent* revoluteJoint = nullptr;
    engine::SceneObject* healthDisplay = nullptr;
    int trickCounter = 0;
    int skinCounter = 0;
    VS vsType = VS::Fight;
    Controller::TimerCountController* timerCountController = nullptr;
    std::vector<VS> weightedList;
    bool isStopAnimationCage = false;

    static constexpr float ANCHOR_STOP_Y = 7;
    static constexpr float ANCHOR_SPEED = 0.89f;

    void Start() override;
    void Update() override;
    engine::Routine MoreRestart() override;

    void fireBullet();
    void throwBall();
    // The cooldown between tricks belongs to the attempt: a restart or leaving ends it.
    void OnAttemptEnded() override { timerRunning = false; }
    engine::Routine countDownTimer(std::function<void()> action, float time);
    void AnimationCompleted(engine::AnimatedSprite* animator, const engine::AnimationClip* clip);

    // Shots and stones of this attempt that still exist.
    std::size_t LiveProjectiles() const;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    void Fight(b2Body* ballBody, b2Body* bossBody);
    void Trick(b2Body* ballBody, b2Body* bossBody, engine::SceneObject* spot, int total, bool stones);
    void Rescue(b2Joint* joint);
    void StartCooldown(float time);
    AnimatorObserver* animator = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> listBullet;
    bool outcomeReported_ = false;
};

}  // namespace Tovelk::Glomper::Game::Level
