#pragma once
// The helicopter the ball can board: parked on a landing pad with its door open, it takes the player's
// controls once the ball has rolled into the cabin ("A" gives thrust, the pad steers and tilts it), and
// hands them back with the door open when it sets down on a pad again. Spikes wear its health; at zero it
// explodes and the level is lost, as it is when the ball ends up in water during a flight.
#include <string>
#include <vector>

#include "game/actors/helicopter_flight.h"
#include "game/mechanisms/base_object.h"
#include "platform/audio/audio.h"

class AnimatorObserver;
class UIProgressBarNew;
namespace engine {
class Animator;
class AnimatedSprite;
struct AnimationClip;
class ShapeComponent;
}  // namespace engine

namespace Tovelk::Game::Model {

class Helicopter : public BaseObject {
    GLOMPER_COMPONENT(Helicopter)
  public:
    const float AA = HelicopterFlight::AA;
    const float MAX_VA = HelicopterFlight::MAX_VA;
    const float SLOW_K = HelicopterFlight::SLOW_K;
    const float STOP_K = HelicopterFlight::STOP_K;
    const float AX = HelicopterFlight::AX;
    const float AY = HelicopterFlight::AY;
    const float MAX_VX = HelicopterFlight::MAX_VX;
    const float MAX_VY = HelicopterFlight::MAX_VY;
    const float DECREASE_HEALTH = 1;

    engine::ShapeComponent* sensor = nullptr;       // the cabin area
    engine::ShapeComponent* foot = nullptr;         // the landing skid
    std::vector<engine::ShapeComponent*> airStops;  // the landing pads
    BaseObject* doorObj = nullptr;
    AnimatorObserver* upScrewAnimator = nullptr;
    AnimatorObserver* backScrewAnimator = nullptr;
    AnimatorObserver* deathAnimator = nullptr;  // keep it outside the helicopter's object: that one goes away
    engine::Animator* doorAnimator = nullptr;
    UIProgressBarNew* healthProgress = nullptr;

    engine::SoundHandle soundChannel;
    std::string upScrewLoop, upScrewStart, upScrewStop, backScrewRightLoop, backScrewLeftLoop;
    bool live = true;
    bool control = false;
    bool isUpPressed = false, isLeftPressed = false, isRightPressed = false;
    bool Up = false, Left = false, Right = false;
    bool UpPress = false, UpRelease = false;
    bool hos = false;  // the skid touches a landing pad
    bool pih = false;  // the ball's centre lies in the cabin
    float _health = 100;

    float Health() const { return _health; }
    void SetHealth(float value);

    void Start() override;
    void Init() override;
    void Update() override;

    void Turn(bool start, bool hasSound);
    // Explodes, once.
    void Kill();
    void AnimationCompleted(engine::AnimatedSprite* animator, const engine::AnimationClip* clip);

    void CheckInput();
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    void Fly(b2Body* body);
    void Rotors();
    void StopRotors();
    void HookExplosion();
    bool exploded_ = false;
};

}  // namespace Tovelk::Game::Model
