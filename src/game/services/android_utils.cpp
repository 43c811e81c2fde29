/*
 * Forwards fixed method names to the host's activity through one helper and keeps no state of its
 * own. The strings are the contract with the native side, and the compiler cannot check them.
 */
#include "game/services/android_utils.h"

#include "platform/host/host.h"
#include "platform/log/log.h"

namespace Tovelk::Glomper::Game::Utils {
namespace {
void Call(const char* method) {
    engine::HostHub::Get().CallActivity(method);
}
}  // namespace

void AndroidUtils::ExitGame() {
    Call("ExitGame");
}
void AndroidUtils::GooglePlus() {
    Call("GooglePlus");
}
// Sends the same name as RateNativeGame, so the native side cannot tell the two calls apart.
void AndroidUtils::Walkthrough() {
    Call("RateNativeGame");
}
void AndroidUtils::RateNativeGame() {
    Call("RateNativeGame");
}
void AndroidUtils::RateGame() {
    Call("RateGame");
}
void AndroidUtils::PrivacyGame() {
    Call("PrivacyGame");
}
void AndroidUtils::MoreGame() {
    Call("MoreGame");
}
void AndroidUtils::PauseGame() {
    Call("PauseGame");
}
void AndroidUtils::GameOver() {
    Call("GameOver");
}
void AndroidUtils::CompleteGame() {
    Call("CompleteGame");
}
void AndroidUtils::BannerShow() {
    Call("BannerShow");
}
void AndroidUtils::BannerHide() {
    engine::Log::Info("AndroidUtils:BannerHide");
    Call("BannerHide");
}

}  // namespace Tovelk::Glomper::Game::Utils
