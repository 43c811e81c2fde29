#pragma once
// The scene's level object as the mechanisms see it: the registered instance, its references to the ball,
// and the contact queries over the physics world. The level lifecycle (LevelBase) derives from it.
#include <box2d/box2d.h>

#include "platform/scene/registry.h"

namespace Tovelk::Game::Model {
class Player;
}
namespace Tovelk::Glomper::Game::Controller {
class PlayerController;
}

namespace Tovelk::Glomper::Game::Manager {

class LevelManager : public engine::Component {
    GLOMPER_COMPONENT(LevelManager)
  public:
    Controller::PlayerController* playerController = nullptr;
    Tovelk::Game::Model::Player* player = nullptr;

    ~LevelManager() override;
    // The level object woken last in this scene; null once it is destroyed.
    static LevelManager* Instance() { return _instance; }

    // Some touching, enabled contact of the world joins a fixture of bodyA with one of bodyB (either order).
    static bool Touch(b2Body* bodyA, b2Body* bodyB);
    // The same for two given fixtures.
    static bool Touch(b2Fixture* fixtureA, b2Fixture* fixtureB);
    // Some touching, enabled contact has `body` on either side.
    static bool IsTouching(b2Body* body);

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline LevelManager* _instance = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Manager
