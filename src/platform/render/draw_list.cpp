#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sorting.h"
#include "platform/scene/scene_object.h"

namespace engine {

std::uint32_t PackColor(Color c) {
    // Rounded to the nearest byte: within 0..1 (a NaN reads 0), adding a half and cutting rounds.
    auto b = [](float f) {
        f = f > 0 ? (f < 1 ? f : 1.0f) : 0.0f;
        // For example, 0.5 gives 127.5 + 0.5, which is cut to 128.
        return static_cast<std::uint32_t>(f * 255.0f + 0.5f);
    };
    // Red lands in the lowest byte and alpha in the highest.
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

TileRect PackTileRect(Vec4 r) {
    auto q = [](float f) {
        f = f > 0 ? (f < 1 ? f : 1.0f) : 0.0f;
        return static_cast<std::uint16_t>(f * 65535.0f + 0.5f);
    };
    return {q(r.x), q(r.y), q(r.z), q(r.w)};
}

namespace {
// A NaN depth sorts as 0 (and -0 as 0), so that every depth has one place in the order: a NaN compared as
// it is would break the sort's ordering rules, which std::sort may answer with a crash.
float SortDepth(float d) {
    return d == d && d != 0 ? d : 0.0f;
}
}  // namespace

void DrawList::Clear() {
    items_.clear();
    verts_.clear();
    idx_.clear();
    batches_.clear();
    outVerts_.clear();
    outIdx_.clear();
}

bool DrawList::OutsideView(const Vertex* v, std::size_t n) const {
    if (!hasView_) return false;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (std::size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    // NaN corners compare false everywhere and so are kept, as before the view existed.
    return x1 < view_.x || x0 > view_.x + view_.width || y1 < view_.y || y0 > view_.y + view_.height;
}

void DrawList::AddQuad(const DrawState& s, const Vertex& bl, const Vertex& tl, const Vertex& br,
                       const Vertex& tr) {
    if (hasView_) {
        const Vertex corners[4] = {bl, tl, br, tr};
        if (OutsideView(corners, 4)) return;
    }
    auto first = static_cast<std::uint32_t>(verts_.size());
    auto firstIdx = static_cast<std::uint32_t>(idx_.size());
    verts_.push_back(bl);
    verts_.push_back(tl);
    verts_.push_back(br);
    verts_.push_back(tr);
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) idx_.push_back(i);
    items_.push_back({s, first, 4, firstIdx, 6, static_cast<std::uint32_t>(items_.size())});
    items_.back().state.depth = SortDepth(s.depth);
    StampTile(s.material, first);
}

void DrawList::StampTile(const Material* m, std::size_t first) {
    const Vec4* rect = m ? m->tileRect() : nullptr;
    if (!rect) return;
    const TileRect t = PackTileRect(*rect);
    for (std::size_t i = first; i < verts_.size(); ++i) verts_[i].tile = t;
}

void DrawList::AddTriangles(const DrawState& s, const Vertex* v, std::size_t nv, const std::uint32_t* idx,
                            std::size_t ni) {
    if (nv == 0 || ni == 0 || OutsideView(v, nv)) return;
    auto first = static_cast<std::uint32_t>(verts_.size());
    auto firstIdx = static_cast<std::uint32_t>(idx_.size());
    verts_.insert(verts_.end(), v, v + nv);
    for (std::size_t i = 0; i < ni; ++i) idx_.push_back(idx[i] < nv ? idx[i] : 0);
    items_.push_back({s, first, static_cast<std::uint32_t>(nv), firstIdx, static_cast<std::uint32_t>(ni),
                      static_cast<std::uint32_t>(items_.size())});
    items_.back().state.depth = SortDepth(s.depth);
    StampTile(s.material, first);
}

void DrawList::Build() {
    order_.clear();
    order_.reserve(items_.size());
    for (auto& it : items_) order_.push_back(&it);
    auto matId = [](const DrawState& s) { return s.material ? s.material->id() : 0u; };
    std::sort(order_.begin(), order_.end(), [&](const Item* a, const Item* b) {
        const DrawState &x = a->state, &y = b->state;
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.depth != y.depth) return x.depth > y.depth;
        if (matId(x) != matId(y)) return matId(x) < matId(y);
        // By name, not address: the same frame batches the same way on every run.
        if (x.texture != y.texture) {
            if (!x.texture || !y.texture) return !x.texture;
            if (const int c = x.texture->name().compare(y.texture->name()); c != 0) return c < 0;
            return std::less<Texture*>()(x.texture, y.texture);
        }
        return a->seq < b->seq;
    });
    batches_.clear();
    // Every item lands once in the output: size it up front and copy without growth checks.
    outVerts_.resize(verts_.size());
    outIdx_.resize(idx_.size());
    Vertex* outV = outVerts_.data();
    std::uint32_t* outI = outIdx_.data();
    std::uint32_t base = 0, firstOut = 0;
    for (const Item* it : order_) {
        std::copy_n(verts_.data() + it->firstVertex, it->vertexCount, outV + base);
        const std::uint32_t* in = idx_.data() + it->firstIndex;
        for (std::uint32_t i = 0; i < it->indexCount; ++i) outI[firstOut + i] = base + in[i];
        base += it->vertexCount;
        bool merge = !batches_.empty() && batches_.back().state.texture == it->state.texture &&
                     batches_.back().state.material == it->state.material;
        if (merge) {
            batches_.back().indexCount += it->indexCount;
        } else {
            batches_.push_back({it->state, firstOut, it->indexCount});
        }
        firstOut += it->indexCount;
    }
}

namespace {
// Live renderables in creation order. A renderable going away only clears its slot (its index is kept in
// it), so a teardown of thousands costs one step each; the holes close, order kept, the next time the
// list is read.
struct RenderableRegistry {
    std::vector<Renderable*> slots;
    std::size_t holes = 0;
};
RenderableRegistry& Registry() {
    static RenderableRegistry r;
    return r;
}
}  // namespace

GLOMPER_REGISTER_COMPONENT(Renderable, [](auto& t) {
    t.Field("sortingLayerName", &Renderable::sortingLayerName)
        .Field("sortingOrder", &Renderable::sortingOrder);
});

Renderable::Renderable() {
    RenderableRegistry& r = Registry();
    registryIndex_ = r.slots.size();
    r.slots.push_back(this);
}
Renderable::~Renderable() {
    RenderableRegistry& r = Registry();
    r.slots[registryIndex_] = nullptr;
    ++r.holes;
}
const std::vector<Renderable*>& Renderable::All() {
    RenderableRegistry& r = Registry();
    if (r.holes > 0) {
        std::size_t kept = 0;
        for (Renderable* x : r.slots)
            if (x) {
                x->registryIndex_ = kept;
                r.slots[kept++] = x;
            }
        r.slots.resize(kept);
        r.holes = 0;
    }
    return r.slots;
}

int Renderable::sortingLayerIndex() const {
    // The name is looked up again only when it has changed or the cached index is negative.
    if (cachedIndex_ < 0 || cachedName_ != sortingLayerName) {
        cachedName_ = sortingLayerName;
        cachedIndex_ = SortingLayers::IndexOf(sortingLayerName);
    }
    return cachedIndex_;
}

DrawState Renderable::BaseState(Texture* tex, Material* mat) const {
    DrawState s;
    s.layer = sortingLayerIndex();
    s.order = sortingOrder;
    s.depth = transform().position().z;
    s.texture = tex;
    s.material = mat;
    return s;
}

void GatherRenderables(std::vector<GatheredRenderable>& out) {
    out.clear();
    for (Renderable* r : Renderable::All()) {
        if (!r || !r->IsAlive()) continue;
        const int layer = r->gameObject().layer();
        out.push_back({r, layer >= 0 && layer < 32 ? 1u << layer : 0u});
    }
}

int CollectRenderables(DrawList& out, std::uint32_t mask, const std::vector<GatheredRenderable>& gathered) {
    int n = 0;
    // Cheapest test first: most renderables a camera skips are on layers it does not draw or far from its
    // view, and those tests touch less memory than visible()'s look at the object, sprite and page.
    const Rect* view = out.view();
    for (const GatheredRenderable& g : gathered) {
        if (!(g.layerBit & mask)) continue;
        Renderable* r = g.renderable;
        if ((view && !r->MayShow(*view)) || !r->visible()) continue;
        r->Emit(out);
        n += r->spriteCount();
    }
    return n;
}

int CollectRenderables(DrawList& out, std::uint32_t mask) {
    static std::vector<GatheredRenderable> gathered;  // the renderer's thread only; kept for its capacity
    GatherRenderables(gathered);
    return CollectRenderables(out, mask, gathered);
}

}  // namespace engine
