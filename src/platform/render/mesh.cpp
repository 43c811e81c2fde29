/*
 * Draws the mesh held by the MeshFilter on the same object: Emit moves each vertex to world space,
 * pairs it with its texture coordinate and colour, and hands all triangles to the draw list in one
 * call.
 */
#include "platform/render/mesh.h"

#include "platform/scene/scene_object.h"

namespace engine {

GLOMPER_REGISTER_COMPONENT(MeshFilter, [](auto&) {});
GLOMPER_REGISTER_COMPONENT(MeshRenderer, [](auto& t) {
    t.template Base<Renderable>().Field("material", &MeshRenderer::material);
});

Material& MeshRenderer::EnsureMaterial() {
    if (!material) material = std::make_shared<Material>();
    return *material;
}

void MeshRenderer::Emit(DrawList& out) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& m = *filter->mesh;
    if (m.vertices.empty() || m.triangles.empty()) return;
    Transform& t = transform();
    const Transform::Axes axes = t.WorldAxes();
    const Vec2 o = axes.origin, ex = axes.ex, ey = axes.ey;
    // Kept between calls to reuse their memory, one pair per thread; the next Emit there
    // overwrites them.
    static thread_local std::vector<Vertex> verts;
    static thread_local std::vector<std::uint32_t> idx;
    verts.resize(m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        Vec2 p = o + ex * m.vertices[i].x + ey * m.vertices[i].y;
        // uv and colors may be shorter than vertices: the rest get Vec2{} and opaque white.
        Vec2 uv = i < m.uv.size() ? m.uv[i] : Vec2{};
        std::uint32_t c = i < m.colors.size() ? PackColor(m.colors[i]) : 0xffffffffu;
        verts[i] = {p.x, p.y, uv.x, uv.y, c};
    }
    idx.clear();
    // A negative index becomes 0 instead of wrapping to a huge unsigned one.
    for (int tri : m.triangles) idx.push_back(tri >= 0 ? static_cast<std::uint32_t>(tri) : 0u);
    Material* mat = material.get();
    TexturePtr tex = mat ? mat->mainTexture() : nullptr;
    out.AddTriangles(BaseState(tex.get(), mat), verts.data(), verts.size(), idx.data(), idx.size());
}

}  // namespace engine
