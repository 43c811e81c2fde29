#pragma once
// Level ground: a polygon filled with a tiled texture and, along its upward-facing edges, a strip of an
// edge texture. The outline, in local units, comes from (first found): a point source set with
// SetPointSource, the physics shape on the same object (a chain shape, else the first polygon or box
// shape) when `usePhysicsShape`, else `points`. So art and collider never disagree.
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "platform/render/draw_list.h"

namespace engine {

class SpriteCollection;

class PolygonFill : public Renderable {
    GLOMPER_COMPONENT(PolygonFill)
public:
    std::vector<Vec2> points;  // local; either winding; must not cross itself
    // Fill picture: "Collection/sprite" from a loaded sprite collection, or a built-in texture name.
    std::string fillSprite;
    float fillTileSize = 2;  // world units per repeat of the fill picture
    Color fillColor = Color::White();
    // Above 0: the fill darkens by this share from the outline's top to its bottom, so a pit or a cave
    // reads as going back into the rock rather than as a wall.
    float depthShade = 0;
    std::string edgeSprite;  // empty: no edge strip
    float edgeWidth = 0.4f;  // world units, measured inward from the edge
    float edgeMaxAngle = 50;  // edges whose outward normal is within this many degrees of up get a strip
    Color edgeColor = Color::White();
    bool usePhysicsShape = true;

    // The physics module sets this to hand over the shape points of an object (local units); it returns
    // false when the object has no polygon shape.
    using PointSource = std::function<bool(const SceneObject&, std::vector<Vec2>&)>;
    static void SetPointSource(PointSource source);

    void Start() override;
    void Emit(DrawList& out) override;
    // Re-reads the points (after the shape changed).
    void Rebuild();
    const std::vector<Vec2>& outline() const { return outline_; }
    // Triangle indices into outline() (ear clipping).
    const std::vector<std::uint32_t>& triangles() const { return tris_; }

    // Ear-clipping triangulation of a simple polygon; empty when it cannot be triangulated.
    static std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& poly);

private:
    void EnsureBuilt();
    bool built_ = false;
    MaterialPtr fillMat_, edgeMat_;
    float edgeAspect_ = 1;
    std::vector<Vec2> outline_;
    std::vector<std::uint32_t> tris_;
};

}  // namespace engine
