#pragma once
// The registry of the game's audio clips: one named slot per sound, kept for the whole run.
// A slot holds the clip's resource path ("Audio/<clip>.wav"); an empty slot plays nothing.
#include <string>

#include "platform/scene/registry.h"

namespace Tovelk::Glomper::Game::Manager {

class SoundPool : public engine::Component {
    GLOMPER_COMPONENT(SoundPool)
public:
    std::string background_game = "Audio/background_game.wav";
    std::string background_game2 = "Audio/background_game2.wav";
    std::string background_menu = "Audio/background_menu.wav";
    std::string background_menu2 = "Audio/background_menu2.wav";
    std::string jump = "Audio/jump.wav";
    std::string falling = "Audio/falling.wav";
    std::string linerSpring = "Audio/linerSpring.wav";
    std::string angularSpring = "Audio/angularSpring.wav";
    std::string splash = "Audio/splash.wav";
    std::string death = "Audio/death.wav";
    std::string win = "Audio/win.wav";
    std::string hideLand = "Audio/hideLand.wav";
    std::string star = "Audio/star.wav";
    std::string presser1 = "Audio/presser1.wav";
    std::string presser2 = "Audio/presser2.wav";
    std::string lever = "Audio/lever.wav";
    std::string flow = "Audio/flow.wav";
    std::string crack = "Audio/crack.wav";
    std::string disappear = "Audio/disappear.wav";
    std::string helDeath = "Audio/helDeath.wav";
    std::string helFly = "Audio/helFly.wav";
    std::string helEnter = "Audio/helEnter.wav";
    std::string flagBurn = "Audio/flagBurn.wav";
    std::string fire = "Audio/fire.wav";
    std::string red_win = "Audio/red_win.wav";
    std::string black_win = "Audio/black_win.wav";

    static SoundPool* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline SoundPool* _instance = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Manager
