#pragma once
// Owns the sprite collections that are loaded, loads the next scene's ones behind the loading panel (with an
// optional wait for a ready ad), drops those no longer needed and binds toolkit components to them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/collection_source.h"
#include "platform/math/vec.h"
#include "platform/routine/routine.h"
#include "platform/scene/registry.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"

class ResourceManager : public engine::Component {
    GLOMPER_COMPONENT(ResourceManager)
  public:
    static constexpr const char* PREFIX_COLLECTION_PATH = "Collection/";
    static constexpr const char* PREFIX_ANIMATION_PATH = "Animation/";
    static constexpr const char* PREFIX_FONT_PATH = "Font/";
    static constexpr float MAX_PERCENT = 100.0f;

    std::map<std::string, CollectionPtr> gameCollections;
    std::map<std::string, AnimationPtr> animationCollections;
    std::vector<TexturePtr> needRemove;
    bool DontDestroy = false;
    std::function<void(int)> loadedPercent;
    std::function<void()> loadedFinish;
    std::function<void()> checkingAds;
    engine::UIProgressBar* progressBar = nullptr;
    bool hasAds = false;
    bool firebaseInitialized = false;

    static ResourceManager* Instance() { return _instance; }
    static bool isShow();
    // A loading job is under way (from its start to its loaded callback). A second one is refused.
    static bool JobRunning() { return _instance && _instance->jobRunning_; }
    // Stands in for the loading screen when a scene is started directly (--scene Level3): with no manager
    // around, makes one that survives scene changes and loads, at once, every collection the scene's
    // observers name. Does nothing when a manager exists, as it always does on the game's own road.
    static ResourceManager* PrepareDirectStart(CollectionSource* source = nullptr);
    // Loads, at once and in order, each of `keys` not loaded yet (a direct start's stand-in for the job).
    void LoadNow(const std::vector<std::string>& keys);

    void ClearAllEvent();
    void Active();
    void Deactive();

    engine::Routine LoadingJob(std::vector<std::string> keyList, float delayTime);
    engine::Routine LoadingJobWithAds(std::vector<std::string> keyList, float delayTime,
                                      std::function<void()> adsAction, float delayAdsTime, float adsTimeout);

    // Drops a collection; its textures wait in needRemove until the next UnloadTextures. A loading job
    // that asks for it again before then takes it back as it is instead of reading it again.
    void RemoveCollection(const std::string& key);
    void RemoveCollection(const std::vector<std::string>& keys);
    void UnloadTextures();
    CollectionPtr GetCollection(const std::string& key) const;

    // Binding: each returns null and changes nothing when the collection is not loaded.
    engine::Sprite* SetSprite(engine::SceneObject* go, const std::string& nameCollection,
                              const std::string& nameSprite, engine::Vec3 scale,
                              const std::function<void()>& finishAddDelegate = nullptr);
    engine::SlicedSprite* SetSlicedSprite(engine::SceneObject* go, const std::string& nameCollection,
                                          const std::string& nameSprite, engine::Vec3 scale,
                                          const std::function<void()>& finishAddDelegate = nullptr);
    engine::ClippedSprite* SetClippedSprite(engine::SceneObject* go, const std::string& nameCollection,
                                            const std::string& nameSprite, engine::Vec3 scale,
                                            const std::function<void()>& finishAddDelegate = nullptr);
    engine::TextMesh* SetTextMesh(engine::SceneObject* go, const std::string& nameCollection,
                                  const std::string& fontName, engine::Vec3 scale,
                                  const std::function<void()>& finishAddDelegate = nullptr);
    engine::AnimatedSprite* SetAnimatorSprite(engine::SceneObject* go, const std::string& pSpriteCollection,
                                              const std::string& pNameAnimLib, const std::string& pNameClip);
    static void SetSortingLayer(engine::SceneObject* go, const std::string& name, int order);

    // Tests install a fake store; null restores the default.
    void SetSource(CollectionSource* source) { source_ = source; }
    CollectionSource& source() const { return source_ ? *source_ : CollectionSource::Default(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    struct Progress {
        float reported = 0, last = 0;
    };
    engine::Routine Job(std::vector<std::string> keyList, float delayTime, bool withAds,
                        std::function<void()> adsAction, float delayAdsTime, float adsTimeout);
    void Report(Progress& progress, float value);
    void FinishJob(const Progress& progress);
    void SetBarValue(float v);
    template <typename S>
    S* BindSprite(engine::SceneObject* go, const std::string& nameCollection, const std::string& nameSprite,
                  engine::Vec3 scale, const std::function<void()>& finishAddDelegate);

    static inline ResourceManager* _instance = nullptr;
    float totalTimeout = 0;
    float adsTime = 0;
    bool finishCheckAds = true;  // idle between jobs
    bool jobRunning_ = false;
    CollectionSource* source_ = nullptr;
    // Dropped collections whose textures are still queued in needRemove, by key.
    std::map<std::string, CollectionPtr> dropped_;
    bool StillDrawn(const TexturePtr& texture) const;  // a page a kept collection shares
};
