#pragma once
// The boss of the duel: a second ball that rolls by the player's ball's rules with numbers of its own,
// steered by the level script through its flags instead of the pad. It carries the arena fences while it
// lives and dies when its health drops below zero or a blow crushes it. The captive in the cage is one too.
#include <string>
#include <vector>

#include "game/actors/player.h"
#include "game/mechanisms/base_object.h"
#include "platform/audio/audio.h"
#include "platform/routine/routine.h"

namespace Tovelk::Game::Model {

class Boss : public BaseObject {
    GLOMPER_COMPONENT(Boss)
  public:
    const float LAND_AX = 0.8f;
    const float LAND_AY = 7.5f;
    const float AIR_MAX_VX = 5;
    const float RADIUS = 13.65f;
    const float WATER_FY = 23;
    const float LAND_SLOW_K = 0.925f;
    const float LAND_STOP_K = 0.8f;
    const float WATER_MAX_VX = 4;
    const float AIR_AX = 0.4f;
    const float AIR_AY = 0.06f;
    const float LAND_MAX_VX = 6.5f;
    const float LAND_MAX_VY = 10.5f;
    const float WATER_AX = 0.8f;
    const float TOTAL_JUMP_COUNT_TIMER = 0.5f;

    PlayerCondition condition = PlayerCondition::AIR;
    PlayerState state = PlayerState::ALIVE;
    // Steering, set by the level before the boss's update and cleared after it: one side rolls that way,
    // both brake, jump jumps.
    bool left = false, right = false;
    bool jump = false;
    bool live = true;
    float health = 100;
    engine::Vec2 normal{0, 0};
    engine::SceneObject* refBody = nullptr;
    engine::SceneObject* refDead = nullptr;  // carries an AnimatorObserver with the death clip
    engine::SceneObject* refFences = nullptr;
    std::string deathClip = "Glomper Death Animation";

    Boss();
    void Start() override;
    void Init() override;
    void Update() override;

    // The ground test over this update's contacts of the body at `position`.
    void CheckCondition(engine::Vec2 position, const std::vector<BallContact>& contacts);
    // Movement over the body's velocities; returns what to apply.
    void Controller(BallMotion& m);
    void Kill();
    void TurnFences(bool isOn);
    void SetState(PlayerState newState);
    void StopImmediately();
    bool JumpCooling() const { return timerRunning; }
    // Stops the jump cooldown under way (a restart, or the attempt left for good).
    void CancelCountdown();
    // The end of the death animation: the dead boss's body goes.
    void DeathAnimationCompleted();

    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    BallRules Rules() const;
    engine::Routine countDownTimer(float time);
    bool down = false;  // never set: the boss has no button to cancel a jump
    bool land = false;
    bool timerRunning = false;
    engine::RoutineHandle timer_;
    engine::SoundHandle skDeath;
    bool deathStarted_ = false;
    std::vector<BallContact> contacts_;
};

}  // namespace Tovelk::Game::Model
