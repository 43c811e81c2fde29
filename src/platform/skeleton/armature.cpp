/*
 * Keeps a table of parsed skeleton sets under the names found in their data, and draws one
 * armature of a set as sprite quads on a scene object. A set is parsed and registered once. Build
 * then ties one of its armatures to a pose state, gathers the sprite collections its slots name
 * and sizes the sprite cache. After that, each Update moves the pose on, and Emit turns the slots
 * into quads by way of SlotCorners and Resolve. Build has to succeed first: until then Update and
 * Emit return at once and the component is not visible.
 */
#include "platform/skeleton/armature.h"

#include <map>

#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

namespace engine {

GLOMPER_REGISTER_COMPONENT(Armature, [](auto& t) {
    t.template Base<Renderable>()
        .Field("dataPath", &Armature::dataPath)
        .Field("dataScale", &Armature::dataScale)
        .Field("armatureName", &Armature::armatureName)
        .Field("animation", &Armature::animation)
        .Field("playTimes", &Armature::playTimes)
        .Field("timeScale", &Armature::timeScale)
        .Field("unscaledTime", &Armature::unscaledTime)
        .Field("color", &Armature::color);
});

// --- factory --------------------------------------------------------------------------------------

namespace {

// A function-local static is made on first use, so the table is ready whenever the first call
// comes. It holds shared pointers: erasing an entry drops the table's reference and no one else's.
std::map<std::string, SkeletonDataPtr>& Sets() {
    static std::map<std::string, SkeletonDataPtr> s;
    return s;
}

// Resource paths come from scene files: plain names and folders only, nothing that climbs out of the data.
bool SafeResourcePath(const std::string& p) {
    if (p.empty() || p.size() > 200 || p.front() == '/' || p.back() == '/') return false;
    std::size_t start = 0;
    // Takes the path one folder at a time: "Menu/Menu_Data" gives "Menu", then "Menu_Data", and
    // start ends one past the size. A doubled slash gives an empty part and is refused.
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
                return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

SkeletonDataPtr SkeletonFactory::AddData(const std::string& text, const std::string& label, float scale,
                                         float textureScale) {
    auto data = std::make_shared<SkeletonData>();
    std::string error;
    // Parsing has to come before the lookup, because the name to register under is inside the
    // text.
    if (!SkeletonData::Parse(text, scale, textureScale, *data, error)) {
        Log::Errorf("skeleton: {}: {}", label, error);
        return nullptr;
    }
    auto& sets = Sets();
    if (auto it = sets.find(data->name); it != sets.end()) {
        // Positions were multiplied by the scale while parsing, so a registered set cannot serve a
        // second scale. Asked for at 1 after being loaded at 0.03125, it comes back with its
        // 0.03125 positions and this warning.
        if (it->second->scale != scale)
            Log::Warnf("skeleton: '{}' is registered already at scale {}; keeping it", data->name,
                       it->second->scale);
        return it->second;
    }
    sets[data->name] = data;
    return data;
}

SkeletonDataPtr SkeletonFactory::LoadData(const std::string& path, float scale, float textureScale) {
    if (!SafeResourcePath(path)) {
        Log::Errorf("skeleton: bad data path '{}'", path);
        return nullptr;
    }
    std::string text;
    if (!ReadFile(Paths::Data(path + ".json"), text)) {
        Log::Errorf("skeleton: no data at '{}'", path);
        return nullptr;
    }
    return AddData(text, path, scale, textureScale);
}

SkeletonDataPtr SkeletonFactory::Find(const std::string& name) {
    auto it = Sets().find(name);
    return it == Sets().end() ? nullptr : it->second;
}

bool SkeletonFactory::RemoveData(const std::string& name) {
    return Sets().erase(name) > 0;
}

void SkeletonFactory::Clear() {
    Sets().clear();
}

Armature* SkeletonFactory::BuildArmature(SceneObject* on, const std::string& armatureName,
                                         const std::string& dataName) {
    if (!on) return nullptr;
    SkeletonDataPtr data = Find(dataName);
    if (!data) {
        Log::Errorf("skeleton: no data set '{}'", dataName);
        return nullptr;
    }
    // Checked before the component is added, so a wrong name leaves the object as it was and the
    // Build below finds its armature.
    if (!data->FindArmature(armatureName)) {
        Log::Errorf("skeleton: data set '{}' has no armature '{}'", dataName, armatureName);
        return nullptr;
    }
    // dataPath is not set here, so Awake loads nothing of its own, whether it runs before Build or
    // after it.
    auto* a = on->AddComponent<Armature>();
    a->Build(data, armatureName);
    return a;
}

// --- component ------------------------------------------------------------------------------------

void Armature::Awake() {
    if (built() || dataPath.empty()) return;
    SkeletonDataPtr data = SkeletonFactory::LoadData(dataPath, dataScale);
    if (!data || !Build(data, armatureName))
        Log::Errorf("skeleton: {} could not build armature '{}' from '{}'", gameObject().Path(), armatureName,
                    dataPath);
}

void Armature::Start() {
    // An animation that code has already started is left running rather than replaced by the
    // scene's choice.
    if (!animation.empty() && built() && !IsPlaying()) Play(animation, playTimes);
}

bool Armature::Build(const SkeletonDataPtr& data, const std::string& name) {
    const ArmatureData* arm = data ? data->FindArmature(name) : nullptr;
    if (!arm) return false;
    armatureName = name;
    // The state shares ownership of the set. That keeps the raw arm pointer, which points into the
    // set, valid after RemoveData or Clear.
    state_ = ArmatureState(data, arm);
    collections_.clear();
    for (const std::string& c : arm->Collections()) {
        // A collection already in memory is preferred to loading it. A missing one does not fail
        // the build: the slots that need it draw nothing.
        SpriteCollectionPtr col = ResourceStore::FindLoadedCollection(c);
        if (!col) col = ResourceStore::LoadCollection("Collection/" + c);
        if (col)
            collections_.push_back(col);
        else
            Log::Warnf("skeleton: armature '{}' needs collection '{}', which is not available", name, c);
    }
    // Resolve indexes both tables by slot and image without checks, so their shape must match the
    // armature. Refilling them also drops sprite pointers found in the collections of an earlier
    // build.
    resolved_.assign(arm->slots.size(), {});
    tried_.assign(arm->slots.size(), {});
    for (std::size_t i = 0; i < arm->slots.size(); ++i) {
        resolved_[i].resize(arm->slots[i].images.size());
        tried_[i].assign(arm->slots[i].images.size(), false);
    }
    return true;
}

bool Armature::Play(const std::string& name, int times) {
    if (!state_.Play(name, times)) {
        Log::Warnf("skeleton: {} has no animation '{}'", armatureName, name);
        return false;
    }
    return true;
}

bool Armature::HasAnimation(const std::string& name) const {
    return state_.armature() && state_.armature()->FindAnimation(name);
}

void Armature::Update() {
    if (!built()) return;
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Advance ignores a step that is not positive, so a timeScale of 0 or less holds the pose.
    state_.Advance(dt * timeScale);
}

// Looks a sprite up on first use and remembers the outcome, a failure too, so a missing sprite is
// logged once per build and not on each frame. The caller must pass indices that are in range.
const Armature::Resolved& Armature::Resolve(int slot, int image) const {
    auto s = static_cast<std::size_t>(slot);
    auto i = static_cast<std::size_t>(image);
    Resolved& r = resolved_[s][i];
    if (!tried_[s][i]) {
        tried_[s][i] = true;
        const SlotImage& im = state_.armature()->slots[s].images[i];
        for (auto& c : collections_)
            if (c && c->name == im.collection) {
                r.def = c->Find(im.sprite);
                if (r.def) r.texture = c->PageTexture(r.def->page);
                break;
            }
        if (!r.def)
            Log::Warnf("skeleton: armature '{}' slot '{}' has no sprite {}/{}", armatureName,
                       state_.armature()->slots[s].name, im.collection, im.sprite);
    }
    return r;
}

bool Armature::SlotCorners(int slot, Vec2 out[4]) const {
    if (!built() || slot < 0 || slot >= static_cast<int>(state_.slots().size())) return false;
    const SlotPose& p = state_.slots()[static_cast<std::size_t>(slot)];
    if (p.image < 0) return false;
    const Resolved& r = Resolve(slot, p.image);
    if (!r.def) return false;
    Vec2 size = state_.data()->ImageSize(static_cast<float>(r.def->w), static_cast<float>(r.def->h));
    // The anchor is a fraction of the image size, placed at the slot's origin. With size (2, 4)
    // and anchor (0.5, 0.5), lo is (-1, -2) and hi is (1, 2).
    Vec2 lo{-r.def->anchor.x * size.x, -r.def->anchor.y * size.y};
    Vec2 hi = lo + size;
    const Transform& t = transform();
    // The slot's matrix leads to the armature's space, then the object's transform to the world.
    // Emit pairs these four with texture corners by index, so their order must not change.
    out[0] = t.TransformPoint(p.world.Apply({lo.x, lo.y}));
    out[1] = t.TransformPoint(p.world.Apply({lo.x, hi.y}));
    out[2] = t.TransformPoint(p.world.Apply({hi.x, lo.y}));
    out[3] = t.TransformPoint(p.world.Apply({hi.x, hi.y}));
    return true;
}

bool Armature::visible() const {
    return Renderable::visible() && built();
}

void Armature::Emit(DrawList& out) {
    if (!built()) return;
    const auto& slots = state_.slots();
    const bool squash = lookScale.x != 1 || lookScale.y != 1;
    const Vec3 origin = squash ? transform().position() : Vec3{};
    const Vec2 pivot{origin.x + lookPivot.x, origin.y + lookPivot.y};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SlotPose& p = slots[i];
        Color c{p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a};
        if (p.image < 0 || c.a <= 0) continue;
        Vec2 q[4];
        if (!SlotCorners(static_cast<int>(i), q)) continue;
        // Scales the distance from the pivot: with the pivot at y 1 and lookScale.y 0.5, a corner
        // at y 3 moves to y 2.
        if (squash)
            for (Vec2& v : q)
                v = {pivot.x + (v.x - pivot.x) * lookScale.x, pivot.y + (v.y - pivot.y) * lookScale.y};
        // SlotCorners has just succeeded for this image, so the cached entry has a definition and
        // can be dereferenced below.
        const Resolved& r = Resolve(static_cast<int>(i), p.image);
        std::uint32_t rgba = PackColor(c);
        const SpriteDefinition& d = *r.def;
        // Slots whose images sit on different atlas pages would otherwise be regrouped by texture: a
        // hair of depth per slot keeps them stacked in their listed order.
        DrawState s = BaseState(r.texture);
        s.depth -= static_cast<float>(i) * 1e-5f;
        out.AddQuad(s, {q[0].x, q[0].y, d.u0, d.v0, rgba}, {q[1].x, q[1].y, d.u0, d.v1, rgba},
                    {q[2].x, q[2].y, d.u1, d.v0, rgba}, {q[3].x, q[3].y, d.u1, d.v1, rgba});
    }
}

// Counts from the pose alone. The component's tint and sprites that were not found play no part,
// so the number can differ from the quads Emit adds.
int Armature::spriteCount() const {
    int n = 0;
    for (auto& s : state_.slots())
        if (s.image >= 0 && s.color.a > 0) ++n;
    return n;
}

}  // namespace engine
