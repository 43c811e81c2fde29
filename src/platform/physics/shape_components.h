#pragma once
// Shape components: one fixture each on the body of the nearest PhysicsBodyComponent at or above them.
// Coordinates are in the shape object's local space (its position, rotation and scale apply), so the same
// points can feed a drawn fill: PolygonShapeComponent::points and ChainShapeComponent::points are what the
// renderer reads for ground. Bad data (too many or too few points, concave or degenerate polygons, zero
// sizes) fails the scene load with the object named, and is skipped with an error if made in code.
#include <box2d/box2d.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/physics/body_data.h"
#include "platform/scene/registry.h"

namespace engine {

// Categories a fixture belongs to and collides with, shared by many shapes.
class CollisionGroup : public Component {
    GLOMPER_COMPONENT(CollisionGroup)
  public:
    int belongsTo = 1;
    int collidesWith = 0xFFFF;
};

enum class CollisionFilterMode { None = 0, GroupAsset = 1, OwnCategories = 2 };
template <>
struct EnumNames<CollisionFilterMode> {
    static const std::vector<std::pair<const char*, int>>& Get() {
        static const std::vector<std::pair<const char*, int>> v = {{"none", 0}, {"group", 1}, {"own", 2}};
        return v;
    }
};

// Maps points from a shape object's local space into its body's local space.
struct ShapeFrame {
    b2Vec2 bodyPos{0, 0};
    float bodyAngle = 0;  // radians
    const SceneObject* shapeObject = nullptr;
    b2Vec2 ToBody(Vec2 local) const;
    float Scale() const;  // the larger absolute lossy scale of the shape object, for radii
};

// A Box2D shape built from a component, kept alive until the fixture copies it.
struct BuiltShape {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    b2ChainShape chain;
    b2Shape* shape = nullptr;
};

class ShapeComponent : public Component {
    GLOMPER_COMPONENT(ShapeComponent)
  public:
    float density = 1;
    float friction = 0.2f;
    float restitution = 0;
    bool isSensor = false;
    CollisionFilterMode filterMode = CollisionFilterMode::None;
    CollisionGroup* group = nullptr;
    int belongsTo = 1;
    int collidesWith = 0xFFFF;
    int groupIndex = 0;

    b2Fixture* fixture = nullptr;  // the fixture built from this component, while its body lives
    ~ShapeComponent() override;

    // Builds the shape in the body's frame; an error message instead when the data cannot make a shape.
    virtual std::string Build(const ShapeFrame& frame, BuiltShape& out) const = 0;
    // The outline in the object's local space (empty for circles); what a drawn fill follows.
    virtual std::vector<Vec2> Outline() const { return {}; }
    std::string Validate() const override;
    // Checks the local data alone (what a scene file can get wrong).
    virtual std::string CheckData() const = 0;
    b2Filter Filter() const;
};

class CircleShapeComponent : public ShapeComponent {
    GLOMPER_COMPONENT(CircleShapeComponent)
  public:
    float radius = 0.5f;
    Vec2 center;
    std::string Build(const ShapeFrame& frame, BuiltShape& out) const override;
    std::string CheckData() const override;
};

class BoxShapeComponent : public ShapeComponent {
    GLOMPER_COMPONENT(BoxShapeComponent)
  public:
    Vec2 size{1, 1};
    Vec2 center;
    float angle = 0;  // degrees
    std::string Build(const ShapeFrame& frame, BuiltShape& out) const override;
    std::vector<Vec2> Outline() const override;
    std::string CheckData() const override;
};

// A convex polygon of 3 to 8 points, in either winding.
class PolygonShapeComponent : public ShapeComponent {
    GLOMPER_COMPONENT(PolygonShapeComponent)
  public:
    std::vector<Vec2> points;
    std::string Build(const ShapeFrame& frame, BuiltShape& out) const override;
    std::vector<Vec2> Outline() const override { return points; }
    std::string CheckData() const override;
};

// A two-sided segment.
class EdgeShapeComponent : public ShapeComponent {
    GLOMPER_COMPONENT(EdgeShapeComponent)
  public:
    Vec2 start{-0.5f, 0};
    Vec2 end{0.5f, 0};
    std::string Build(const ShapeFrame& frame, BuiltShape& out) const override;
    std::vector<Vec2> Outline() const override { return {start, end}; }
    std::string CheckData() const override;
};

// Ground: a chain of segments, any length and shape. A loop is solid from outside whatever its winding.
// An open chain collides from one side only: the right of the direction of travel, so list ground
// points from right to left to stand on top of them.
class ChainShapeComponent : public ShapeComponent {
    GLOMPER_COMPONENT(ChainShapeComponent)
  public:
    std::vector<Vec2> points;
    bool loop = false;
    std::string Build(const ShapeFrame& frame, BuiltShape& out) const override;
    std::vector<Vec2> Outline() const override { return points; }
    std::string CheckData() const override;
};

// The checks, usable on their own (tests, tools). Each returns an error message or an empty string.
std::string CheckPolygonPoints(const std::vector<b2Vec2>& pts);
std::string CheckChainPoints(const std::vector<b2Vec2>& pts, bool loop);

}  // namespace engine
