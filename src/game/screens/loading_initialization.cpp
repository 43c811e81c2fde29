/*
 * Drives the start-up load. Start puts its handlers on the resource manager, runs the loading job
 * on this component and then sets up analytics if that hasn't been done; the finish handler opens
 * the main scene. The resource manager carries the shared state: the handlers, hasAds and
 * firebaseInitialized.
 */
#include "game/screens/loading_initialization.h"

#include "game/resources/resource_manager.h"
#include "game/screens/screen_flow.h"
#include "game/services/ad_flows.h"
#include "game/services/ad_manager.h"
#include "game/services/firebase_manager.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

using engine::Log;

void LoadingInitialization::Start() {
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetVSyncCount(0);
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) {
        Log::Error("LoadingInitialization: no ResourceManager in the loading scene");
        return;
    }
    // Clearing comes before the assignments so that it can't remove them. The handlers capture
    // this, so the component must outlive the job.
    rm->ClearAllEvent();
    rm->loadedFinish = [this] { FinishJob(); };
    rm->checkingAds = [this] { CheckingAdsJob(); };
    StartRoutine(rm->LoadingJobWithAds(
        {"MainCollection", "UICollection", "FontCollection"}, 1.0f, [this] { InitAdsJob(); }, 0.5f, 5.0f));
    if (!rm->firebaseInitialized) {
        InitializeFirebase();
        InitializeOneSignal();
    }
}

void LoadingInitialization::InitializeFirebase() {
    // The flag sits on the resource manager, not on this component, so a later visit to the scene
    // that finds the same manager doesn't log the app opening again.
    if (auto* rm = ResourceManager::Instance()) rm->firebaseInitialized = true;
    if (auto* fb = FirebaseManager::Instance()) fb->LogEvent(FirebaseManager::EVENT_APP_OPEN);
    Log::Info("End InitializeFirebase.");
}

void LoadingInitialization::InitializeOneSignal() {
    Log::Info("InitializeOneSignal");
    Log::Info("End InitializeOneSignal");
}

// Only the units the menu may need soon: the banner and the interstitial.
void LoadingInitialization::InitAdsJob() {
    AdFlows::PreloadDefaultUnits(false);
}

void LoadingInitialization::CheckingAdsJob() {
    AdManager* ads = AdManager::Instance();
    ResourceManager* rm = ResourceManager::Instance();
    // Here hasAds follows the banner, whereas the load of a next level asks about the
    // interstitial.
    if (ads && rm) rm->hasAds = ads->isAvailableAd(ads->GetDefaultAdBanner());
}

void LoadingInitialization::FinishJob() {
    ScreenFlow::CircleOpeningTo("Main");
}

GLOMPER_REGISTER_COMPONENT(LoadingInitialization, [](auto&) {});
