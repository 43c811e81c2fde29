#pragma once
// Sprites from collections: plain, sliced (nine-patch with borders as fractions of the sprite) and clipped
// (only a sub-rectangle shown). In scene files `collection` and `sprite` name what to show (loaded from the
// resource store at start); game code binds them with SetSprite instead.
#include <string>

#include "platform/render/draw_list.h"
#include "platform/toolkit/collection.h"

namespace engine {

enum class SpriteAnchor {
    LowerLeft,
    LowerCenter,
    LowerRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    UpperLeft,
    UpperCenter,
    UpperRight
};
template <>
struct EnumNames<SpriteAnchor> {
    static const std::vector<std::pair<const char*, int>>& Get();
};
// Fraction of a box (from its bottom-left) that an anchor sits at.
Vec2 AnchorFraction(SpriteAnchor a);

class BaseSprite : public Renderable {
    GLOMPER_COMPONENT(BaseSprite)
  public:
    std::string collectionName;  // scene data: loaded at Awake when no collection was bound
    std::string spriteName;
    Color color = Color::White();
    Vec3 scale{1, 1, 1};  // sprite scale, on top of the transform
    bool flipX = false, flipY = false;

    void Awake() override;

    // Binds a collection and a sprite (by name or id); an unknown name keeps the collection and shows
    // nothing. Returns false when the sprite was not found.
    bool SetSprite(const SpriteCollectionPtr& collection, const std::string& sprite);
    bool SetSprite(const SpriteCollectionPtr& collection, int spriteId);
    bool SetSprite(const std::string& sprite);  // in the current collection
    bool SetSprite(int spriteId);
    const SpriteCollectionPtr& collection() const { return collection_; }
    int spriteId() const { return spriteId_; }
    const SpriteDefinition* CurrentSprite() const;
    // Re-fetches texture pointers after a reload (kept for callers that expect it; nothing is cached).
    void ForceBuild() {}

    void SetColor(Color c) { color = c; }
    void SetScale(Vec3 s) { scale = s; }

    // Local bounds at the current scale (before the transform): min corner and size.
    virtual Rect LocalBounds() const;
    // World-space axis-aligned bounds.
    Rect WorldBounds() const;
    bool visible() const override;
    // From the world position and the picture's reach at the transform's scale: no sin or cos.
    bool MayShow(const Rect& view) const override;

  protected:
    // Transforms a local point (sprite units, scaled) to world space.
    Vec2 ToWorld(Vec2 local) const;
    Vertex MakeVertex(Vec2 local, float u, float v, std::uint32_t rgba) const;
    SpriteCollectionPtr collection_;
    int spriteId_ = -1;
};

class Sprite : public BaseSprite {
    GLOMPER_COMPONENT(Sprite)
  public:
    void Emit(DrawList& out) override;
};

class SlicedSprite : public BaseSprite {
    GLOMPER_COMPONENT(SlicedSprite)
  public:
    Vec2 dimensions{64, 64};  // total size in texels of the sprite
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;  // fractions of the sprite
    SpriteAnchor anchor = SpriteAnchor::MiddleCenter;
    bool borderOnly = false;

    // Borders given in texels (left, right, top, bottom), turned into fractions of the current sprite's
    // texel size; false (and nothing changed) when no sprite is bound.
    bool SetBorderTexels(Vec4 ltrb);
    static Vec4 BorderFractions(Vec2 spriteTexels, Vec4 ltrbTexels);

    Rect LocalBounds() const override;
    void Emit(DrawList& out) override;
    int spriteCount() const override { return borderOnly ? 8 : 9; }
};

class ClippedSprite : public BaseSprite {
    GLOMPER_COMPONENT(ClippedSprite)
  public:
    Vec2 clipBottomLeft{0, 0};  // fractions of the sprite
    Vec2 clipTopRight{1, 1};

    Rect clipRect() const {
        return {clipBottomLeft.x, clipBottomLeft.y, clipTopRight.x - clipBottomLeft.x,
                clipTopRight.y - clipBottomLeft.y};
    }
    void SetClipRect(Rect r);
    // The clip in texels of the sprite (x, y from its bottom-left); false when no sprite is bound.
    bool SetClipTexels(Rect texels);
    static Rect ClipFractions(Vec2 spriteTexels, Rect texels);

    void Emit(DrawList& out) override;
};

}  // namespace engine
