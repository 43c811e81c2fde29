/*
 * Draws the Box2D world as coloured triangles in a DrawList. SetEnabled hands Collect to the
 * renderer as its world overlay. Collect walks the bodies, joints and touching contacts, then
 * calls the extras in name order. A ListDraw built for that one call turns shapes, lines and
 * points into quads and triangles; fixtures reach it through DrawFixture, joints through their own
 * Draw. What lasts between calls is the enabled flag and the table of extras.
 */
#include "platform/physics/physics_view.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/physics/physics_world.h"
#include "platform/render/polygon_fill.h"
#include "platform/render/renderer.h"
#include "platform/render/sorting.h"

namespace engine {
namespace {
// The table is built on first use, so SetExtra also works from another file's static initialiser.
// The map sorts by name, which fixes the drawing order.
std::map<std::string, PhysicsView::Extra>& Extras() {
    static std::map<std::string, PhysicsView::Extra> e;
    return e;
}

Color ToColor(const b2Color& c) {
    return {c.r, c.g, c.b, c.a};
}
b2Color ToB2(Color c, float a) {
    return b2Color(c.r, c.g, c.b, a);
}

// b2Draw into a draw list: fills as triangle fans, lines as quads a couple of pixels wide.
class ListDraw : public b2Draw {
  public:
    explicit ListDraw(DrawList& out) : out_(out) {
        SetFlags(e_shapeBit | e_jointBit);
        state_.layer = SortingLayers::IndexOf("Overlay");
        state_.order = 1 << 20;
    }

    void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
        // The modulo closes the outline: with n = 4 the last edge runs from v[3] back to v[0].
        for (int32 i = 0; i < n; ++i) DrawSegment(v[i], v[(i + 1) % n], c);
    }
    void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
        // Fill before edges, so the outline is added on top of it.
        Fill(v, n, c);
        DrawPolygon(v, n, b2Color(c.r, c.g, c.b, 1));
    }
    void DrawCircle(const b2Vec2& centre, float r, const b2Color& c) override {
        std::vector<b2Vec2> pts = Ring(centre, r);
        DrawPolygon(pts.data(), static_cast<int32>(pts.size()), c);
    }
    void DrawSolidCircle(const b2Vec2& centre, float r, const b2Vec2& axis, const b2Color& c) override {
        std::vector<b2Vec2> pts = Ring(centre, r);
        DrawSolidPolygon(pts.data(), static_cast<int32>(pts.size()), c);
        // The spoke along the axis makes a circle's rotation visible.
        DrawSegment(centre, centre + r * axis, b2Color(c.r, c.g, c.b, 1));
    }
    void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override {
        b2Vec2 d = b - a;
        float len = d.Length();
        // A zero-length segment has no direction, and the division by len below would fail.
        if (len <= 0) return;
        const float half = 1.5f * out_.unitsPerPixel;  // three pixels wide
        // The normal of a-b, scaled to half the line width. With unitsPerPixel 0.01, a segment
        // from (0,0) to (2,0) gives half = 0.015 and n = (0, 0.015), so the quad is 0.03 units
        // high, which is three pixels.
        b2Vec2 n(-d.y / len * half, d.x / len * half);
        std::uint32_t rgba = PackColor(ToColor(c));
        out_.AddQuad(state_, V(a - n, rgba), V(a + n, rgba), V(b - n, rgba), V(b + n, rgba));
    }
    void DrawTransform(const b2Transform& xf) override {
        const float k = 0.4f;
        DrawSegment(xf.p, xf.p + k * xf.q.GetXAxis(), b2Color(1, 0, 0));
        DrawSegment(xf.p, xf.p + k * xf.q.GetYAxis(), b2Color(0, 1, 0));
    }
    void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override {
        // The size is the full width in pixels: size 6 at 0.01 units per pixel gives h = 0.03, a
        // square 0.06 units wide.
        const float h = size * 0.5f * out_.unitsPerPixel;
        std::uint32_t rgba = PackColor(ToColor(c));
        out_.AddQuad(state_, V({p.x - h, p.y - h}, rgba), V({p.x - h, p.y + h}, rgba),
                     V({p.x + h, p.y - h}, rgba), V({p.x + h, p.y + h}, rgba));
    }

    // A closed outline of any shape (a ground loop), filled by ear clipping, and its edges.
    void DrawSolidOutline(const std::vector<b2Vec2>& v, const b2Color& c) {
        outline_.clear();
        for (const b2Vec2& p : v) outline_.push_back({p.x, p.y});
        std::vector<std::uint32_t> tris = PolygonFill::Triangulate(outline_);
        // When no triangles come back, only the edges are drawn. The indices refer to positions in
        // outline_, so verts_ must hold the points in the same order.
        if (!tris.empty()) {
            verts_.clear();
            std::uint32_t rgba = PackColor({c.r, c.g, c.b, PhysicsView::kFillAlpha});
            for (const b2Vec2& p : v) verts_.push_back(V(p, rgba));
            out_.AddTriangles(state_, verts_.data(), verts_.size(), tris.data(), tris.size());
        }
        DrawPolygon(v.data(), static_cast<int32>(v.size()), b2Color(c.r, c.g, c.b, 1));
    }

  private:
    static Vertex V(b2Vec2 p, std::uint32_t rgba) { return Vertex{p.x, p.y, 0, 0, rgba}; }
    // Points run counter-clockwise without repeating the first, as DrawPolygon closes the ring. At
    // 1/64 unit per pixel a radius of 1 gives 32 sides; a radius of 0.25 would give 8 and is
    // raised to 12, and a radius of 2 would give 64 and is cut to 48.
    std::vector<b2Vec2> Ring(const b2Vec2& centre, float r) const {
        // Enough sides that a ball looks round at its size on screen.
        const int sides = std::clamp(static_cast<int>(r / out_.unitsPerPixel / 2), 12, 48);
        std::vector<b2Vec2> pts(static_cast<std::size_t>(sides));
        for (int i = 0; i < sides; ++i) {
            float a = 2 * b2_pi * static_cast<float>(i) / static_cast<float>(sides);
            pts[static_cast<std::size_t>(i)] = centre + b2Vec2(r * std::cos(a), r * std::sin(a));
        }
        return pts;
    }
    // Fans out from vertex 0, so the points must form a convex shape; DrawSolidOutline handles the
    // others.
    void Fill(const b2Vec2* v, int32 n, const b2Color& c) {
        if (n < 3) return;
        verts_.clear();
        idx_.clear();
        std::uint32_t rgba = PackColor({c.r, c.g, c.b, PhysicsView::kFillAlpha});
        for (int32 i = 0; i < n; ++i) verts_.push_back(V(v[i], rgba));
        // With n = 5 this yields (0,1,2), (0,2,3) and (0,3,4).
        for (int32 i = 1; i + 1 < n; ++i)
            idx_.insert(idx_.end(), {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
        out_.AddTriangles(state_, verts_.data(), verts_.size(), idx_.data(), idx_.size());
    }

    DrawList& out_;
    DrawState state_;
    // Scratch buffers shared by the fill methods; each use must clear them first.
    std::vector<Vertex> verts_;
    std::vector<std::uint32_t> idx_;
    std::vector<Vec2> outline_;
};

// Shapes are stored in body space, so each point goes through xf before it is drawn.
void DrawFixture(ListDraw& d, const b2Fixture& f, const b2Transform& xf, const b2Color& c) {
    switch (f.GetType()) {
        case b2Shape::e_circle: {
            auto* s = static_cast<const b2CircleShape*>(f.GetShape());
            d.DrawSolidCircle(b2Mul(xf, s->m_p), s->m_radius, xf.q.GetXAxis(), c);
            break;
        }
        case b2Shape::e_polygon: {
            auto* s = static_cast<const b2PolygonShape*>(f.GetShape());
            // Box2D never lets a polygon exceed this count, so the fixed array is enough.
            b2Vec2 v[b2_maxPolygonVertices];
            for (int32 i = 0; i < s->m_count; ++i) v[i] = b2Mul(xf, s->m_vertices[i]);
            d.DrawSolidPolygon(v, s->m_count, c);
            break;
        }
        case b2Shape::e_edge: {
            auto* s = static_cast<const b2EdgeShape*>(f.GetShape());
            d.DrawSegment(b2Mul(xf, s->m_vertex1), b2Mul(xf, s->m_vertex2), c);
            break;
        }
        case b2Shape::e_chain: {
            auto* s = static_cast<const b2ChainShape*>(f.GetShape());
            // A loop repeats its first point at the end; drawn filled so solid ground reads as solid.
            const bool loop = s->m_count > 3 && s->m_vertices[0] == s->m_vertices[s->m_count - 1];
            if (loop) {
                std::vector<b2Vec2> v;
                // Leaves out the repeated last point: a square loop stores five points and passes
                // on four.
                for (int32 i = 0; i + 1 < s->m_count; ++i) v.push_back(b2Mul(xf, s->m_vertices[i]));
                d.DrawSolidOutline(v, c);
                break;
            }
            // An open chain has one segment fewer than it has points and no inside to fill.
            for (int32 i = 0; i + 1 < s->m_count; ++i)
                d.DrawSegment(b2Mul(xf, s->m_vertices[i]), b2Mul(xf, s->m_vertices[i + 1]), c);
            break;
        }
        default:
            break;
    }
}
}  // namespace

Color PhysicsView::FixtureColor(const b2Fixture& f) {
    if (f.IsSensor()) return kSensor;
    switch (f.GetBody()->GetType()) {
        case b2_staticBody:
            return kStatic;
        case b2_kinematicBody:
            return kKinematic;
        default:
            return kDynamic;
    }
}

void PhysicsView::SetEnabled(bool on) {
    enabled_ = on;
    // The explicit std::function gives both branches of the conditional a common type. Collect
    // does not look at enabled_, so it can also be called directly while the view is off.
    Renderer::SetWorldOverlay(on ? std::function<void(DrawList&)>(&PhysicsView::Collect) : nullptr);
}

void PhysicsView::SetExtra(const char* name, Extra fn) {
    // An empty function under a name switches that extra off, as Collect skips it.
    Extras()[name] = std::move(fn);
}

void PhysicsView::Collect(DrawList& out) {
    ListDraw draw(out);
    if (PhysicsWorld* pw = PhysicsWorld::Current()) {
        b2World* w = pw->world();
        for (b2Body* b = w->GetBodyList(); b; b = b->GetNext()) {
            const b2Transform& xf = b->GetTransform();
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                Color c = FixtureColor(*f);
                // Bodies that take no part (disabled) show dimmed.
                DrawFixture(draw, *f, xf, ToB2(c, b->IsEnabled() ? 1.0f : 0.35f));
            }
        }
        for (b2Joint* j = w->GetJointList(); j; j = j->GetNext()) {
            j->Draw(&draw);
            draw.DrawPoint(j->GetAnchorA(), 6, ToB2(kJoint, 1));
            draw.DrawPoint(j->GetAnchorB(), 6, ToB2(kJoint, 1));
        }
        for (b2Contact* c = w->GetContactList(); c; c = c->GetNext()) {
            // Box2D's list also holds pairs whose bounding boxes overlap but whose shapes do not
            // meet.
            if (!c->IsTouching()) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Only the first pointCount world points are filled in. A sensor contact has none, so
            // it shows no marks even while touching.
            for (int32 i = 0; i < c->GetManifold()->pointCount; ++i) {
                draw.DrawPoint(wm.points[i], 7, ToB2(kContact, 1));
                draw.DrawSegment(wm.points[i], wm.points[i] + 0.3f * wm.normal, ToB2(kContact, 1));
            }
        }
    }
    // Outside the world check, so extras are drawn even when there is no physics world.
    for (auto& [name, fn] : Extras())
        if (fn) fn(draw);
}

namespace {
// The variable exists for its initialiser, which registers the flag and the startup step before
// main runs.
const bool registered [[maybe_unused]] = [] {
    AppHooks::AddFlag("--physics-view", false, "start with the physics view on (F4 toggles it)");
    AppHooks::AddStartup(40, [](const AppOptions& opt) {
        if (!opt.Value("--physics-view").empty()) PhysicsView::SetEnabled(true);
        return true;
    });
    return true;
}();
}  // namespace

}  // namespace engine
