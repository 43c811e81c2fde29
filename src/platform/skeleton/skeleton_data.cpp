/*
 * Turns skeleton JSON into bones, slots and animations, and supplies the matrix math, easing
 * curves and name lookups that posing uses. Parse walks the document with one Reader, which checks
 * each value and carries the place being read for error messages. Names are replaced by indices on
 * the way, so an armature's bones must be read before its slots, and both before its animations. A
 * failed check throws, and Parse turns that into an error text. The result is built in a local
 * object and handed over once the whole document has passed.
 */
#include "platform/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/json/json.h"

namespace engine {

// --- math ----------------------------------------------------------------------------------------

Mat2D Mat2D::FromTRS(Vec2 t, float degrees, Vec2 s) {
    // Scales first, then turns, then shifts. The first two numbers are where the x axis ends up,
    // the next two the y axis, the last two the shift: 90 degrees with scale (2, 1) gives about
    // (0, 2) and (-1, 0).
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right-hand matrix acts first, so parent * child carries a child's local space into the
// parent's. A parent with scale 2 and shift (1, 0) puts a child at (3, 0) at x = 2 * 3 + 1 = 7.
Mat2D Mat2D::operator*(const Mat2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Measures where the x axis points, so a negative x scale reads as a half turn. scale() splits the
// matrix the same way, and the two results belong together.
float Mat2D::rotationDegrees() const {
    return std::atan2(b, a) * kRad2Deg;
}

// The x scale is a length and never negative, so a mirroring shows up in the sign of y, which
// comes from the determinant. Scale (-1, 1) without a turn reads back as (1, -1) with a half turn:
// the same matrix. An x scale of 0 gives y 0 instead of dividing by it.
Vec2 Mat2D::scale() const {
    float sx = std::sqrt(a * a + b * b);
    float det = a * d - b * c;
    return {sx, sx > 0 ? det / sx : 0};
}

// Maps progress between two keys to a blend factor. At t = 0.25, EaseIn gives 0.0625, EaseOut
// 0.4375 and EaseInOut 0.15625.
float ApplyCurve(Curve c, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (c) {
        case Curve::Linear:
            return t;
        // A factor of 0 holds the earlier key's value until the next key takes over.
        case Curve::Step:
            return 0;
        case Curve::EaseIn:
            return t * t;
        case Curve::EaseOut:
            return t * (2 - t);
        case Curve::EaseInOut:
            return t * t * (3 - 2 * t);
    }
    return t;
}

// --- lookups ------------------------------------------------------------------------------------

int ArmatureData::BoneIndex(const std::string& n) const {
    // Returns the first match or -1. The parser leans on the -1 to spot duplicates and names not
    // read yet.
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}
int ArmatureData::SlotIndex(const std::string& n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}
// The result points into the animations vector, so it holds good as long as that vector is neither
// changed nor destroyed.
const AnimationData* ArmatureData::FindAnimation(const std::string& n) const {
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}
std::vector<std::string> ArmatureData::Collections() const {
    std::vector<std::string> out;
    // Lists each collection once, in order of first use, so that Armature::Build fetches it a
    // single time.
    for (auto& s : slots)
        for (auto& i : s.images)
            if (std::find(out.begin(), out.end(), i.collection) == out.end()) out.push_back(i.collection);
    return out;
}
const ArmatureData* SkeletonData::FindArmature(const std::string& n) const {
    for (auto& a : armatures)
        if (a.name == n) return &a;
    return nullptr;
}

// --- parsing ------------------------------------------------------------------------------------

namespace {

using JsonNode = nlohmann::json;

// Data files are ours, but a broken one must fail the load with a clear place, never crash.
constexpr std::size_t kMaxItems = 4096;

// A type of its own lets Parse tell these errors, which already name their place, from the JSON
// library's, which do not.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The readers move `where` along as they descend. It is not reset when a check throws, so it still
// names the failing spot when Parse catches the exception.
struct Reader {
    std::string where;
    // Being noreturn lets CurveOf end on a Fail call without returning a value.
    [[noreturn]] void Fail(const std::string& what) const { throw ParseError(where + ": " + what); }

    const JsonNode& Member(const JsonNode& o, const char* key) const {
        if (!o.is_object() || !o.contains(key)) Fail(std::string("missing '") + key + "'");
        return o.at(key);
    }
    // Refusing unknown keys catches a misspelt optional one: "rotatoin" fails the load instead of
    // quietly leaving the rotation at 0. It also proves that the node is an object before the
    // readers look for members.
    void CheckKeys(const JsonNode& o, std::initializer_list<const char*> allowed) const {
        if (!o.is_object()) Fail("expected an object");
        for (auto it = o.begin(); it != o.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
                Fail("unknown key '" + it.key() + "'");
    }
    const JsonNode& Array(const JsonNode& j) const {
        if (!j.is_array()) Fail("expected an array");
        if (j.size() > kMaxItems) Fail("too many entries");
        return j;
    }
    float Number(const JsonNode& j) const {
        if (!j.is_number()) Fail("expected a number");
        float v = j.get<float>();
        // A number too large for a float, such as 1e39, turns infinite in the conversion and is
        // caught here.
        if (!std::isfinite(v)) Fail("number out of range");
        return v;
    }
    // The default stands in for a missing key alone; a null or a string under the key is still an
    // error.
    float Number(const JsonNode& o, const char* key, float dflt) const {
        return o.contains(key) ? Number(o.at(key)) : dflt;
    }
    int Int(const JsonNode& j) const {
        // The library keeps 1.0 as a floating-point number, so it is refused where an index is
        // wanted.
        if (!j.is_number_integer()) Fail("expected an integer");
        auto v = j.get<long long>();
        if (v < -1000000 || v > 1000000) Fail("integer out of range");
        return static_cast<int>(v);
    }
    std::string String(const JsonNode& j) const {
        if (!j.is_string()) Fail("expected a string");
        return j.get<std::string>();
    }
    Vec2 Pair(const JsonNode& j) const {
        if (!j.is_array() || j.size() != 2) Fail("expected [x, y]");
        return {Number(j[0]), Number(j[1])};
    }
    Color Rgba(const JsonNode& j) const {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail("expected [r, g, b] or [r, g, b, a]");
        // Alpha defaults to opaque. Components are not clamped to 0..1.
        Color c{Number(j[0]), Number(j[1]), Number(j[2]), j.size() == 4 ? Number(j[3]) : 1.0f};
        return c;
    }
    Curve CurveOf(const JsonNode& o) const {
        if (!o.contains("curve")) return Curve::Linear;
        std::string s = String(o.at("curve"));
        if (s == "linear") return Curve::Linear;
        if (s == "step") return Curve::Step;
        if (s == "easeIn") return Curve::EaseIn;
        if (s == "easeOut") return Curve::EaseOut;
        if (s == "easeInOut") return Curve::EaseInOut;
        Fail("unknown curve '" + s + "'");
    }
    // Keys: time within [0, duration], strictly increasing.
    template <typename K, typename F>
    std::vector<K> Keys(const JsonNode& arr, float duration, F readValue) {
        std::vector<K> out;
        std::string base = where;
        for (std::size_t i = 0; i < Array(arr).size(); ++i) {
            where = base + "[" + std::to_string(i) + "]";
            const JsonNode& k = arr[i];
            K key;
            key.time = Number(Member(k, "time"));
            // The small allowance admits a last key that rounding has put just past the end, such
            // as 0.5000005 with a duration of 0.5.
            if (key.time < 0 || key.time > duration + 1e-6f) Fail("time outside the animation");
            // KeyAt walks forward and stops at the first key later than the time asked for, so a
            // key out of order would hide those behind it.
            if (!out.empty() && key.time <= out.back().time) Fail("times must increase");
            readValue(k, key);
            out.push_back(key);
        }
        where = base;
        // Evaluate takes an empty track to mean that the property is not animated, so a track that
        // is listed must hold at least one key.
        if (out.empty()) Fail("no keys");
        return out;
    }
};

BoneData ReadBone(Reader& r, const JsonNode& j, const ArmatureData& arm, float scale) {
    r.CheckKeys(j, {"name", "parent", "x", "y", "rotation", "scale"});
    BoneData b;
    b.name = r.String(r.Member(j, "name"));
    if (b.name.empty()) r.Fail("empty bone name");
    if (arm.BoneIndex(b.name) >= 0) r.Fail("duplicate bone '" + b.name + "'");
    if (j.contains("parent") && !j.at("parent").is_null()) {
        std::string p = r.String(j.at("parent"));
        // arm holds just the bones read so far, so a bone cannot name itself or a later one. That
        // rules out loops and lets Evaluate work out world transforms in one pass, parents first.
        b.parent = arm.BoneIndex(p);
        if (b.parent < 0) r.Fail("parent '" + p + "' must be listed before its children");
    }
    // The load scale applies to distances, not to the angle or the bone's own scale: x 32 at a
    // scale of 1/32 is stored as 1.
    b.position = {r.Number(j, "x", 0) * scale, r.Number(j, "y", 0) * scale};
    b.rotation = r.Number(j, "rotation", 0);
    if (j.contains("scale")) b.scale = r.Pair(j.at("scale"));
    return b;
}

SlotData ReadSlot(Reader& r, const JsonNode& j, const ArmatureData& arm, float scale) {
    r.CheckKeys(j, {"name", "bone", "images", "image", "x", "y", "rotation", "scale", "color"});
    SlotData s;
    s.name = r.String(r.Member(j, "name"));
    if (s.name.empty()) r.Fail("empty slot name");
    if (arm.SlotIndex(s.name) >= 0) r.Fail("duplicate slot '" + s.name + "'");
    std::string bone = r.String(r.Member(j, "bone"));
    s.bone = arm.BoneIndex(bone);
    if (s.bone < 0) r.Fail("unknown bone '" + bone + "'");
    for (auto& im : r.Array(r.Member(j, "images"))) {
        std::string path = r.String(im);
        auto slash = path.find('/');
        // Exactly one slash, with text on both sides: "Face/eye" splits into collection "Face" and
        // sprite "eye", while "/eye", "Face/" and "a/b/c" are refused.
        if (slash == std::string::npos || slash == 0 || slash + 1 == path.size() ||
            path.find('/', slash + 1) != std::string::npos)
            r.Fail("image '" + path + "' must be 'Collection/sprite'");
        s.images.push_back({path.substr(0, slash), path.substr(slash + 1)});
    }
    // Without an index the slot shows its first image, or nothing (-1) when it has none. With two
    // images, -1, 0 and 1 are accepted; drawing later uses the index unchecked against the list.
    s.image = j.contains("image") ? r.Int(j.at("image")) : (s.images.empty() ? -1 : 0);
    if (s.image < -1 || s.image >= static_cast<int>(s.images.size())) r.Fail("image index out of range");
    s.offset = {r.Number(j, "x", 0) * scale, r.Number(j, "y", 0) * scale};
    s.rotation = r.Number(j, "rotation", 0);
    if (j.contains("scale")) s.scale = r.Pair(j.at("scale"));
    if (j.contains("color")) s.color = r.Rgba(j.at("color"));
    return s;
}

AnimationData ReadAnimation(Reader& r, const JsonNode& j, const ArmatureData& arm, float scale) {
    r.CheckKeys(j, {"name", "duration", "bones", "slots"});
    AnimationData a;
    a.name = r.String(r.Member(j, "name"));
    if (arm.FindAnimation(a.name)) r.Fail("duplicate animation '" + a.name + "'");
    a.duration = r.Number(r.Member(j, "duration"));
    if (a.duration <= 0) r.Fail("duration must be positive");
    std::string base = r.where + " '" + a.name + "'";
    if (j.contains("bones")) {
        const JsonNode& bones = j.at("bones");
        if (!bones.is_object()) r.Fail("'bones' must map bone names to timelines");
        // The library's default object keeps its keys unique and sorted, so a bone gets one
        // timeline here, in name order rather than file order. The order has no effect on the
        // pose, as each timeline changes its own bone.
        for (auto it = bones.begin(); it != bones.end(); ++it) {
            r.where = base + " bone '" + it.key() + "'";
            BoneTimeline t;
            t.bone = arm.BoneIndex(it.key());
            if (t.bone < 0) r.Fail("unknown bone");
            const JsonNode& tl = it.value();
            r.CheckKeys(tl, {"translate", "rotate", "scale"});
            std::string tw = r.where;
            if (tl.contains("translate")) {
                r.where = tw + " translate";
                t.translate =
                    r.Keys<Vec2Key>(tl.at("translate"), a.duration, [&](const JsonNode& k, Vec2Key& key) {
                        r.CheckKeys(k, {"time", "value", "curve"});
                        // Translation is added to the bone's already scaled setup position, so it
                        // needs the same scale.
                        key.value = r.Pair(r.Member(k, "value")) * scale;
                        key.curve = r.CurveOf(k);
                    });
            }
            if (tl.contains("rotate")) {
                r.where = tw + " rotate";
                t.rotate =
                    r.Keys<FloatKey>(tl.at("rotate"), a.duration, [&](const JsonNode& k, FloatKey& key) {
                        r.CheckKeys(k, {"time", "value", "curve"});
                        // Degrees added to the setup rotation, so 0 means the setup angle and not
                        // an upright bone.
                        key.value = r.Number(r.Member(k, "value"));
                        key.curve = r.CurveOf(k);
                    });
            }
            if (tl.contains("scale")) {
                r.where = tw + " scale";
                t.scale = r.Keys<Vec2Key>(tl.at("scale"), a.duration, [&](const JsonNode& k, Vec2Key& key) {
                    r.CheckKeys(k, {"time", "value", "curve"});
                    // These are factors on the bone's setup scale, with (1, 1) for no change, so
                    // the load scale must not be applied to them.
                    key.value = r.Pair(r.Member(k, "value"));
                    key.curve = r.CurveOf(k);
                });
            }
            a.bones.push_back(std::move(t));
        }
    }
    if (j.contains("slots")) {
        const JsonNode& slots = j.at("slots");
        if (!slots.is_object()) r.Fail("'slots' must map slot names to timelines");
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            r.where = base + " slot '" + it.key() + "'";
            SlotTimeline t;
            t.slot = arm.SlotIndex(it.key());
            if (t.slot < 0) r.Fail("unknown slot");
            const SlotData& sd = arm.slots[static_cast<std::size_t>(t.slot)];
            const JsonNode& tl = it.value();
            r.CheckKeys(tl, {"color", "image"});
            std::string tw = r.where;
            if (tl.contains("color")) {
                r.where = tw + " color";
                t.color = r.Keys<ColorKey>(tl.at("color"), a.duration, [&](const JsonNode& k, ColorKey& key) {
                    r.CheckKeys(k, {"time", "value", "curve"});
                    // A colour key replaces the slot's setup colour, unlike the bone tracks, which
                    // build on the setup pose.
                    key.value = r.Rgba(r.Member(k, "value"));
                    key.curve = r.CurveOf(k);
                });
            }
            if (tl.contains("image")) {
                r.where = tw + " image";
                t.image = r.Keys<ImageKey>(tl.at("image"), a.duration, [&](const JsonNode& k, ImageKey& key) {
                    // No "curve" here: an image index cannot be blended, so it switches when its
                    // key is reached.
                    r.CheckKeys(k, {"time", "value"});
                    key.image = r.Int(r.Member(k, "value"));
                    // Checked against this slot's own image list; -1 hides the slot from this key
                    // on.
                    if (key.image < -1 || key.image >= static_cast<int>(sd.images.size()))
                        r.Fail("image index out of range");
                });
            }
            a.slots.push_back(std::move(t));
        }
    }
    // Drops the bone or slot part left by the loops above.
    r.where = base;
    return a;
}

}  // namespace

// On failure `out` is left untouched and `error` says what went wrong.
bool SkeletonData::Parse(const std::string& text, float scale, float textureScale, SkeletonData& out,
                         std::string& error) {
    auto read = json::ReadDocument(text, json::kBakedDataLimits);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    const JsonNode& doc = *read.value;
    Reader r;
    try {
        r.CheckKeys(doc, {"format", "name", "texelsPerUnit", "armatures"});
        const JsonNode& fmt = r.Member(doc, "format");
        if (!fmt.is_number_integer() || fmt.get<int>() != 1) r.Fail("format must be 1");
        SkeletonData d;
        d.name = r.String(r.Member(doc, "name"));
        if (d.name.empty()) r.Fail("empty name");
        d.texelsPerUnit = r.Number(doc, "texelsPerUnit", 1);
        if (d.texelsPerUnit <= 0) r.Fail("texelsPerUnit must be positive");
        // Written as !(x > 0) so that NaN is refused too; x <= 0 would be false for it.
        if (!(scale > 0) || !std::isfinite(scale) || !(textureScale > 0) || !std::isfinite(textureScale))
            r.Fail("scales must be positive");
        d.scale = scale;
        d.textureScale = textureScale;
        const JsonNode& arms = r.Array(r.Member(doc, "armatures"));
        for (std::size_t ai = 0; ai < arms.size(); ++ai) {
            r.where = "armature " + std::to_string(ai);
            const JsonNode& aj = arms[ai];
            r.CheckKeys(aj, {"name", "bones", "slots", "animations"});
            ArmatureData arm;
            arm.name = r.String(r.Member(aj, "name"));
            if (d.FindArmature(arm.name)) r.Fail("duplicate armature '" + arm.name + "'");
            // The index served as the place until the name was known; from here on messages give
            // the name.
            r.where = "armature '" + arm.name + "'";
            std::string aw = r.where;
            const JsonNode& bones = r.Array(r.Member(aj, "bones"));
            if (bones.empty()) r.Fail("no bones");
            for (std::size_t i = 0; i < bones.size(); ++i) {
                r.where = aw + " bone " + std::to_string(i);
                // ReadBone sees the armature without the new bone, which is what makes its
                // duplicate and parent checks work.
                arm.bones.push_back(ReadBone(r, bones[i], arm, scale));
            }
            if (aj.contains("slots")) {
                const JsonNode& slots = r.Array(aj.at("slots"));
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    r.where = aw + " slot " + std::to_string(i);
                    arm.slots.push_back(ReadSlot(r, slots[i], arm, scale));
                }
            }
            if (aj.contains("animations")) {
                const JsonNode& anims = r.Array(aj.at("animations"));
                for (std::size_t i = 0; i < anims.size(); ++i) {
                    r.where = aw + " animation " + std::to_string(i);
                    // Comes last because timelines refer to bones and slots by name and image keys
                    // are checked against the slot's list.
                    arm.animations.push_back(ReadAnimation(r, anims[i], arm, scale));
                }
            }
            d.armatures.push_back(std::move(arm));
        }
        out = std::move(d);
        return true;
    } catch (const ParseError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        // The library's message lacks the place in the skeleton, so the last one noted is put in
        // front.
        error = r.where + ": " + e.what();
    }
    return false;
}

}  // namespace engine
