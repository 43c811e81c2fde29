#pragma once
// Waits, bundle by bundle, until the scene's listed observers have bound their pictures, then tells the
// running transition that the new scene may be uncovered. When the scene ends it frees dropped textures.
#include <functional>
#include <vector>

#include "game/resources/observers.h"
#include "platform/routine/routine.h"
#include "platform/scene/registry.h"

class RenderingChecker final : public engine::Component {
    GLOMPER_COMPONENT(RenderingChecker)
  public:
    std::vector<engine::Ref<BaseObserver>> observers;
    int bundleCount = 0;
    float delayTime = 0;

    void Start() override;
    void OnDestroy() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

    bool handedOver() const { return handedOver_; }

  private:
    engine::Routine Check(float delay, std::function<void()> onEnd);
    void HandleFinishCheck();
    bool handedOver_ = false;
};
