/*
 * Runs one attempt at a level after another inside the same scene. Lose and Win start a short
 * countdown as an attempt routine; at its end Reset counts the death, or NextLevel saves stars and
 * progress, and the game state changes. EndAttempt stops what the attempt still has running, and
 * RestartLevel and LeaveLevel both go through it. The flags attemptEnded_ and won_ turn away a
 * late loss, and RestartAll lowers them only after the level has been rebuilt. Derived levels join
 * in through MoreRestart and OnAttemptEnded.
 */
#include "game/levels/level_base.h"

#include <climits>
#include <random>

#include "game/actors/boss.h"
#include "game/actors/player.h"
#include "game/actors/sprite_ball_controller.h"
#include "game/core/count_down.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/game_random.h"
#include "game/core/prefs_codec.h"
#include "game/core/sound_pool.h"
#include "game/mechanisms/base_object.h"
#include "game/mechanisms/check_point_ads.h"
#include "game/mechanisms/star.h"
#include "game/resources/rendering_checker.h"
#include "game/resources/resource_manager.h"
#include "game/services/ad_flows.h"
#include "game/services/firebase_manager.h"
#include "game/transitions/transition_kit.h"
#include "game/transitions/transitions.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/physics/joint_components.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace Tovelk::Glomper::Game::Level {

using Manager::GameConfig;
using Manager::GameManager;
using Type::GameState;
using Utils::PrefsCodec;

namespace {
void SetGameState(GameState s) {
    if (auto* gm = GameManager::Instance()) gm->SetGameState(s);
}
// LogLevelEnd uses FirebaseManager::Instance() without a test of its own, so this check has to
// come first.
bool AnalyticsReady() {
    auto* rm = ResourceManager::Instance();
    return rm && rm->firebaseInitialized && FirebaseManager::Instance();
}
void LogLevelEnd(const char* outcome) {
    if (!AnalyticsReady()) return;
    engine::json::Json params = engine::json::Json::object();
    // Level 7 lost gives "Level_7_GameOver", and level 7 won gives "Level_7_NextLevel".
    params[FirebaseManager::PARAM_SUCCESS] = "Level_" + std::to_string(LevelBase::LevelNumber()) + outcome;
    FirebaseManager::Instance()->LogEvent(FirebaseManager::EVENT_LEVEL_END, params);
}
}  // namespace

int LevelBase::LevelNumber() {
    return GameConfig::currentLevel;
}

void LevelBase::Start() {
    // Opened straight from the command line (no selection screen ran): take the number from the scene,
    // so every per-level lookup has a valid level.
    if (GameConfig::currentLevel < 1 || GameConfig::currentLevel > GameConfig::MAX_LEVEL) {
        int fromScene = GameConfig::LevelFromSceneName(engine::SceneManager::ActiveSceneName());
        // A result of zero or less leaves currentLevel as it was, so code that indexes by level
        // still has to check the range, as NextLevel does.
        if (fromScene > 0) GameConfig::currentLevel = fromScene;
    }
    // The stored star array is left alone: the selection screen lengthens it and a win raises an entry,
    // so an unreadable one is never overwritten by merely opening a level.

    SetGameState(GameState::PLAY);
    audioHelper = engine::AudioHelper::Instance();
    // The default of 1 keeps the sound on when nothing is stored; a stored value other than 1
    // pauses it.
    if (audioHelper) audioHelper->SetPaused(engine::Prefs::GetInt(GameConfig::ON_AUDIO_KEY, 1) != 1);
    PlayBackgroundMusic();
    // The follow camera registers the ball when it starts; a level without one still finds it by its tag.
    if (!player)
        if (auto* o = engine::SceneObject::FindWithTag("Player"))
            player = o->GetComponent<Tovelk::Game::Model::Player>();
    // RestartAll hands this position to the ball when a restart also resets the stars.
    if (player) firstPosPlayer = player->transform().position();
    StartRoutine(TellTransitionReady());
}

engine::Routine LevelBase::TellTransitionReady() {
    // The level's pictures bind as the scene wakes; without a rendering checker to wait for observers,
    // the level itself lets the transition that brought it in uncover the screen once it has been drawn.
    co_await engine::WaitFrame{};
    if (!engine::World::Get().FindComponents<RenderingChecker>().empty()) co_return;
    // During a restart the flag is left to RestartAll, which raises it once the level is rebuilt;
    // raising it here would uncover a half-built level.
    if (auto* kit = Tovelk::Game::Transition::TransitionKit::Current(); kit && !restarting_)
        kit->readyToNextScene = true;
}

void LevelBase::PlayBackgroundMusic() {
    audioHelper = engine::AudioHelper::Instance();
    if (!audioHelper) return;
    audioHelper->SetEffectVolume(1);
    // Odd and even decide the track: a draw of 37 picks background_game2, a draw of 38 picks
    // background_game.
    int draw = Manager::GameRandom::Range(1, 99);
    if (auto* pool = Manager::SoundPool::Instance())
        audioHelper->PlayBackground(draw % 2 == 1 ? pool->background_game2 : pool->background_game, 0.8f,
                                    true);
}

void LevelBase::Update() {
    if (isDrawJoint) DrawJoints();
}

void LevelBase::DrawJoint(b2Joint* /*joint*/) {}

void LevelBase::DrawJoints() {
    auto* world = engine::PhysicsWorld::Current();
    if (!world) return;
    // The list belongs to Box2D and is walked in place, so an override of DrawJoint must not
    // destroy the joint it is given: GetNext is read from it afterwards.
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) DrawJoint(j);
}

engine::Routine LevelBase::MoreRestart() {
    co_await engine::WaitFrame{};
}

void LevelBase::Lose() {
    Lose(TOTAL_COUNT_TIMER_LOSE);
}

void LevelBase::Lose(float delaytime) {
    if (attemptEnded_ || won_) {
        engine::Log::Info(won_ ? "LevelBase: the level is won; a later loss is ignored"
                               : "LevelBase: the attempt has ended; a late loss is ignored");
        return;
    }
    // While a loss is counting down, further hits return here, so one attempt gives one countdown
    // and one counted death.
    if (levelStatus != LevelStatus::PLAY || timerLoseRunning) return;
    StartAttemptRoutine(LoseCountdown(delaytime));
}

// The countdown gets timerLoseRunning, the flag that Lose and Win test, and calls Reset when the
// delay is over.
engine::Routine LevelBase::LoseCountdown(float delay) {
    return Utils::CountDown(delay, timerLoseRunning, [this] { Reset(); });
}

void LevelBase::Win() {
    if (attemptEnded_) return;
    // A loss already counting down beats a win that comes after it.
    if (levelStatus != LevelStatus::PLAY || timerLoseRunning || timerWinRunning) return;
    StartAttemptRoutine(WinCountdown());
}

engine::RoutineHandle LevelBase::StartAttemptRoutine(engine::Routine routine) {
    // Finished handles are dropped before a new one is added, so the list doesn't grow through a
    // long attempt.
    std::erase_if(attemptRoutines_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    engine::RoutineHandle h = StartRoutine(std::move(routine));
    // A routine can finish inside StartRoutine, and then there is nothing left for EndAttempt to
    // stop.
    if (h.IsRunning()) attemptRoutines_.push_back(h);
    return h;
}

void LevelBase::LeaveLevel() {
    EndAttempt();
    // The attempt ends first and the physics world is halted after it; without a current world
    // only the attempt ends.
    if (auto* world = engine::PhysicsWorld::Current()) world->stopped = true;
}

void LevelBase::EndAttempt() {
    // Raised before anything is stopped, so a Lose or Win called from the work below is already
    // refused.
    attemptEnded_ = true;
    for (const engine::RoutineHandle& h : attemptRoutines_) StopRoutine(h);
    attemptRoutines_.clear();
    // A countdown stopped halfway doesn't reach its end, and a flag left up would make Lose and
    // Win return early in the next attempt.
    timerLoseRunning = timerWinRunning = false;
    // The balls' fall countdowns would otherwise still kill a ball (and report a loss) after the attempt.
    auto& world = engine::World::Get();
    for (auto* b : world.FindComponents<Tovelk::Game::Model::Player>()) b->CancelCountdown();
    for (auto* b : world.FindComponents<Tovelk::Game::Model::Boss>()) b->CancelCountdown();
    for (auto* b : world.FindComponents<Controller::SpriteBallController>()) b->CancelCountdown();
    // The derived level's hook comes last, when the shared routines and countdowns are already
    // stopped.
    OnAttemptEnded();
}

engine::Routine LevelBase::WinCountdown() {
    return Utils::CountDown(TOTAL_COUNT_TIMER_WIN, timerWinRunning, [this] { NextLevel(); });
}

// Despite its name this doesn't restart anything: it logs the loss, counts the death for the
// session and in the stored total, and enters GAMEOVER. The restart itself is RestartLevel.
void LevelBase::Reset() {
    LogLevelEnd("_GameOver");
    if (auto* gm = GameManager::Instance()) gm->localDeath += 1;
    const int deaths = engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0);
    engine::Prefs::SetInt(GameConfig::NUMBER_DEATH_KEY, deaths < INT_MAX ? deaths + 1 : deaths);  // saturates
    SetGameState(GameState::GAMEOVER);
}

void LevelBase::NextLevel() {
    const int level = LevelNumber();
    LogLevelEnd("_NextLevel");
    if (level == 5 || level == 10 || level == 15) PrefsCodec::SetBool(GameConfig::MAY_LIKE, true);

    std::vector<int> starsArray = PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY);
    const int numberStar = GameManager::Instance() ? GameManager::Instance()->NumberStar() : 0;
    // An array too short for this level has no entry to raise (reading past it would be out of range).
    if (!starsArray.empty() && level >= 1 && level <= static_cast<int>(starsArray.size()) &&
        starsArray[level - 1] < numberStar) {
        // Only a better result is stored, at index level - 1: for level 4 with 2 stars saved, a
        // win with 3 writes 3 to index 3, while a win with 1 leaves the 2.
        starsArray[level - 1] = numberStar;
        PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, starsArray);
    }

    // Set before the state changes, so a loss reported in response to the win is already ignored
    // by Lose.
    won_ = true;
    if (level < GameConfig::MAX_LEVEL) {
        // The stored progress only rises: with 7 saved, winning level 3 again leaves 7.
        if (engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0) < level)
            engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, level);
        SetGameState(GameState::GAMECOMPLETE);
        return;
    }
    // No panel after the last level: the game goes home by itself, and nothing of this attempt may
    // still end in a loss on the way.
    LeaveLevel();
    auto* rm = ResourceManager::Instance();
    if (!rm) {
        // Without the collection manager nothing needs loading: go straight on.
        FinishJob();
        return;
    }
    // The table is keyed from zero, so the collections of level 12 are found under 11.
    auto it = GameConfig::LevelIdWithResource.find(level - 1);
    if (it != GameConfig::LevelIdWithResource.end()) rm->RemoveCollection(it->second);
    rm->ClearAllEvent();
    // In place before the job is started, so a load that finishes at once still reaches FinishJob.
    rm->loadedFinish = [this] { FinishJob(); };
    // The level runs the job: the collection manager's object is inactive between loads and could not.
    StartRoutine(rm->LoadingJob({"MainCollection"}, 0.5f));
}

void LevelBase::FinishJob() {
    engine::Log::Info("FinishJob MenuGameClick");
    auto t = std::make_shared<Tovelk::Game::Transition::CircleOpeningTransition>();
    t->nextScene = "Main";
    t->duration = 1;
    t->smoothstep = 0.5f;
    t->opening = true;
    Tovelk::Game::Transition::TransitionKit::instance().transitionWithDelegate(t);
}

void LevelBase::RestartLevel(bool resetStar) {
    if (restarting_) {
        engine::Log::Info("LevelBase: a restart is already under way; the second one is refused");
        return;
    }
    // Ended before the fade begins, so a running countdown can't bring up the game-over state
    // while the screen is covered.
    EndAttempt();
    auto fade = std::make_shared<Tovelk::Game::Transition::FadeColorTransition>();
    fade->duration = 0.5f;
    Tovelk::Game::Transition::TransitionKit::instance().transitionWithDelegate(fade);
    StartRoutine(RestartAll(resetStar));
}

// Works in two halves around a frame boundary: the first puts the stars and check-in points back
// if asked and removes bodies and joints, the second builds them again, runs the level's own
// restart work and reopens play.
engine::Routine LevelBase::RestartAll(bool resetStar) {
    using Tovelk::Game::Model::BaseObject;
    restarting_ = true;
    restartResetsStars_ = resetStar;
    // Without resetStar the ball's saved position is left alone, so it keeps the one saved last.
    if (resetStar && player) player->SavePosition(firstPosPlayer);
    if (resetStar)
        for (auto* o : checkinAds)
            if (o)
                if (auto* c = o->GetComponent<Tovelk::Game::Model::CheckPointAds>()) c->Restart();
    for (auto* o : stars)
        if (o)
            if (auto* s = o->GetComponent<Tovelk::Game::Model::Star>(); s && resetStar && s->isTaken)
                s->Restart();
    for (auto* o : bodyNeedRestart)
        if (o)
            if (auto* b = o->GetComponent<BaseObject>()) b->RemoveFsBody();
    for (auto* o : jointNeedRestart)
        if (o)
            for (auto* j : o->GetComponents<engine::JointComponent>()) j->RemoveJoint();

    // The old bodies and joints are removed in this frame and the new ones are built only after it
    // ends.
    co_await engine::WaitEndOfFrame{};

    for (auto* o : bodyNeedRestart)
        if (o)
            if (auto* b = o->GetComponent<BaseObject>()) b->Restart();
    // Joints follow the bodies because a Box2D joint needs both of its bodies to exist when it is
    // created.
    for (auto* o : jointNeedRestart)
        if (o)
            for (auto* j : o->GetComponents<engine::JointComponent>()) j->InitJoint();
    PlayBackgroundMusic();
    // The base version takes one frame; a derived level may take longer, and play doesn't resume
    // until it is done.
    co_await StartRoutine(MoreRestart());
    LoadAds();
    SetGameState(GameState::PLAY);
    if (resetStar)
        if (auto* gm = GameManager::Instance()) gm->SetNumberStar(0);
    levelStatus = LevelStatus::PLAY;
    // Lowered only here, so contacts during the rebuild can't start a countdown: Lose and Win
    // refuse as long as attemptEnded_ is up.
    attemptEnded_ = won_ = false;
    ++restarts_;
    restarting_ = false;
    // Last step, so the fade uncovers a level that is complete and back in play.
    if (auto* kit = Tovelk::Game::Transition::TransitionKit::Current()) kit->readyToNextScene = true;
}

void LevelBase::CheckinAds(Tovelk::Game::Model::CheckPointAds* checkPointAds) {
    for (auto* o : checkinAds) {
        if (!o) continue;
        auto* c = o->GetComponent<Tovelk::Game::Model::CheckPointAds>();
        // The check-in point passed in keeps its state and the others are reset; with null, the
        // whole list is reset.
        if (c && c != checkPointAds) c->Reset();
    }
}

void LevelBase::LoadAds() {
    AdFlows::PreloadDefaultUnits(true);
}

void LevelBase::OnDumpState(nlohmann::ordered_json& root) const {
    // Derived levels call this first and then add their own entries to the same "level" object, as
    // Level8 does.
    auto& l = root["level"];
    l["levelStatus"] = Type::ToString(levelStatus);
    l["number"] = LevelNumber();
    l["timerLoseRunning"] = timerLoseRunning;
    l["timerWinRunning"] = timerWinRunning;
    l["restarts"] = restarts_;
}

GLOMPER_REGISTER_COMPONENT(LevelBase, [](auto& t) {
    t.template Base<Manager::LevelManager>()
        .Field("TOTAL_COUNT_TIMER_LOSE", &LevelBase::TOTAL_COUNT_TIMER_LOSE)
        .Field("TOTAL_COUNT_TIMER_WIN", &LevelBase::TOTAL_COUNT_TIMER_WIN)
        .Field("checkinAds", &LevelBase::checkinAds)
        .Field("stars", &LevelBase::stars)
        .Field("bodyNeedRestart", &LevelBase::bodyNeedRestart)
        .Field("jointNeedRestart", &LevelBase::jointNeedRestart);
});

}  // namespace Tovelk::Glomper::Game::Level
