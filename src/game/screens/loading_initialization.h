#pragma once
// The first scene: loads the shared collections behind the loading panel, starts analytics once per run,
// preloads the first ads and opens the main menu.
#include "platform/scene/registry.h"

class LoadingInitialization : public engine::Component {
    GLOMPER_COMPONENT(LoadingInitialization)
  public:
    void Start() override;

    void FinishJob();
    void CheckingAdsJob();
    void InitAdsJob();
    // Once per run, from the loading scene or a direct start of another scene.
    static void InitializeFirebase();
    static void InitializeOneSignal();
};
