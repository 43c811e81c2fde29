/*
 * Keeps one helicopter's state between updates: scene parts, clips, key latches, cabin and pad
 * flags, and health. The limits are taken from the HelicopterFlight namespace, whose functions
 * hold no state of their own and work on fields handed in by reference. These fields have the
 * types those functions expect, so what was true in the last update is remembered here.
 */
#pragma once
// The helicopter of the controller-family scenes: the same boarding, flight and hand-over rules as the
// model helicopter, run at the physics rate. It scans no spikes: its level lowers `Health` through the
// hit points (HitTest2).
#include <string>
#include <vector>

#include "game/actors/helicopter_flight.h"
#include "game/mechanisms/base_controller.h"
#include "platform/audio/audio.h"
#include "platform/math/vec.h"

namespace engine {
class AnimatedSprite;
struct AnimationClip;
class ShapeComponent;
class UIProgressBar;
}  // namespace engine

namespace Tovelk::Glomper::Game::Level {
class LevelBase;
}

namespace Tovelk::Glomper::Game::Controller {

class HelicopterController : public BaseController {
    GLOMPER_COMPONENT(HelicopterController)
  public:
    // Being const members, these copies leave the class without a default copy assignment.
    const float AA = Tovelk::Game::Model::HelicopterFlight::AA;
    const float MAX_VA = Tovelk::Game::Model::HelicopterFlight::MAX_VA;
    const float SLOW_K = Tovelk::Game::Model::HelicopterFlight::SLOW_K;
    const float STOP_K = Tovelk::Game::Model::HelicopterFlight::STOP_K;
    const float AX = Tovelk::Game::Model::HelicopterFlight::AX;
    const float AY = Tovelk::Game::Model::HelicopterFlight::AY;
    const float MAX_VX = Tovelk::Game::Model::HelicopterFlight::MAX_VX;
    const float MAX_VY = Tovelk::Game::Model::HelicopterFlight::MAX_VY;

    engine::ShapeComponent* sensor = nullptr;
    engine::ShapeComponent* foot = nullptr;
    std::vector<engine::ShapeComponent*> airStops;
    std::vector<engine::SceneObject*> hitPoints;
    engine::PhysicsBodyComponent* fsDoor = nullptr;
    engine::AnimatedSprite* upScrewAnimator = nullptr;
    engine::AnimatedSprite* backScrewAnimator = nullptr;
    engine::AnimatedSprite* deathAnimator = nullptr;  // keep it outside the helicopter's object
    engine::UIProgressBar* healthProgress = nullptr;

    engine::SoundHandle soundChannel;
    // Clips held by pointer are compared by address in the shared rotor code: null is skipped, and
    // an equal copy counts as another clip.
    engine::AnimationClip* upScrewLoop = nullptr;
    engine::AnimationClip* upScrewStart = nullptr;
    engine::AnimationClip* upScrewStop = nullptr;
    engine::AnimationClip* backScrewRightLoop = nullptr;
    engine::AnimationClip* backScrewLeftLoop = nullptr;
    bool live = true;
    bool control = false;
    bool isUpPressed = false, isLeftPressed = false, isRightPressed = false;
    // Up has to survive from one update to the next, because the shared Fly finds UpPress and
    // UpRelease by comparing it with the new thrust.
    bool Up = false, Left = false, Right = false;
    bool UpPress = false, UpRelease = false;
    // The shared cabin test reads the old values before overwriting them. Clearing `hos` while the
    // helicopter stands on a pad with the ball inside would look like a fresh landing.
    bool hos = false, pih = false;
    float _health = 100;

    float Health() const { return _health; }
    // The shared SetHealth hands the bar value / 100, so a health of 40 shows as 0.4.
    void SetHealth(float value);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Turn(bool start, bool hasSound);
    void Kill();
    void AnimationCompleted(engine::AnimatedSprite* animator, const engine::AnimationClip* clip);
    // Some hit point lies on a 2D collider of `other`.
    bool HitTest2(const engine::SceneObject* other) const;

    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    void Fly(b2Body* body);
    void Rotors();
    void PlayOnce(const engine::AudioClip& clip);
    Level::LevelBase* level_ = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Controller
