#pragma once
// The level scene's game state: switches game time, the HUD pieces and the state panels, decides the
// banner and interstitial ads, and turns the back key and app suspension into a pause.
#include <vector>

#include "game/core/game_types.h"
#include "platform/scene/registry.h"

class StarScoreHandler;

namespace Tovelk::Glomper::Game::Manager {

using Type::GameState;

class GameManager : public engine::Component {
    GLOMPER_COMPONENT(GameManager)
  public:
    engine::SceneObject* refAdsBackground = nullptr;
    engine::SceneObject* refPauseBackground = nullptr;
    engine::SceneObject* refCompleteBackground = nullptr;
    engine::SceneObject* refOverBackground = nullptr;
    engine::SceneObject* refScoreText = nullptr;
    engine::SceneObject* refPauseButton = nullptr;
    engine::SceneObject* refDpad = nullptr;
    engine::SceneObject* refControlButton = nullptr;
    engine::SceneObject* refWalkthrough = nullptr;
    std::vector<StarScoreHandler*> stars;

    // Set by the check-in reward, read and cleared by the check-in point.
    bool isRewared = false;
    // Losses since this level scene was loaded (across in-place restarts).
    int localDeath = 0;

    static GameManager* Instance() { return _instance; }
    // Whether a ball (or the helicopter) may read the player's controls now: never while the pause, game-
    // over or complete panel is up or a loading job runs. A scene without a game manager always plays.
    static bool BallTakesInput();

    GameState gameState() const { return _gameState; }
    // Stores the state and applies it, also when it did not change.
    void SetGameState(GameState s);
    // For callers that store the state themselves and then apply it.
    void StoreGameState(GameState s) { _gameState = s; }

    int NumberStar() const { return _numStar; }
    void SetNumberStar(int value);

    void HandleNewState(GameState newState);
    // The back key, the pause button and the app's suspension pause play. While a transition covers the
    // screen the pause waits for its end: transitions count game time, so a pause under the cover would
    // stop the very transition that is to uncover the pause panel.
    void RequestPause();
    bool pausePending() const { return pausePending_; }
    void showWalkthrough();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    static void SetActive(engine::SceneObject* o, bool on) {
        if (o) o->SetActive(on);
    }
    GameState _gameState = GameState::PAUSE;
    int _numStar = 0;
    bool pausePending_ = false;
    static inline GameManager* _instance = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Manager
