#pragma once
// Buoyancy: a rectangle of fluid. Each step, before the world steps, the controller collects the awake,
// non-static bodies with a fixture overlapping its container, calls preHandler once, then for each body
// calls handlerBody and applies buoyancy (fluid density × submerged area × -gravity, at the submerged
// centroid weighted by fixture density) and linear and angular drag proportional to the submerged area.
// The surface is the container's top; circles and polygons float, other shapes are ignored.
#include <box2d/box2d.h>

#include <functional>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/registry.h"

namespace engine {

class BuoyancyController {
  public:
    b2AABB Container{};
    float Density = 2;
    float LinearDragCoef = 0.987f;
    float AngularDragCoef = 0.987f;
    b2Vec2 Gravity{0, -9.81f};
    b2Vec2 Velocity{0, 0};  // the fluid's own velocity
    bool enabled = true;
    std::function<void()> preHandler;
    std::function<void(b2Body*)> handlerBody;

    void Step(b2World& world);
    const std::vector<b2Body*>& bodies() const { return bodies_; }

  private:
    std::vector<b2Body*> bodies_;
};

// Area below the horizontal surface `surfaceY` of a shape placed by `xf`; the centroid of that part in `c`.
float SubmergedArea(const b2Shape& shape, const b2Transform& xf, float surfaceY, b2Vec2& c);

// A buoyancy rectangle in a scene: StartPoint and EndPoint are offsets from the object's position to the
// lower-left and upper-right corners, read at start and on UpdateNewPosition only.
class BuoyancyAreaComponent : public Component {
    GLOMPER_COMPONENT(BuoyancyAreaComponent)
  public:
    Vec2 StartPoint{-1, -1};
    Vec2 EndPoint{1, 1};
    float Density = 2;
    float LinearDragCoef = 0.987f;
    float RotationalDragCoef = 0.987f;

    ~BuoyancyAreaComponent() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateNewPosition();
    BuoyancyController* controller() { return waterController.get(); }
    b2AABB Area() const { return aabb; }

  protected:
    // Lets a derived component install its hooks before the controller is registered.
    virtual void SetHooks(BuoyancyController&) {}
    b2AABB ComputeArea() const;
    b2AABB aabb{};
    std::unique_ptr<BuoyancyController> waterController;
    Ref<PhysicsWorld> world_;
};

}  // namespace engine
