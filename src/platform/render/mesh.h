#pragma once
// Meshes (vertices, texture coordinates, colours, triangles) drawn by a mesh renderer with a material.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace engine {

class Mesh {
  public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;       // v = 0 at the bottom of the texture
    std::vector<Color> colors;  // optional, one per vertex
    std::vector<int> triangles;
    void Clear() { vertices.clear(), uv.clear(), colors.clear(), triangles.clear(); }
};
using MeshPtr = std::shared_ptr<Mesh>;

class MeshFilter : public Component {
    GLOMPER_COMPONENT(MeshFilter)
  public:
    MeshPtr mesh;
};

// Draws the MeshFilter's mesh of its object with `material` (its "_MainTex" and "_Color").
class MeshRenderer : public Renderable {
    GLOMPER_COMPONENT(MeshRenderer)
  public:
    MaterialPtr material;
    // Gives the renderer its own material when it has none (like reading a renderer's material).
    Material& EnsureMaterial();
    void Emit(DrawList& out) override;
};

}  // namespace engine
