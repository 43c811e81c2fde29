#pragma once
// The base of the model family of level objects: builds its own physics body component from its settings,
// stands as the body's user data for contact scans, moves the first fixture onto a marked local centre,
// remembers its initial pose, and can drop its body and later rebuild it in that pose (level restart).
#include <box2d/box2d.h>

#include <optional>

#include "platform/physics/body_component.h"
#include "platform/scene/registry.h"

namespace Tovelk::Game::Model {

class BaseObject : public engine::Component {
    GLOMPER_COMPONENT(BaseObject)
  public:
    engine::SceneObject* localCenter = nullptr;
    engine::PhysicsBodyComponent* fsBody = nullptr;
    engine::BodyType initBodyType = engine::BodyType::Dynamic;
    bool isSensor = false;
    bool isBullet = false;
    bool existedBody = true;

    void Awake() override;
    void Start() override;
    virtual void Init();
    void Update() override {}
    virtual void Restart();
    virtual void RemoveFsBody();

    engine::Vec3 InitPosition() const { return initPosition; }
    void SetInitPosition(engine::Vec3 newPosition) { initPosition = newPosition; }
    float InitRotation() const { return initRotation; }

  protected:
    engine::Vec3 initPosition{};
    float initRotation = 0;

  private:
    // The body settings the scene gave the first body component beyond type, sensor and bullet (which the
    // fields above decide). RemoveFsBody destroys that component; the one Init adds in its place starts
    // from these instead of the defaults, so a restarted body keeps e.g. its fixed rotation.
    struct BodySettings {
        float linearDamping;
        float angularDamping;
        float gravityScale;
        bool fixedRotation;
    };
    std::optional<BodySettings> sceneBody_;
};

// Moves the shape of the body's first fixture onto `center` (body-local): a circle is re-centred; a polygon
// becomes the axis-aligned box spanned by the absolute coordinates of its first vertex (unless
// circlesToo is false, other shapes stay). The body's mass and broad-phase boxes are brought up to date.
void MoveFirstFixtureTo(b2Body* body, engine::Vec2 center, bool circlesToo = true);

}  // namespace Tovelk::Game::Model
