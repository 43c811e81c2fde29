/*
 * Turns a named or numbered sprite of a collection into textured quads in world space. SetSprite,
 * or Awake from scene data, settles the collection and the id; CurrentSprite then yields the
 * definition that bounds, visibility and drawing start from. Each Emit works out local corners and
 * texture coordinates, maps the corners through the transform once per sprite, and adds quads to
 * the draw list. The plain sprite adds one quad, the sliced one up to nine, and the clipped one a
 * part of the sprite.
 */
#include "platform/toolkit/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/resources.h"

namespace engine {

// The numbers follow a grid, row * 3 + column from the lower left, and AnchorFraction computes
// with them. Renumbering would move the anchors.
const std::vector<std::pair<const char*, int>>& EnumNames<SpriteAnchor>::Get() {
    static const std::vector<std::pair<const char*, int>> n = {
        {"LowerLeft", 0},   {"LowerCenter", 1}, {"LowerRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"UpperLeft", 6},   {"UpperCenter", 7}, {"UpperRight", 8}};
    return n;
}

Vec2 AnchorFraction(SpriteAnchor a) {
    // MiddleRight is 5: 5 % 3 = 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// The fields carry names only. "collection" and "sprite" fill `collectionName` and `spriteName`,
// which Awake resolves to a collection and an id.
GLOMPER_REGISTER_COMPONENT(BaseSprite, [](auto& t) {
    t.template Base<Renderable>()
        .Field("collection", &BaseSprite::collectionName)
        .Field("sprite", &BaseSprite::spriteName)
        .Field("color", &BaseSprite::color)
        .Field("scale", &BaseSprite::scale)
        .Field("flipX", &BaseSprite::flipX)
        .Field("flipY", &BaseSprite::flipY);
});
GLOMPER_REGISTER_COMPONENT(Sprite, [](auto& t) { t.template Base<BaseSprite>(); });
GLOMPER_REGISTER_COMPONENT(SlicedSprite, [](auto& t) {
    t.template Base<BaseSprite>()
        .Field("dimensions", &SlicedSprite::dimensions)
        .Field("borderLeft", &SlicedSprite::borderLeft)
        .Field("borderRight", &SlicedSprite::borderRight)
        .Field("borderTop", &SlicedSprite::borderTop)
        .Field("borderBottom", &SlicedSprite::borderBottom)
        .Field("anchor", &SlicedSprite::anchor)
        .Field("borderOnly", &SlicedSprite::borderOnly);
});
GLOMPER_REGISTER_COMPONENT(ClippedSprite, [](auto& t) {
    t.template Base<BaseSprite>()
        .Field("clipBottomLeft", &ClippedSprite::clipBottomLeft)
        .Field("clipTopRight", &ClippedSprite::clipTopRight);
});

// ---- BaseSprite ----------------------------------------------------------------------------------------

void BaseSprite::Awake() {
    // A collection set from code before Awake takes precedence over the one named in scene data.
    if (!collection_ && !collectionName.empty()) {
        auto c = ResourceStore::LoadCollection("Collection/" + collectionName);
        if (c) SetSprite(c, spriteName);
    }
}

// An unknown name is still stored in `spriteName`, with the id at -1 and nothing drawn. The
// overload taking an id clears the name instead.
bool BaseSprite::SetSprite(const SpriteCollectionPtr& c, const std::string& sprite) {
    collection_ = c;
    if (c) collectionName = c->name;
    spriteName = sprite;
    spriteId_ = c ? c->GetSpriteIdByName(sprite) : -1;
    if (c && spriteId_ < 0) Log::Warnf("collection {} has no sprite '{}'", c->name, sprite);
    return spriteId_ >= 0;
}

bool BaseSprite::SetSprite(const SpriteCollectionPtr& c, int id) {
    // An animation shows the same frame for several updates: nothing to change then.
    if (c && c == collection_ && id == spriteId_ && id >= 0)
        if (const SpriteDefinition* d = c->Get(id); d && spriteName == d->name && collectionName == c->name)
            return true;
    // With a null collection the old `collectionName` remains, while the id and the sprite name
    // are reset.
    collection_ = c;
    if (c) collectionName = c->name;
    const SpriteDefinition* d = c ? c->Get(id) : nullptr;
    spriteId_ = d ? id : -1;
    spriteName = d ? d->name : std::string();
    return d != nullptr;
}

bool BaseSprite::SetSprite(const std::string& sprite) {
    return SetSprite(collection_, sprite);
}
bool BaseSprite::SetSprite(int id) {
    return SetSprite(collection_, id);
}

// A non-null result implies that `collection_` is set, which is why callers use that pointer
// unchecked after testing only the definition.
const SpriteDefinition* BaseSprite::CurrentSprite() const {
    return collection_ ? collection_->Get(spriteId_) : nullptr;
}

bool BaseSprite::visible() const {
    if (!isActiveAndEnabled()) return false;
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return false;
    // The page can be unloaded while the sprite still refers to it; the sprite then counts as
    // invisible.
    Texture* t = collection_->PageTexture(d->page);
    return t && t->loaded();
}

// A negative scale gives a negative width or height: minimum -0.5 and size 1 at scale -2 give x =
// 1 and width -2. Code using this rectangle must allow for that.
Rect BaseSprite::LocalBounds() const {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return {};
    Vec2 mn = d->boundsMin();
    return {mn.x * scale.x, mn.y * scale.y, d->size.x * scale.x, d->size.y * scale.y};
}

Rect BaseSprite::WorldBounds() const {
    Rect l = LocalBounds();
    Vec2 c[4] = {ToWorld({l.x, l.y}), ToWorld({l.x + l.width, l.y}), ToWorld({l.x, l.y + l.height}),
                 ToWorld({l.x + l.width, l.y + l.height})};
    // Taking the extremes of all four corners gives an upright box with non-negative size even
    // when the transform rotates or mirrors the sprite.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 BaseSprite::ToWorld(Vec2 local) const {
    return transform().TransformPoint(local);
}

Vertex BaseSprite::MakeVertex(Vec2 local, float u, float v, std::uint32_t rgba) const {
    Vec2 w = ToWorld(local);
    return {w.x, w.y, u, v, rgba};
}

namespace {
// The affine map of a transform, taken once per sprite.
struct Frame {
    Transform::Axes axes;
    explicit Frame(const Transform& t) : axes(t.WorldAxes()) {}
    Vertex V(Vec2 p, float u, float v, std::uint32_t c) const {
        Vec2 w = axes(p);
        return {w.x, w.y, u, v, c};
    }
};

// Swaps texture coordinates only, so the quad stays in place and the picture is mirrored inside
// it.
void Flip(const BaseSprite& s, float& u0, float& u1, float& v0, float& v1) {
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(v0, v1);
}
}  // namespace

// A cheap test that may keep an unseen sprite. It draws a circle around the transform's position,
// wide enough for the farthest local corner under any rotation. Local bounds from (-1, -2) to (2,
// 2) give ax = 2, ay = 2 and a reach of about 2.83.
bool BaseSprite::MayShow(const Rect& view) const {
    const Rect b = LocalBounds();
    const float ax = std::max(std::fabs(b.x), std::fabs(b.x + b.width));
    const float ay = std::max(std::fabs(b.y), std::fabs(b.y + b.height));
    float reach = std::sqrt(ax * ax + ay * ay);
    // Using the larger axis scale at each level up to the root gives an upper bound whatever
    // rotations lie between. Scales 2 and 3 multiply the reach by 6.
    for (const Transform* t = &transform(); t; t = t->parent())
        reach *= std::max(std::fabs(t->localScale().x), std::fabs(t->localScale().y));
    // The slack keeps rounding from dropping a sprite that just touches the view's edge.
    reach = reach * 1.001f + 1e-3f;
    const Vec3 p = transform().position();
    // A NaN position or size compares false everywhere and is kept.
    return !(p.x + reach < view.x || p.x - reach > view.x + view.width || p.y + reach < view.y ||
             p.y - reach > view.y + view.height);
}

// ---- Sprite --------------------------------------------------------------------------------------------

void Sprite::Emit(DrawList& out) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    Frame f(transform());
    Rect b = LocalBounds();
    float u0 = d->u0, u1 = d->u1, v0 = d->v0, v1 = d->v1;
    Flip(*this, u0, u1, v0, v1);
    std::uint32_t c = PackColor(color);
    out.AddQuad(BaseState(collection_->PageTexture(d->page)), f.V({b.x, b.y}, u0, v0, c),
                f.V({b.x, b.y + b.height}, u0, v1, c), f.V({b.x + b.width, b.y}, u1, v0, c),
                f.V({b.x + b.width, b.y + b.height}, u1, v1, c));
}

// ---- SlicedSprite --------------------------------------------------------------------------------------

Vec4 SlicedSprite::BorderFractions(Vec2 texels, Vec4 b) {
    // The order is left, right, top, bottom: the first two are divided by the width, the others by
    // the height. A left border of 8 texels on a sprite 64 wide is 0.125. A size of zero or less
    // counts as 1 to avoid dividing by zero.
    float w = texels.x > 0 ? texels.x : 1, h = texels.y > 0 ? texels.y : 1;
    return {b.x / w, b.y / w, b.z / h, b.w / h};
}

bool SlicedSprite::SetBorderTexels(Vec4 ltrb) {
    // Without a current sprite there is no size to divide by, so the borders stay as they were and
    // the call returns false.
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return false;
    // The sprite's size in texels: its bounds divided by the texel size.
    Vec2 texels = collection_->texelSize > 0 ? d->size / collection_->texelSize : d->texelDimensions();
    Vec4 f = BorderFractions(texels, ltrb);
    borderLeft = f.x, borderRight = f.y, borderTop = f.z, borderBottom = f.w;
    return true;
}

Rect SlicedSprite::LocalBounds() const {
    // `dimensions` is in texels, so the box depends on the texel size and not on the sprite's own
    // size. With 128 texels of 1/64 unit at scale 1 it is 2 units wide, and a centred anchor puts
    // x at -1.
    float texel = collection_ ? collection_->texelSize : 1.0f / 64.0f;
    Vec2 size{dimensions.x * texel * scale.x, dimensions.y * texel * scale.y};
    Vec2 a = AnchorFraction(anchor);
    return {-a.x * size.x, -a.y * size.y, size.x, size.y};
}

void SlicedSprite::Emit(DrawList& out) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    Rect b = LocalBounds();
    if (b.width == 0 || b.height == 0) return;
    float texel = collection_->texelSize;
    float sw = d->size.x / texel, sh = d->size.y / texel;  // sprite size in texels
    float sx = b.width >= 0 ? 1.0f : -1.0f, sy = b.height >= 0 ? 1.0f : -1.0f;
    float W = std::abs(b.width), H = std::abs(b.height);
    // Border widths in local units; when the box is smaller than both borders they shrink together.
    float l = borderLeft * sw * texel * std::abs(scale.x), r = borderRight * sw * texel * std::abs(scale.x);
    float bt = borderBottom * sh * texel * std::abs(scale.y), tp = borderTop * sh * texel * std::abs(scale.y);
    // Borders of 0.9 and 0.6 in a box 1 wide are scaled by 1 / 1.5 to about 0.6 and 0.4, which
    // leaves no room for the middle column.
    if (l + r > W && l + r > 0) {
        float k = W / (l + r);
        l *= k, r *= k;
    }
    if (bt + tp > H && bt + tp > 0) {
        float k = H / (bt + tp);
        bt *= k, tp *= k;
    }
    float xs[4] = {0, l, W - r, W}, ys[4] = {0, bt, H - tp, H};
    float du = d->u1 - d->u0, dv = d->v1 - d->v0;
    // The texture is cut at the original fractions even when the borders were shrunk, so a tight
    // box squeezes the border artwork and does not crop it.
    float us[4] = {d->u0, d->u0 + borderLeft * du, d->u1 - borderRight * du, d->u1};
    float vs[4] = {d->v0, d->v0 + borderBottom * dv, d->v1 - borderTop * dv, d->v1};
    Frame f(transform());
    std::uint32_t c = PackColor(color);
    DrawState st = BaseState(collection_->PageTexture(d->page));
    float ox = sx > 0 ? b.x : b.x + b.width, oy = sy > 0 ? b.y : b.y + b.height;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (borderOnly && i == 1 && j == 1) continue;
            // Skips cells without area, such as the middle column of a tight box or the edge cells
            // of a border set to 0.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            auto P = [&](int ii, int jj) { return Vec2{ox + sx * xs[ii], oy + sy * ys[jj]}; };
            out.AddQuad(st, f.V(P(i, j), us[i], vs[j], c), f.V(P(i, j + 1), us[i], vs[j + 1], c),
                        f.V(P(i + 1, j), us[i + 1], vs[j], c), f.V(P(i + 1, j + 1), us[i + 1], vs[j + 1], c));
        }
}

// ---- ClippedSprite -------------------------------------------------------------------------------------

void ClippedSprite::SetClipRect(Rect r) {
    clipBottomLeft = {r.x, r.y};
    clipTopRight = {r.x + r.width, r.y + r.height};
}

Rect ClippedSprite::ClipFractions(Vec2 texels, Rect t) {
    // On a sprite of 64 by 32 texels, the rectangle (16, 8, 32, 16) becomes (0.25, 0.25, 0.5,
    // 0.5).
    float w = texels.x > 0 ? texels.x : 1, h = texels.y > 0 ? texels.y : 1;
    return {t.x / w, t.y / h, t.width / w, t.height / h};
}

bool ClippedSprite::SetClipTexels(Rect texels) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return false;
    // Prefers the size implied by the bounds and texel size, and falls back to the definition's
    // texel dimensions when the collection has no positive texel size.
    Vec2 size = collection_->texelSize > 0 ? d->size / collection_->texelSize : d->texelDimensions();
    SetClipRect(ClipFractions(size, texels));
    return true;
}

void ClippedSprite::Emit(DrawList& out) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    float x0 = std::clamp(clipBottomLeft.x, 0.0f, 1.0f), y0 = std::clamp(clipBottomLeft.y, 0.0f, 1.0f);
    float x1 = std::clamp(clipTopRight.x, 0.0f, 1.0f), y1 = std::clamp(clipTopRight.y, 0.0f, 1.0f);
    // An empty or inverted clip draws nothing; letting it through would give a quad without area
    // or turned inside out.
    if (x1 <= x0 || y1 <= y0) return;
    Rect b = LocalBounds();
    float du = d->u1 - d->u0, dv = d->v1 - d->v0;
    // The same fractions cut the texture here and the local box below, so the visible part keeps
    // its place and proportions. Clipping x to 0.25 and 0.75 shows the middle half unstretched.
    float u0 = d->u0 + x0 * du, u1 = d->u0 + x1 * du, v0 = d->v0 + y0 * dv, v1 = d->v0 + y1 * dv;
    // Flipping after the cut mirrors the kept texels within the clipped area; the area itself does
    // not move to the other side.
    Flip(*this, u0, u1, v0, v1);
    Frame f(transform());
    std::uint32_t c = PackColor(color);
    float lx0 = b.x + x0 * b.width, lx1 = b.x + x1 * b.width, ly0 = b.y + y0 * b.height,
          ly1 = b.y + y1 * b.height;
    out.AddQuad(BaseState(collection_->PageTexture(d->page)), f.V({lx0, ly0}, u0, v0, c),
                f.V({lx0, ly1}, u0, v1, c), f.V({lx1, ly0}, u1, v0, c), f.V({lx1, ly1}, u1, v1, c));
}

}  // namespace engine
