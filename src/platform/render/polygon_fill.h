#pragma once
// Level ground: a polygon filled with a tiled texture and, along its upward-facing edges, a strip of an
// edge texture. The outline, in local units, comes from (first found): a point source set with
// SetPointSource, the physics shape on the same object (a chain shape, else the first polygon or box
// shape) when `usePhysicsShape`, else `points`. So art and collider never disagree.
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // Above 0: the darkening is complete this many units below the top and stays there, so a deep pit
    // shows its dark within the view rather than somewhere far below it.
    float depthShadeReach = 0;
    // Above 0: a shadow of this strength (0..1) along the inside of every edge that has no edge strip,
    // fading out over `innerShadeWidth`: the rock walls of a pit or a cave cast it on the wall behind.
    float innerShade = 0;
    float innerShadeWidth = 0.6f;
    // With a visible `rimColor`: a band of that colour (times the fill picture) inside every up-facing
    // edge, fading out over `rimWidth`: the lit far rim of a hole, drawn in the fill's own batch.
    Color rimColor{1, 1, 1, 0};
    float rimWidth = 0.35f;
    std::string edgeSprite;   // empty: no edge strip
    float edgeWidth = 0.4f;   // world units, measured inward from the edge
    float edgeMaxAngle = 50;  // edges whose outward normal is within this many degrees of up get a strip
    Color edgeColor = Color::White();
    bool usePhysicsShape = true;

    // The physics module sets this to hand over the shape points of an object (local units); it returns
    // false when the object has no polygon shape.
    using PointSource = std::function<bool(const SceneObject&, std::vector<Vec2>&)>;
    static void SetPointSource(PointSource source);

    // Draws the fill with `material` (a shader effect) instead of the fill picture; the uv are the local
    // points divided by `fillTileSize`. Fills that share one material share a batch.
    void SetMaterial(MaterialPtr material) { fillMat_ = std::move(material); }
    // The material set with SetMaterial; null while the fill draws its picture (with the sprite shader).
    const MaterialPtr& material() const { return fillMat_; }

    void Start() override;
    void Emit(DrawList& out) override;
    // Re-reads the points (after the shape changed).
    void Rebuild();
    const std::vector<Vec2>& outline() const { return outline_; }
    // Triangle indices into outline() (ear clipping).
    const std::vector<std::uint32_t>& triangles() const { return tris_; }

    // Ear-clipping triangulation of a simple polygon; empty when it cannot be triangulated.
    static std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& poly);
    // Cuts every triangle crossing the line y = `cut` in two, adding the crossing points to `points`, so
    // colours given per vertex can bend along that line. Both sides of a shared edge get the same point.
    static void SplitAtY(std::vector<Vec2>& points, std::vector<std::uint32_t>& triangles, float cut);

    // The drawn mesh in local units: the fill (shaded for depth), then the rim band and the inner shadow.
    // `shade` scales the fill colour's rgb and `alpha` its alpha; a `rim` vertex takes `rimColor` instead.
    struct MeshVertex {
        Vec2 p;
        float shade = 1, alpha = 1;
        bool rim = false;
    };
    const std::vector<MeshVertex>& mesh() {
        EnsureBuilt();
        return mesh_;
    }
    const std::vector<std::uint32_t>& meshTriangles() {
        EnsureBuilt();
        return meshTris_;
    }

  private:
    void EnsureBuilt();
    void BuildMesh();
    bool built_ = false;
    MaterialPtr fillMat_;
    Material::TilePicture fill_, edge_;  // no page: none
    bool fillLooked_ = false, edgeLooked_ = false;
    std::vector<Vec2> outline_;
    std::vector<std::uint32_t> tris_;
    std::vector<MeshVertex> mesh_;
    std::vector<std::uint32_t> meshTris_;
};

}  // namespace engine
