#pragma once
// Armature data: bones with parents, slots that show one image of a list, and keyframed animations of
// bone translation, rotation and scale and of slot colour and image (format: docs/skeleton.md).
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Mat2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Mat2D FromTRS(Vec2 t, float degrees, Vec2 s);
    Mat2D operator*(const Mat2D& o) const;  // this applied after o
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 translation() const { return {tx, ty}; }
    float rotationDegrees() const;
    Vec2 scale() const;
};

enum class Curve { Linear, Step, EaseIn, EaseOut, EaseInOut };
float ApplyCurve(Curve c, float t);

struct Vec2Key {
    float time = 0;
    Vec2 value;
    Curve curve = Curve::Linear;  // shape of the segment that starts at this key
};
struct FloatKey {
    float time = 0;
    float value = 0;
    Curve curve = Curve::Linear;
};
struct ColorKey {
    float time = 0;
    Color value;
    Curve curve = Curve::Linear;
};
struct ImageKey {
    float time = 0;
    int image = 0;  // index into the slot's images; -1 shows nothing
};

struct BoneData {
    std::string name;
    int parent = -1;     // always an earlier bone
    Vec2 position;       // relative to the parent, in data units times the registration scale
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

struct SlotImage {
    std::string collection, sprite;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::vector<SlotImage> images;
    int image = 0;  // shown at setup; -1 none
    Vec2 offset;    // of the image relative to the bone
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color = Color::White();
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Vec2Key> translate;  // added to the setup position
    std::vector<FloatKey> rotate;    // added to the setup rotation
    std::vector<Vec2Key> scale;      // multiplies the setup scale
};
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;  // replaces the setup colour
    std::vector<ImageKey> image;  // replaces the setup image
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in drawing order, back to front
    std::vector<AnimationData> animations;

    int BoneIndex(const std::string& n) const;
    int SlotIndex(const std::string& n) const;
    const AnimationData* FindAnimation(const std::string& n) const;
    // Collections whose sprites the slots show.
    std::vector<std::string> Collections() const;
};

struct SkeletonData {
    std::string name;
    float texelsPerUnit = 1;  // atlas pixels per data unit
    float scale = 1;          // registration scale: data units to world units
    float textureScale = 1;   // extra factor on image sizes
    std::vector<ArmatureData> armatures;

    const ArmatureData* FindArmature(const std::string& n) const;
    // World size of an image of w x h atlas pixels.
    Vec2 ImageSize(float w, float h) const {
        float k = scale * textureScale / texelsPerUnit;
        return {w * k, h * k};
    }

    // Parses the JSON text; positions are multiplied by `scale`. False with a message naming the place.
    static bool Parse(const std::string& text, float scale, float textureScale, SkeletonData& out,
                      std::string& error);
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace engine
