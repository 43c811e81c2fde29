/*
 * Turns a closed outline into a triangle mesh and draws it with a repeating picture, plus a
 * textured strip along the edges that face up. EnsureBuilt picks the outline, Triangulate cuts it
 * into triangles, and BuildMesh adds the depth shading and the bands along the edges, all in local
 * units. The result is kept until Rebuild clears the flag, so Emit usually has only to move it to
 * world space and hand it to the draw list. The strip is made anew in each Emit, since it depends
 * on how the object is turned.
 */
#include "platform/render/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/log/log.h"
#include "platform/physics/shape_components.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/resources.h"

namespace engine {

GLOMPER_REGISTER_COMPONENT(PolygonFill, [](auto& t) {
    t.template Base<Renderable>()
        .Field("points", &PolygonFill::points)
        .Field("fillSprite", &PolygonFill::fillSprite)
        .Field("fillTileSize", &PolygonFill::fillTileSize)
        .Field("fillColor", &PolygonFill::fillColor)
        .Field("depthShade", &PolygonFill::depthShade)
        .Field("depthShadeReach", &PolygonFill::depthShadeReach)
        .Field("innerShade", &PolygonFill::innerShade)
        .Field("innerShadeWidth", &PolygonFill::innerShadeWidth)
        .Field("rimColor", &PolygonFill::rimColor)
        .Field("rimWidth", &PolygonFill::rimWidth)
        .Field("edgeSprite", &PolygonFill::edgeSprite)
        .Field("edgeWidth", &PolygonFill::edgeWidth)
        .Field("edgeMaxAngle", &PolygonFill::edgeMaxAngle)
        .Field("edgeColor", &PolygonFill::edgeColor)
        .Field("usePhysicsShape", &PolygonFill::usePhysicsShape);
});

namespace {
// Kept inside a function so that it is constructed on first use, even when another file's static
// initialiser sets the source. It stays empty until set, which EnsureBuilt tests before calling
// it.
PolygonFill::PointSource& Source() {
    static PolygonFill::PointSource s;
    return s;
}

// Shoelace sum: positive for a counter-clockwise outline with y up, negative for a clockwise one.
// The square (0,0), (2,0), (2,2), (0,2) gives cross products 0, 0, 4 and 4, so the area is 4. For
// an empty list j wraps round, but the loop body does not run.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
    return a * 0.5f;
}

}  // namespace

void PolygonFill::SetPointSource(PointSource s) {
    Source() = std::move(s);
}

// Clips one convex corner at a time until three are left, so n corners give n - 2 triangles, wound
// counter-clockwise whatever the input's winding. The indices refer to the input order. Fewer than
// three points give an empty result.
std::vector<std::uint32_t> PolygonFill::Triangulate(const std::vector<Vec2>& in) {
    std::vector<std::uint32_t> out;
    const std::size_t n = in.size();
    if (n < 3) return out;
    // A crossing outline has no inside to fill: refuse it rather than draw a guess.
    auto cross = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        // Two segments cross when each has the other's ends strictly on opposite sides. The strict
        // signs mean that outlines which merely touch themselves pass this test.
        float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
        float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    // Tests each pair of edges once. j starts at i + 2 because edges i and i + 1 share a corner.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (cross(in[i], in[(i + 1) % n], in[j], in[(j + 1) % n])) return out;
        }
    std::vector<std::uint32_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint32_t>(i);
    if (SignedArea(in) < 0) std::reverse(v.begin(), v.end());  // work counter-clockwise
    // Borders count as inside, so a corner lying exactly on the cut line blocks the ear. The test
    // needs a, b, c counter-clockwise, which the reversal above provides.
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 &&
               Vec2::Cross(a - c, p - c) >= 0;
    };
    std::size_t guard = 0;
    // Each pass removes one corner or returns, so n - 3 passes are enough; the guard is a plain
    // upper bound.
    while (v.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::size_t ip = (i + v.size() - 1) % v.size(), in2 = (i + 1) % v.size();
            Vec2 a = in[v[ip]], b = in[v[i]], c = in[v[in2]];
            if (Vec2::Cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
            bool ear = true;
            for (std::size_t k = 0; k < v.size() && ear; ++k) {
                if (k == ip || k == i || k == in2) continue;
                Vec2 p = in[v[k]];
                // A repeated point sits on a corner of the ear and would count as inside it,
                // blocking ears that are in fact free.
                if (p == a || p == b || p == c) continue;
                if (inside(p, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {v[ip], v[i], v[in2]});
            // Ends the scan after the erase, because the neighbour indices were worked out for the
            // old list. The next pass starts again from the first corner.
            v.erase(v.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // Drops the triangles found so far: callers get a whole triangulation or none.
        if (!clipped) return {};  // self-crossing or degenerate outline
    }
    if (v.size() == 3) out.insert(out.end(), {v[0], v[1], v[2]});
    return out;
}

// Walks round each triangle and collects the corners above and below the line, with crossing
// points going to both. For (0,0), (4,0), (0,4) cut at y = 1 the new points are (3,1) and (0,1):
// one triangle above, and a four-cornered piece below that becomes two.
void PolygonFill::SplitAtY(std::vector<Vec2>& pts, std::vector<std::uint32_t>& tris, float cut) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> made;
    auto crossing = [&](std::uint32_t i, std::uint32_t j) {
        const auto key = std::minmax(i, j);
        // The edge's two indices, sorted, are the key, so the neighbouring triangle finds the
        // point already made and no crack or duplicate appears.
        auto [it, fresh] = made.try_emplace({key.first, key.second}, 0);
        if (fresh) {
            // From the lower index, so the triangles on both sides of the edge compute the same point.
            const Vec2 a = pts[key.first], b = pts[key.second];
            // a and b are copies because push_back may move the storage of pts. The divisor is not
            // zero: callers pass ends on strictly opposite sides of the cut.
            pts.push_back(a + (b - a) * ((cut - a.y) / (b.y - a.y)));
            it->second = static_cast<std::uint32_t>(pts.size() - 1);
        }
        return it->second;
    };
    std::vector<std::uint32_t> out;
    std::vector<std::uint32_t> above, below;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        above.clear();
        below.clear();
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t i = tris[t + e], j = tris[t + (e + 1) % 3];
            const float si = pts[i].y - cut, sj = pts[j].y - cut;
            // A corner exactly on the line joins both pieces. A triangle that only touches the
            // line there leaves one or two corners on the other side, too few for the fan below to
            // make a triangle.
            if (si >= 0) above.push_back(i);
            if (si <= 0) below.push_back(i);
            if ((si > 0 && sj < 0) || (si < 0 && sj > 0)) {
                const std::uint32_t k = crossing(i, j);
                above.push_back(k);
                below.push_back(k);
            }
        }
        // Fans each piece from its first corner, which works because a triangle cut by a line
        // leaves convex pieces.
        for (const auto* piece : {&above, &below})
            for (std::size_t k = 1; k + 1 < piece->size(); ++k)
                out.insert(out.end(), {(*piece)[0], (*piece)[k], (*piece)[k + 1]});
    }
    tris = std::move(out);
}

void PolygonFill::Start() {
    EnsureBuilt();
}

// Only clears the flag; the work happens at the next Emit, mesh() or meshTriangles(). outline()
// and triangles() do not build, so until then they return the earlier result.
void PolygonFill::Rebuild() {
    built_ = false;
}

void PolygonFill::EnsureBuilt() {
    if (built_) return;
    // Set before the work, so an outline that cannot be triangulated is reported once and not at
    // each draw.
    built_ = true;
    outline_.clear();
    // Whatever a source wrote before returning false is replaced below by a shape's outline or by
    // `points`.
    bool found = Source() && Source()(gameObject(), outline_);
    if (!found && usePhysicsShape) {
        // The ground's collider is the authority: a chain outline first, else the first polygon-like shape.
        std::vector<Vec2> best;
        for (ShapeComponent* sh : gameObject().GetComponents<ShapeComponent>()) {
            std::vector<Vec2> o = sh->Outline();
            if (o.size() < 3) continue;
            if (dynamic_cast<ChainShapeComponent*>(sh)) {
                best = std::move(o);
                break;
            }
            if (best.empty()) best = std::move(o);
        }
        if (!best.empty()) {
            outline_ = std::move(best);
            found = true;
        }
    }
    if (!found) outline_ = points;
    tris_ = Triangulate(outline_);
    if (outline_.size() >= 3 && tris_.empty())
        Log::Warnf("{}: polygon fill outline cannot be triangulated (it crosses itself?)",
                   gameObject().name());
    BuildMesh();
}

// Needs outline_ and tris_ from EnsureBuilt. The fill's vertices come first and the bands are
// appended after them, so the bands are drawn over the fill within one triangle list.
void PolygonFill::BuildMesh() {
    mesh_.clear();
    meshTris_.clear();
    if (tris_.empty()) return;
    float top = outline_.front().y, bottom = top;
    for (Vec2 p : outline_) top = std::max(top, p.y), bottom = std::min(bottom, p.y);
    const float depth = std::clamp(depthShade, 0.0f, 1.0f);
    // Never more than the outline's height. With top 10, bottom 0 and a reach of 4 the cut lies at
    // y = 6.
    const float reach = depthShadeReach > 0 ? std::min(depthShadeReach, top - bottom) : top - bottom;
    std::vector<Vec2> pts = outline_;
    meshTris_ = tris_;
    // The darkening bends where it is complete: the triangles are cut there so the gradient stops exactly.
    if (depth > 0 && reach < top - bottom) SplitAtY(pts, meshTris_, top - reach);
    for (Vec2 p : pts) {
        // With that cut and a depthShade of 0.5, a point at y = 8 gets 1 - 0.5 * 2 / 4 = 0.75, and
        // points at or below 6 get 0.5. The test on reach avoids dividing by zero for a flat
        // outline.
        const float k = depth > 0 && reach > 0 ? 1 - depth * std::min(1.0f, (top - p.y) / reach) : 1;
        mesh_.push_back({p, k, 1});
    }

    const float shadow = std::clamp(innerShade, 0.0f, 1.0f);
    const bool rim = rimWidth > 0 && rimColor.a > 0;
    const bool shade = shadow > 0 && innerShadeWidth > 0;
    if (!rim && !shade) return;
    const std::size_t n = outline_.size();
    const bool ccw = SignedArea(outline_) > 0;
    // Unit normal of the edge from corner i to the next, pointing into the polygon: to the left of
    // the edge when the outline runs counter-clockwise, else to the right.
    auto inward = [&](std::size_t i) {
        const Vec2 d = (outline_[(i + 1) % n] - outline_[i]).Normalized();
        return ccw ? Vec2{-d.y, d.x} : Vec2{d.y, -d.x};
    };
    // Up-facing edges are a rim: lit by the rim band or carrying the edge strip. The others cast the shadow.
    const float cosMax = std::cos(edgeMaxAngle * kDeg2Rad);
    // Compares the outward normal's y with the cosine, in local space. At 50 degrees the limit is
    // about 0.64, so a 45 degree slope (0.71) faces up.
    auto facesUp = [&](std::size_t i) { return -inward(i).y >= cosMax; };
    const bool upIsLit = rim || !edgeSprite.empty();
    // A band inside edge i, `width` deep, fading from `outer` at the edge to nothing. Its ends lie on the
    // corners' bisectors, so neighbouring bands of one width meet without overlapping.
    auto band = [&](std::size_t i, float width, MeshVertex outer) {
        const std::size_t j = (i + 1) % n;
        auto innerAt = [&](std::size_t v) {
            const Vec2 n0 = inward((v + n - 1) % n), n1 = inward(v);
            Vec2 m = (n0 + n1).Normalized();
            // The normals cancel where the outline folds straight back on itself, so the edge's
            // own normal is used.
            if (m.SqrLength() == 0) m = n1;
            // Dividing by the cosine keeps the inner side `width` away from the edge: at a square
            // corner the offset is 1.41 times the width, along the diagonal. The floor of 0.5
            // limits sharp corners to twice the width, so spikes do not shoot across the polygon.
            return outline_[v] + m * (width / std::max(Vec2::Dot(m, n1), 0.5f));
        };
        MeshVertex inner = outer;
        inner.alpha = 0;
        const auto k = static_cast<std::uint32_t>(mesh_.size());
        outer.p = outline_[i];
        mesh_.push_back(outer);
        outer.p = outline_[j];
        mesh_.push_back(outer);
        inner.p = innerAt(j);
        mesh_.push_back(inner);
        inner.p = innerAt(i);
        mesh_.push_back(inner);
        meshTris_.insert(meshTris_.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    };
    for (std::size_t i = 0; i < n; ++i) {
        // A repeated point makes an edge without length or direction.
        if (outline_[i] == outline_[(i + 1) % n]) continue;
        const bool up = facesUp(i);
        if (up && rim) band(i, rimWidth, {{}, 1, 1, true});
        // Shade 0 makes the fill colour black, so the band darkens by its alpha alone. Edges that
        // face up are left out when they have a rim or a strip.
        if (shade && !(up && upIsLit)) band(i, innerShadeWidth, {{}, 0, shadow, false});
    }
}

void PolygonFill::Emit(DrawList& out) {
    EnsureBuilt();
    if (tris_.empty()) return;
    static thread_local std::vector<Vertex> v;
    Transform& t = transform();
    // The origin and the two axes are transformed once, and W then places each point with two
    // multiplications per coordinate.
    Vec2 o = t.TransformPoint({0, 0});
    Vec2 ex = t.TransformPoint({1, 0}) - o, ey = t.TransformPoint({0, 1}) - o;
    auto W = [&](Vec2 p) { return o + ex * p.x + ey * p.y; };

    // Pictures are looked up on first draw and kept. Each vertex carries its picture's rectangle, so the
    // fills and edge strips of all the ground on a page, and the sprites beside them in the drawing order,
    // share one batch.
    if (!fillMat_ && !fillLooked_) {
        // Marked before the search, so a missing picture is looked for and reported once. The
        // white texture then stands in and fillColor shows plainly.
        fillLooked_ = true;
        if (fillSprite.empty() || !Material::FindTilePicture(fillSprite, fill_)) {
            if (!fillSprite.empty())
                Log::Warnf("{}: fill picture '{}' not found", gameObject().name(), fillSprite);
            fill_ = {nullptr, Texture::White(), {0, 0, 1, 1}, 1};
        }
    }
    if (!edgeLooked_) {
        edgeLooked_ = true;
        if (!edgeSprite.empty() && !Material::FindTilePicture(edgeSprite, edge_)) {
            Log::Warnf("{}: edge picture '{}' not found", gameObject().name(), edgeSprite);
            edge_ = {};
        }
    }
    const float tile = fillTileSize > 0 ? fillTileSize : 1;
    const TileRect fillTile = fillMat_ ? TileRect{} : PackTileRect(fill_.rect);
    v.clear();
    for (const MeshVertex& m : mesh_) {
        const Vec2 w = W(m.p);
        const Color c = m.rim ? Color{rimColor.r, rimColor.g, rimColor.b, rimColor.a * m.alpha}
                              : Color{fillColor.r * m.shade, fillColor.g * m.shade, fillColor.b * m.shade,
                                      fillColor.a * m.alpha};
        // The picture is laid out in local units, so it moves with the object: with a tile size of
        // 2 the point (3,1) gets uv (1.5, 0.5).
        v.push_back({w.x, w.y, m.p.x / tile, m.p.y / tile, PackColor(c), fillTile});
    }
    DrawState st =
        fillMat_ ? BaseState(fillMat_->mainTexture().get(), fillMat_.get()) : BaseState(fill_.page.get());
    out.AddTriangles(st, v.data(), v.size(), meshTris_.data(), meshTris_.size());

    if (!edge_.page || edgeWidth <= 0) return;
    const bool ccw = SignedArea(outline_) > 0;
    const float cosMax = std::cos(edgeMaxAngle * kDeg2Rad);
    std::uint32_t ec = PackColor(edgeColor);
    v.clear();
    std::vector<std::uint32_t> idx;
    const float tileLen = edgeWidth * edge_.aspect;
    const TileRect et = PackTileRect(edge_.rect);
    for (std::size_t i = 0; i < outline_.size(); ++i) {
        Vec2 a = outline_[i], b = outline_[(i + 1) % outline_.size()];
        Vec2 d = (b - a).Normalized();
        if (d.SqrLength() == 0) continue;
        Vec2 outward = ccw ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
        // Only edges facing up (in world space) get the strip: ground tops, not walls or undersides.
        Vec2 wo = (ex * outward.x + ey * outward.y).Normalized();
        if (wo.y < cosMax) continue;
        float len = Vec2::Distance(a, b);
        // Number of repeats along the edge. A width of 0.4 and an aspect of 2 make one repeat 0.8
        // long, so an edge of length 4 ends at u = 5. Each edge starts again at u = 0.
        float u1 = tileLen > 0 ? len / tileLen : 1;
        Vec2 ia = a - outward * edgeWidth, ib = b - outward * edgeWidth;
        auto k = static_cast<std::uint32_t>(v.size());
        Vec2 wa = W(a), wb = W(b), wia = W(ia), wib = W(ib);
        // v runs from 0 at the inner side to just under 1 at the outer edge, so fract() never wraps.
        v.push_back({wia.x, wia.y, 0, 0, ec, et});
        v.push_back({wa.x, wa.y, 0, 0.999f, ec, et});
        v.push_back({wib.x, wib.y, u1, 0, ec, et});
        v.push_back({wb.x, wb.y, u1, 0.999f, ec, et});
        // The four vertices are inner a, outer a, inner b, outer b; the two triangles share the
        // diagonal from outer a to inner b.
        for (std::uint32_t x : {k, k + 1, k + 2, k + 2, k + 1, k + 3}) idx.push_back(x);
    }
    DrawState es = BaseState(edge_.page.get());
    out.AddTriangles(es, v.data(), v.size(), idx.data(), idx.size());
}

}  // namespace engine
