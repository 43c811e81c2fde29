#pragma once
// The skeletal animation runtime: data sets registered by name with a scale, and the Armature component
// that shows one armature of a set on a scene object.
//
//   SkeletonFactory::LoadData("BoneData/Glomper/Glomper_Data", 1.0f / 32, 1);
//   Armature* face = SkeletonFactory::BuildArmature(&gameObject(), "Glomper", "Glomper");
//   face->SetSortingLayer("Player", 2);
//   face->Play("ChopMat");                     // once
//   if (!face->IsPlaying()) ...
//   SkeletonFactory::RemoveData("Glomper");    // armatures already built keep working
//
// In scene files: { "type": "Armature", "dataPath": "BoneData/Menu/Menu_Data", "armatureName": "MenuGlomper",
//                   "dataScale": 0.03125, "animation": "Idle", "playTimes": 0, "sortingLayerName": "UI" }
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/skeleton/armature_state.h"
#include "platform/toolkit/collection.h"

namespace engine {

class Armature;

class SkeletonFactory {
  public:
    // Reads <data>/<path>.json and registers it under the name inside it. When that name is registered
    // already, the registered set is returned as it is. Null (and a log line) on a missing or bad file.
    static SkeletonDataPtr LoadData(const std::string& path, float scale = 1, float textureScale = 1);
    // The same from text (tests, tools); `label` names it in messages.
    static SkeletonDataPtr AddData(const std::string& text, const std::string& label, float scale = 1,
                                   float textureScale = 1);
    static SkeletonDataPtr Find(const std::string& dataName);
    // Forgets a data set. Armatures built from it keep their copy; the atlas textures they used are shared
    // with sprites and go when nobody holds them (ResourceStore::UnloadUnusedAssets). False when unknown.
    static bool RemoveData(const std::string& dataName);
    static void Clear();

    // Adds an Armature showing `armatureName` of the registered set `dataName` to the object; null when
    // either is unknown.
    static Armature* BuildArmature(SceneObject* on, const std::string& armatureName,
                                   const std::string& dataName);
};

class Armature : public Renderable {
    GLOMPER_COMPONENT(Armature)
  public:
    // Scene data: built at Awake when set, then `animation` starts at Start.
    std::string dataPath;
    float dataScale = 1;
    std::string armatureName;
    std::string animation;
    int playTimes = 1;  // 0: without end
    float timeScale = 1;
    bool unscaledTime = false;     // keep animating while the game's time scale is 0
    Color color = Color::White();  // tint on top of the slots' colours
    // Squash and stretch of the drawn look only (hit tests and slot corners keep the pose): world-axis
    // scale about a point `lookPivot` from the object's position, so a rolling ball squashes downwards.
    Vec2 lookScale{1, 1};
    Vec2 lookPivot{0, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void Emit(DrawList& out) override;
    int spriteCount() const override;
    bool visible() const override;

    bool Build(const SkeletonDataPtr& data, const std::string& armatureName);
    bool built() const { return state_.valid(); }

    // Plays an animation from its start, `times` passes (0: without end). False for an unknown name.
    bool Play(const std::string& name, int times = 1);
    void Stop() { state_.Stop(); }
    bool IsPlaying() const { return state_.IsPlaying(); }
    bool IsPlaying(const std::string& name) const { return state_.IsPlaying(name); }
    const std::string& lastAnimationName() const { return state_.animationName(); }
    bool HasAnimation(const std::string& name) const;

    const ArmatureState& state() const { return state_; }
    // World-space corners (bottom-left, top-left, bottom-right, top-right) of a slot's image; false when
    // the slot shows nothing or its sprite is unknown.
    bool SlotCorners(int slot, Vec2 out[4]) const;

  private:
    struct Resolved {
        const SpriteDefinition* def = nullptr;
        Texture* texture = nullptr;
    };
    const Resolved& Resolve(int slot, int image) const;
    ArmatureState state_;
    std::vector<SpriteCollectionPtr> collections_;
    mutable std::vector<std::vector<Resolved>> resolved_;  // per slot, per image
    mutable std::vector<std::vector<bool>> tried_;
};

}  // namespace engine
