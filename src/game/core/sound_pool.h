#pragma once
// The registry of the game's audio clips: one named slot per sound, kept for the whole run.
// A slot holds the clip name (Audio/<name>.wav in the data folder); an empty slot plays nothing.
#include "platform/audio/audio.h"
#include "platform/scene/registry.h"

namespace Tovelk::Glomper::Game::Manager {

class SoundPool : public engine::Component {
    GLOMPER_COMPONENT(SoundPool)
  public:
    engine::AudioClip background_game = "background_game";
    engine::AudioClip background_game2 = "background_game2";
    engine::AudioClip background_menu = "background_menu";
    engine::AudioClip background_menu2 = "background_menu2";
    engine::AudioClip jump = "jump";
    engine::AudioClip falling = "falling";
    engine::AudioClip linerSpring = "linerSpring";
    engine::AudioClip angularSpring = "angularSpring";
    engine::AudioClip splash = "splash";
    engine::AudioClip death = "death";
    engine::AudioClip win = "win";
    engine::AudioClip hideLand = "hideLand";
    engine::AudioClip star = "star";
    engine::AudioClip presser1 = "presser1";
    engine::AudioClip presser2 = "presser2";
    engine::AudioClip lever = "lever";
    engine::AudioClip flow = "flow";
    engine::AudioClip crack = "crack";
    engine::AudioClip disappear = "disappear";
    engine::AudioClip helDeath = "helDeath";
    engine::AudioClip helFly = "helFly";
    engine::AudioClip helEnter = "helEnter";
    engine::AudioClip flagBurn = "flagBurn";
    engine::AudioClip fire = "fire";
    engine::AudioClip red_win = "red_win";
    engine::AudioClip black_win = "black_win";

    static SoundPool* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline SoundPool* _instance = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Manager
