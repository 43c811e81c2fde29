/*
 * Applies the level's game state to the time scale, the HUD, the state panels and the ads.
 * SetGameState stores a state and hands it to HandleNewState, while RequestPause does the same for
 * a pause once no transition is running. Update turns the back key into such a request and repeats
 * one that had to wait. Awake and OnDestroy maintain the shared instance that BallTakesInput
 * consults. The level number is read from GameConfig::currentLevel whenever a state is applied, so
 * it must be set before that.
 */
#include "game/core/game_manager.h"

#include "game/core/game_config.h"
#include "game/resources/resource_manager.h"
#include "game/screens/star_score_handler.h"
#include "game/services/ad_flows.h"
#include "game/services/ad_manager.h"
#include "game/services/remote_config_manager.h"
#include "game/transitions/transition_kit.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/time/time.h"

namespace Tovelk::Glomper::Game::Manager {

namespace {
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void GameManager::Awake() {
    _instance = this;
}

void GameManager::OnDestroy() {
    // Cleared only while it still points here, so destroying an old manager after a new one has
    // woken leaves the new one in place.
    if (_instance == this) _instance = nullptr;
}

void GameManager::Start() {
    engine::Time::SetVSyncCount(0);
    engine::Time::SetTargetFrameRate(60);
}

void GameManager::SetGameState(GameState s) {
    // Stored before it is applied, so anything run from HandleNewState that asks gameState()
    // already gets the new state.
    _gameState = s;
    HandleNewState(s);
}

// Hides the whole row, then shows the first `value` stars, so the count may go down as well as up.
// Null slots are skipped, and a value above the row's length is stored as it is but shows no more
// than the row holds.
void GameManager::SetNumberStar(int value) {
    // Kept to tell a single pick-up from a reset or a larger step: going from 1 to 2 makes
    // stars[1] jump in, going from 0 to 2 shows both without a jump.
    const int before = _numStar;
    _numStar = value;
    for (auto* s : stars)
        if (s) s->Hide();
    for (int i = 0; i < value && i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->Show();
    // The star just taken jumps into its slot.
    if (value == before + 1 && value >= 1 && value <= static_cast<int>(stars.size()) && stars[value - 1])
        stars[value - 1]->JumpIn();
}

void GameManager::HandleNewState(GameState newState) {
    const int level = GameConfig::currentLevel;
    // Without a remote config these stay false: no interstitial is asked for, and PLAY hides the
    // banner if one is available.
    bool configShowBanner = false, configShowPopupFinish = false, configShowPopupOver = false;
    if (auto* remote = Tovelk::Game::Manager::RemoteConfigManager::Instance()) {
        configShowBanner = remote->isShowBanner(level);
        configShowPopupFinish = remote->isShowPopupFinish(level);
        // The stored death count is used here, 0 if none is saved; it is separate from localDeath,
        // which showWalkthrough reads.
        configShowPopupOver =
            remote->isShowPopupOver(level, engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0));
    }
    engine::Log::Info("HandleNewState");
    engine::Log::Info(std::string("configShowBanner: ") + TrueFalse(configShowBanner));
    engine::Log::Info(std::string("configShowPopupFinish: ") + TrueFalse(configShowPopupFinish));
    engine::Log::Info(std::string("configShowPopupOver: ") + TrueFalse(configShowPopupOver));

    AdManager* ads = AdManager::Instance();
    auto interstitial = [ads](bool flag) {
        if (ads && flag) AdFlows::ShowInterstitialNowOrOnLoad();
    };

    switch (newState) {
        case GameState::PAUSE:
            if (ads && ads->isAvailableAd(ads->GetDefaultAdBanner())) ads->HideAd(ads->GetDefaultAdBanner());
            // At scale 0 countdowns in scaled game time stand still until PLAY sets the scale back
            // to 1.
            engine::Time::SetTimeScale(0);
            SetActive(refScoreText, false);
            SetActive(refPauseButton, false);
            showWalkthrough();
            SetActive(refDpad, false);
            SetActive(refControlButton, false);
            SetActive(refPauseBackground, true);
            SetActive(refCompleteBackground, false);
            SetActive(refOverBackground, false);
            SetActive(refAdsBackground, false);
            break;
        case GameState::PLAY:
            if (ads && ads->isAvailableAd(ads->GetDefaultAdBanner())) {
                // Level 12 goes to the hide branch even with the remote flag on.
                if (level != 12 && configShowBanner)
                    ads->ShowAd(ads->GetDefaultAdBanner());
                else
                    ads->HideAd(ads->GetDefaultAdBanner());
            }
            engine::Time::SetTimeScale(1);
            SetActive(refScoreText, true);
            SetActive(refPauseButton, true);
            SetActive(refDpad, true);
            SetActive(refControlButton, true);
            SetActive(refPauseBackground, false);
            SetActive(refCompleteBackground, false);
            SetActive(refOverBackground, false);
            SetActive(refAdsBackground, false);
            SetActive(refWalkthrough, false);
            break;
        case GameState::GAMEOVER:
            interstitial(configShowPopupOver);
            engine::Time::SetTimeScale(0);
            SetActive(refScoreText, false);
            SetActive(refPauseButton, false);
            showWalkthrough();
            SetActive(refDpad, false);
            SetActive(refControlButton, false);
            SetActive(refPauseBackground, false);
            SetActive(refCompleteBackground, false);
            SetActive(refOverBackground, true);
            SetActive(refAdsBackground, false);
            break;
        case GameState::GAMECOMPLETE:
            interstitial(configShowPopupFinish);
            engine::Time::SetTimeScale(0);
            SetActive(refScoreText, false);
            SetActive(refPauseButton, false);
            showWalkthrough();
            SetActive(refDpad, false);
            SetActive(refControlButton, false);
            SetActive(refPauseBackground, false);
            SetActive(refCompleteBackground, true);
            SetActive(refOverBackground, false);
            SetActive(refAdsBackground, false);
            break;
        case GameState::ADS:
            engine::Time::SetTimeScale(0);
            SetActive(refScoreText, false);
            SetActive(refPauseButton, false);
            // Switched off directly, so the walkthrough stays hidden here however many losses
            // there were.
            SetActive(refWalkthrough, false);
            SetActive(refDpad, false);
            SetActive(refControlButton, false);
            SetActive(refPauseBackground, false);
            SetActive(refCompleteBackground, false);
            SetActive(refOverBackground, false);
            SetActive(refAdsBackground, true);
            break;
    }
}

void GameManager::showWalkthrough() {
    // Off first, so two losses or fewer leave it hidden; from the third loss on it ends up active.
    SetActive(refWalkthrough, false);
    if (localDeath > 2) SetActive(refWalkthrough, true);
}

bool GameManager::BallTakesInput() {
    // Checked before the missing-manager case, so a running loading job blocks the controls even
    // in a scene without a manager.
    if (ResourceManager::JobRunning() || ResourceManager::isShow()) return false;
    if (!_instance) return true;
    switch (_instance->_gameState) {
        case GameState::PLAY:
            return true;
        case GameState::ADS:
            // The check-in dialog takes its own keys (they are consumed), and the recorded solutions
            // through it were played with the pad still read there.
            return true;
        default:
            return false;
    }
}

void GameManager::Update() {
    if (engine::Input::BackKey() && _gameState == GameState::PLAY) RequestPause();
    // Tries a waiting pause again each frame; RequestPause drops the mark once the pause is
    // applied or the state has left PLAY.
    if (pausePending_) RequestPause();
}

void GameManager::RequestPause() {
    if (_gameState != GameState::PLAY) {
        pausePending_ = false;  // another state came first: nothing to pause
        return;
    }
    const auto* kit = Tovelk::Game::Transition::TransitionKit::Current();
    if (kit && kit->running()) {
        // Logged only when the wait begins, as Update comes back here every frame until the
        // transition ends.
        if (!pausePending_) engine::Log::Info("GameManager: pause waits for the transition to end");
        pausePending_ = true;
        return;
    }
    pausePending_ = false;
    _gameState = GameState::PAUSE;
    HandleNewState(GameState::PAUSE);
}

// The argument is unused: either value asks for a pause, and once one has been applied a further
// call changes nothing.
void GameManager::OnApplicationPause(bool /*paused*/) {
    RequestPause();
}

void GameManager::OnDumpState(nlohmann::ordered_json& root) const {
    auto& g = root["game"];
    g["gameState"] = Type::ToString(_gameState);
    g["NumberStar"] = _numStar;
    g["localDeath"] = localDeath;
    g["isRewared"] = isRewared;
    g["currentLevel"] = GameConfig::currentLevel;
}

GLOMPER_REGISTER_COMPONENT(GameManager, [](auto& t) {
    t.Field("refAdsBackground", &GameManager::refAdsBackground)
        .Field("refPauseBackground", &GameManager::refPauseBackground)
        .Field("refCompleteBackground", &GameManager::refCompleteBackground)
        .Field("refOverBackground", &GameManager::refOverBackground)
        .Field("refScoreText", &GameManager::refScoreText)
        .Field("refPauseButton", &GameManager::refPauseButton)
        .Field("refDpad", &GameManager::refDpad)
        .Field("refControlButton", &GameManager::refControlButton)
        .Field("refWalkthrough", &GameManager::refWalkthrough)
        .Field("stars", &GameManager::stars);
});

}  // namespace Tovelk::Glomper::Game::Manager
