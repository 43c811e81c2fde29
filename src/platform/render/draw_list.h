#pragma once
// What renderables hand to the renderer each frame: triangles in world space with a sorting key, a texture
// and a material. The list is sorted by (sorting layer, order in layer, depth far-to-near) and then grouped
// by material and texture, so items with equal keys batch into one draw call per atlas. Everything here is
// plain CPU work, usable headless (tests, the batching benchmark).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/registry.h"

namespace engine {

// A rectangle of a texture page that the sprite shader repeats: left, bottom, width and height as shares
// of the page in steps of 1/65535 (a sixteenth of a texel on a 4096 page). Zero width: no repeat.
struct TileRect {
    std::uint16_t u = 0, v = 0, w = 0, h = 0;
};
// From {u0, v0, width, height} in texture coordinates (clamped to the page).
TileRect PackTileRect(Vec4 rect);

struct Vertex {
    Vertex() = default;
    Vertex(float x_, float y_, float u_, float v_, std::uint32_t rgba_ = 0xffffffffu, TileRect tile_ = {})
        : x(x_), y(y_), u(u_), v(v_), rgba(rgba_), tile(tile_) {}
    float x = 0, y = 0;                // world units
    float u = 0, v = 0;                // v = 0 at the image's bottom row (GL and mesh convention)
    std::uint32_t rgba = 0xffffffffu;  // r in the low byte (GL_UNSIGNED_BYTE order)
    // Set on repeated pictures (ground fills, edge strips): u and v then count repeats of this rectangle.
    // Carried per vertex rather than by the material, so every repeated picture of a page shares the
    // sprites' batch.
    TileRect tile;
};
std::uint32_t PackColor(Color c);

struct DrawState {
    int layer = 0;                 // sorting layer index (SortingLayers::IndexOf)
    int order = 0;                 // order in layer
    float depth = 0;               // world z: larger z is farther and drawn first among equal keys
    Texture* texture = nullptr;    // null: white
    Material* material = nullptr;  // null: the default sprite material
};

struct Batch {
    DrawState state;
    std::uint32_t firstIndex = 0, indexCount = 0;
};

class DrawList {
  public:
    void Clear();
    // Two triangles 0-1-2, 2-1-3 (vertices: bottom-left, top-left, bottom-right, top-right).
    void AddQuad(const DrawState& s, const Vertex& bl, const Vertex& tl, const Vertex& br, const Vertex& tr);
    // Indexed triangles; indices are relative to `verts`.
    void AddTriangles(const DrawState& s, const Vertex* verts, std::size_t nv, const std::uint32_t* idx,
                      std::size_t ni);
    std::size_t itemCount() const { return items_.size(); }
    // What the camera shows, in world units: items entirely outside it are dropped as they are added, so
    // they cost no sorting, upload or draw. No view (the default) keeps everything.
    void SetView(const Rect& view) {
        view_ = view;
        hasView_ = true;
    }
    void ClearView() { hasView_ = false; }
    const Rect* view() const { return hasView_ ? &view_ : nullptr; }
    // World units per screen pixel of the camera being collected (pixel-wide lines).
    float unitsPerPixel = 10.0f / 640.0f;

    // Sorts and merges; the result stays valid until the next Clear or Add.
    void Build();
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Vertex>& vertices() const { return outVerts_; }
    const std::vector<std::uint32_t>& indices() const { return outIdx_; }

  private:
    bool OutsideView(const Vertex* v, std::size_t n) const;
    // A material that repeats one picture (Material::Tiled) gives its rectangle to the vertices drawn with
    // it.
    void StampTile(const Material* m, std::size_t firstVertex);
    Rect view_;
    bool hasView_ = false;
    struct Item {
        DrawState state;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount, seq;
    };
    std::vector<Item> items_;
    std::vector<Vertex> verts_;
    std::vector<std::uint32_t> idx_;
    std::vector<const Item*> order_;
    std::vector<Batch> batches_;
    std::vector<Vertex> outVerts_;
    std::vector<std::uint32_t> outIdx_;
};

// Base of everything drawn: sorting layer by name and order in layer. Objects are culled per camera by
// their scene object's layer (the camera's culling mask) and drawn only while active and enabled.
class Renderable : public Component {
    GLOMPER_COMPONENT(Renderable)
  public:
    Renderable();
    ~Renderable() override;

    std::string sortingLayerName;  // "" = "Default"
    int sortingOrder = 0;

    void SetSortingLayer(const std::string& name, int order) {
        sortingLayerName = name;
        sortingOrder = order;
    }
    int sortingLayerIndex() const;
    // True when the renderer would draw it (active, enabled, has something to show).
    virtual bool visible() const { return isActiveAndEnabled(); }

    // Adds this frame's triangles. Called once per camera that sees the object's layer.
    virtual void Emit(DrawList& out) = 0;
    // False when nothing it would emit can reach the camera's view (world units), so the renderer skips
    // Emit altogether. Must be cheap and never wrong the other way; the default cannot tell and says true
    // (the draw list still drops triangles outside the view).
    virtual bool MayShow(const Rect& view) const {
        (void)view;
        return true;
    }
    // Sprite count for the performance overlay.
    virtual int spriteCount() const { return 1; }

    DrawState BaseState(Texture* tex, Material* mat = nullptr) const;

    // All live renderables (creation order). A renderable destroyed while the list is being walked
    // leaves a null in its place until the next call.
    static const std::vector<Renderable*>& All();

  private:
    std::size_t registryIndex_ = 0;  // its place in All()
    mutable std::string cachedName_;
    mutable int cachedIndex_ = -1;
};

// A live renderable with its object's layer as a mask bit (0 for a layer outside 0..31), gathered once a
// frame for every camera: a camera that does not draw a layer passes its renderables without touching them.
struct GatheredRenderable {
    Renderable* renderable;
    std::uint32_t layerBit;
};
void GatherRenderables(std::vector<GatheredRenderable>& out);

// Collects what the cameras see into a draw list (no GL): every visible renderable whose object layer is
// in the mask, from `gathered` this frame or else from all. Returns the number of renderables emitted.
int CollectRenderables(DrawList& out, std::uint32_t cullingMask);
int CollectRenderables(DrawList& out, std::uint32_t cullingMask,
                       const std::vector<GatheredRenderable>& gathered);

}  // namespace engine
