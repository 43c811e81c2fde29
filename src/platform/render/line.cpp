/*
 * Builds the triangles of a thick polyline and wraps one in an object that code can drive. Emit
 * thins out the points, measures the line, places two vertices at each point and joins each pair
 * to the one before with two triangles. VectorLine keeps new points in pending_ until Draw3D
 * copies them to its LineRenderer, while width, colour, texture scale and sorting layer go there
 * at once.
 */
#include "platform/render/line.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"

namespace engine {

GLOMPER_REGISTER_COMPONENT(LineRenderer, [](auto& t) {
    t.template Base<Renderable>()
        .Field("points", &LineRenderer::points)
        .Field("widthPixels", &LineRenderer::widthPixels)
        .Field("textureScale", &LineRenderer::textureScale)
        .Field("color", &LineRenderer::color)
        .Field("material", &LineRenderer::material)
        .Field("loop", &LineRenderer::loop);
});

void LineRenderer::Emit(DrawList& out) {
    std::vector<Vec2> p;
    p.reserve(points.size() + 1);
    // Drops points that repeat the one before in x and y, as a segment of no length has no
    // direction for the join.
    for (auto& q : points)
        if (p.empty() || Vec2::Distance(p.back(), q.xy()) > 1e-6f) p.push_back(q.xy());
    if (loop && p.size() > 2) p.push_back(p.front());
    if (p.size() < 2 || widthPixels <= 0) return;
    const float halfW = widthPixels * out.unitsPerPixel * 0.5f;
    const float repeatLen = textureScale > 0 ? widthPixels * textureScale * out.unitsPerPixel : 0;
    float total = 0;
    for (std::size_t i = 1; i < p.size(); ++i) total += Vec2::Distance(p[i - 1], p[i]);
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    const std::uint32_t c = PackColor(color);
    float along = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Mitred join: the offset bisects the two segment normals, capped so sharp turns do not spike.
        Vec2 dirIn = i > 0 ? (p[i] - p[i - 1]).Normalized() : (p[1] - p[0]).Normalized();
        Vec2 dirOut = i + 1 < p.size() ? (p[i + 1] - p[i]).Normalized() : dirIn;
        Vec2 nIn{-dirIn.y, dirIn.x}, nOut{-dirOut.y, dirOut.x};
        Vec2 m = (nIn + nOut).Normalized();
        // On a full turn back the two normals cancel and leave no bisector.
        if (m.SqrLength() < 1e-6f) m = nIn;
        float cosHalf = Vec2::Dot(m, nIn);
        // A right-angle turn has cosHalf 0.707, so the corner reaches 1.41 half widths; the floor
        // of 0.25 stops it at 4.
        float len = halfW / std::max(cosHalf, 0.25f);
        if (i > 0) along += Vec2::Distance(p[i - 1], p[i]);
        // With width 4, scale 2 and 0.01 units per pixel a repeat is 0.08 units, so u is 2.5 at
        // 0.2 along.
        float u = repeatLen > 0 ? along / repeatLen : (total > 0 ? along / total : 0);
        Vec2 a = p[i] + m * len, b = p[i] - m * len;
        // Just inside 0..1 across, so a repeating (tiled) material never wraps sideways.
        v.push_back({a.x, a.y, u, 0.999f, c});
        v.push_back({b.x, b.y, u, 0.001f, c});
        if (i > 0) {
            // k is the previous point's first vertex; the two triangles share the edge from k to k
            // + 3.
            auto k = static_cast<std::uint32_t>(v.size() - 4);
            for (std::uint32_t x : {k + 1, k, k + 3, k + 3, k, k + 2}) idx.push_back(x);
        }
    }
    TexturePtr tex = material ? material->mainTexture() : nullptr;
    DrawState st = BaseState(tex.get(), material.get());
    // The vertices are flat, so the first point's z sets the depth of the whole line.
    if (!points.empty()) st.depth = points.front().z;
    out.AddTriangles(st, v.data(), v.size(), idx.data(), idx.size());
}

VectorLine::VectorLine(const std::string& name, const std::vector<Vec3>& pts, MaterialPtr material,
                       float widthPixels) {
    object_ = SceneObject::Create(name);
    ref_ = object_;
    line_ = object_->AddComponent<LineRenderer>();
    line_->material = std::move(material);
    line_->widthPixels = widthPixels;
    pending_ = pts;
    line_->points = pts;
}

VectorLine::~VectorLine() {
    // The object may already be gone, destroyed with its scene; the setters check ref_ for the
    // same reason before using line_.
    if (SceneObject* o = ref_.get()) SceneObject::Destroy(o);
}

void VectorLine::SetPoints(const std::vector<Vec3>& pts) {
    pending_ = pts;
}

void VectorLine::SetSortingLayer(const std::string& layer, int order) {
    if (ref_) line_->SetSortingLayer(layer, order);
}
void VectorLine::SetTextureScale(float s) {
    if (ref_) line_->textureScale = s;
}
void VectorLine::SetWidth(float px) {
    if (ref_) line_->widthPixels = px;
}
void VectorLine::SetColor(Color c) {
    if (ref_) line_->color = c;
}
void VectorLine::Draw3D() {
    if (ref_) line_->points = pending_;
}

}  // namespace engine
