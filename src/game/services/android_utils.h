#pragma once
// Direct calls on the native side's activity: no arguments, no result, answered at once.

namespace Tovelk::Glomper::Game::Utils {

class AndroidUtils {
  public:
    static void ExitGame();
    static void GooglePlus();
    static void Walkthrough();  // the native side has no walkthrough page: it asks for a rating instead
    static void RateNativeGame();
    static void RateGame();
    static void PrivacyGame();
    static void MoreGame();
    static void PauseGame();
    static void GameOver();
    static void CompleteGame();
    static void BannerShow();
    static void BannerHide();
};

}  // namespace Tovelk::Glomper::Game::Utils
