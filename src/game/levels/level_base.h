#pragma once
// The level object of a level scene: starts play, turns a loss or a win into a short countdown and then
// into the game-over or level-complete state, counts deaths, saves stars and progress, and restarts the
// level in place under a fade.
#include <vector>

#include "game/core/game_types.h"
#include "game/core/level_manager.h"
#include "platform/math/vec.h"
#include "platform/routine/routine.h"

class b2Joint;
namespace engine {
class AudioHelper;
}
namespace Tovelk::Game::Model {
class CheckPointAds;
}

namespace Tovelk::Glomper::Game::Level {

using Type::LevelStatus;

class LevelBase : public Manager::LevelManager {
    GLOMPER_COMPONENT(LevelBase)
  public:
    float TOTAL_COUNT_TIMER_LOSE = 0.5f;
    float TOTAL_COUNT_TIMER_WIN = 0.5f;
    LevelStatus levelStatus = LevelStatus::PLAY;
    std::vector<engine::SceneObject*> checkinAds;
    std::vector<engine::SceneObject*> stars;
    std::vector<engine::SceneObject*> bodyNeedRestart;
    std::vector<engine::SceneObject*> jointNeedRestart;
    bool timerLoseRunning = false;
    bool timerWinRunning = false;
    engine::AudioHelper* audioHelper = nullptr;
    engine::Vec3 firstPosPlayer{};

    void Start() override;
    virtual void DrawJoint(b2Joint* joint);
    void FixedUpdate() override {}
    void Update() override;
    virtual void DrawJoints();
    // The level's own restart work; the restart waits for its end.
    virtual engine::Routine MoreRestart();

    void Lose();
    void Lose(float delaytime);
    void Win();
    void RestartLevel(bool resetStar);
    void CheckinAds(Tovelk::Game::Model::CheckPointAds* checkPointAds);
    void Reset();
    void NextLevel();
    void FinishJob();
    void LoadAds();
    engine::Routine RestartAll(bool resetStar);

    // Plays the level music: a random draw picks one of the two game tracks.
    void PlayBackgroundMusic();
    // The level number everything is looked up with (GameConfig.currentLevel).
    static int LevelNumber();

    void OnDumpState(nlohmann::ordered_json& root) const override;

    // Ends the attempt under way: its countdowns and routines stop, so do the balls' own countdowns, and
    // nothing of it can end in a loss or a win any more. The restart, the next level, the skip and the
    // menu call it before they leave the attempt; the restart starts the next one.
    void EndAttempt();
    // Ends the attempt for a scene change (next level, skip, menu, home after the last level): the
    // level's world also stands still behind the loading panel, so nothing in it moves, dies or wins.
    void LeaveLevel();
    bool attemptEnded() const { return attemptEnded_; }
    // Once the win has been processed the attempt is won for good: a later loss is ignored.
    bool won() const { return won_; }

    bool restarting() const { return restarting_; }
    // Whether the restart under way (or the last one) puts the stars and the check-in back.
    bool restartResetsStars() const { return restartResetsStars_; }

  protected:
    bool isDrawJoint = false;

    // A routine that belongs to the attempt under way: EndAttempt stops it.
    engine::RoutineHandle StartAttemptRoutine(engine::Routine routine);
    // What a level adds to EndAttempt: the flags of its own countdowns go down with them.
    virtual void OnAttemptEnded() {}

  private:
    engine::Routine LoseCountdown(float delay);
    engine::Routine WinCountdown();
    engine::Routine TellTransitionReady();
    bool restarting_ = false;
    bool attemptEnded_ = false;
    bool won_ = false;
    std::vector<engine::RoutineHandle> attemptRoutines_;
    bool restartResetsStars_ = true;
    int restarts_ = 0;
};

}  // namespace Tovelk::Glomper::Game::Level
