#pragma once
// Water: a buoyancy rectangle that also tells the model ball when it swims, with a splash on entry.
// Each physics step the hooks first set the ball back to AIR if this was its water, then to WATER if its
// body is inside; the splash plays only while the body's user tag is empty (the ball clears it on land).
#include <box2d/box2d.h>

#include "platform/physics/buoyancy.h"
#include "platform/scene/registry.h"

class WaterComponent : public engine::BuoyancyAreaComponent {
    GLOMPER_COMPONENT(WaterComponent)
  public:
    engine::SceneObject* splashTemplate = nullptr;

    void preHandlerBodyInWater();
    void handlerBodyInWater(b2Body* body);
    engine::BuoyancyController* waterController() { return controller(); }

  protected:
    void SetHooks(engine::BuoyancyController& c) override;

  private:
    engine::Routine DestroyLater(engine::Ref<engine::SceneObject> o, float seconds);
};
