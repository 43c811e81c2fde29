/*
 * Holds the sprite collections the game has loaded and binds them to scene objects. A loading job
 * fills gameCollections key by key, reports its percentage to the bar and a callback, and may wait
 * for an ad check that Update drives; LoadNow loads in one blocking step instead. Observers then
 * call the Set methods, which return null when their collection is absent. Removal has two stages:
 * RemoveCollection queues textures in needRemove and parks the collection in dropped_, where a
 * later job can reclaim it, and UnloadTextures frees what is left.
 */
#include "game/resources/resource_manager.h"

#include <algorithm>
#include <cmath>

#include "game/resources/observers.h"
#include "game/resources/toolkit_glue.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

using engine::Log;
using resources_glue::CollectionTextures;
using resources_glue::SilenceAudio;
using resources_glue::TextureName;

GLOMPER_REGISTER_COMPONENT(ResourceManager, [](auto& t) {
    t.Field("DontDestroy", &ResourceManager::DontDestroy)
        .Field("progressBar", &ResourceManager::progressBar)
        .Field("hasAds", &ResourceManager::hasAds);
});

namespace {
// What the scene's hidden panels, dialogs and labels will show, loaded when the scene starts so that
// opening them later reads nothing (a window decodes the pages in the background meanwhile). Held until
// the next scene starts.
struct ScenePreload {
    std::vector<engine::SpriteCollectionPtr> collections;
    std::vector<engine::FontPtr> fonts;
};
ScenePreload& Preloaded() {
    // Never destroyed: its textures must not outlive the texture registry at exit.
    static auto* p = new ScenePreload;
    return *p;
}

void PreloadScene(CollectionSource& source) {
    // Built aside and moved in at the end, so the previous scene's set is still held while this
    // one loads.
    ScenePreload next;
    auto font = [&](const std::string& name) {
        if (name.empty()) return;
        if (auto f = source.LoadFont(std::string(ResourceManager::PREFIX_FONT_PATH) + name + " data"))
            next.fonts.push_back(f);
    };
    engine::World& world = engine::World::Get();
    for (TextMeshObserver* o : world.FindComponents<TextMeshObserver>()) font(o->fontName);
    // Text meshes that have no font yet are taken by their own fontName, whether or not an
    // observer sits beside them.
    for (engine::TextMesh* t : world.FindComponents<engine::TextMesh>())
        if (!t->font()) font(t->fontName);
    for (engine::BaseSprite* s : world.FindComponents<engine::BaseSprite>())
        if (!s->collection() && !s->collectionName.empty())
            if (auto c = engine::ResourceStore::LoadCollection(ResourceManager::PREFIX_COLLECTION_PATH +
                                                               s->collectionName))
                next.collections.push_back(c);
    Preloaded() = std::move(next);
}

// Every scene start frees what the scene before it dropped (nothing draws with those textures any more,
// and a chain of levels, which has no rendering checker to do it, would otherwise pile them up), then
// preloads what the new scene will show later.
const bool onSceneStart [[maybe_unused]] = [] {
    engine::SceneManager::AddLoadedListener([](const std::string&) {
        ResourceManager* rm = ResourceManager::Instance();
        // Freeing comes before preloading, so the old scene's textures are gone before the new
        // one's are read. Without a manager nothing is queued, and the default source serves the
        // preload.
        if (rm && !rm->needRemove.empty()) rm->UnloadTextures();
        PreloadScene(rm ? rm->source() : CollectionSource::Default());
    });
    return true;
}();
}  // namespace

bool ResourceManager::isShow() {
    return _instance && _instance->gameObject().activeInHierarchy();
}

// Makes a bare manager for a scene that has none and loads at once what the scene's observers
// name, each collection one time. Returns null if a manager already exists, so a caller should
// look for that one first.
ResourceManager* ResourceManager::PrepareDirectStart(CollectionSource* src) {
    if (_instance) return nullptr;
    std::vector<std::string> keys;
    for (BaseObserver* o : engine::World::Get().FindComponents<BaseObserver>())
        if (!o->collectionName.empty() &&
            std::find(keys.begin(), keys.end(), o->collectionName) == keys.end())
            keys.push_back(o->collectionName);
    engine::SceneObject* holder = engine::SceneObject::Create("ResourceManager (direct start)");
    // Asked for outright, so the holder outlives scene changes whatever the component's
    // DontDestroy field says.
    engine::SceneObject::DontDestroyOnLoad(holder);
    auto* rm = holder->AddComponent<ResourceManager>();
    // Must come before LoadNow, which reads through source().
    rm->SetSource(src);
    Log::Infof("ResourceManager: scene started without a manager, loading {} collections at once",
               keys.size());
    rm->LoadNow(keys);
    rm->Deactive();
    return rm;
}

// Blocks until each missing key has been tried. Keys already present are skipped, so overlapping
// lists cost nothing extra; a key that fails to load is left out of the map, and a later call
// tries it again.
void ResourceManager::LoadNow(const std::vector<std::string>& keys) {
    for (const auto& key : keys)
        if (!gameCollections.count(key))
            if (CollectionPtr c = source().LoadCollection(PREFIX_COLLECTION_PATH + key))
                gameCollections[key] = c;
}

// The first manager to wake becomes the instance. Any other destroys its whole object, not just
// this component, and returns before it could be marked to outlive the scene.
void ResourceManager::Awake() {
    if (!_instance) {
        _instance = this;
    } else if (_instance != this) {
        engine::SceneObject::Destroy(&gameObject());
        return;
    }
    if (DontDestroy) engine::SceneObject::DontDestroyOnLoad(&gameObject());
}

void ResourceManager::OnDestroy() {
    // A duplicate turned away in Awake ends up here too; it must neither free the real manager's
    // textures nor clear the instance pointer.
    if (_instance != this) return;
    // The textures stay in memory until unloaded explicitly, so a dying manager frees what it holds.
    for (auto& [key, collection] : gameCollections)
        if (collection)
            for (auto& tex : CollectionTextures(collection)) source().UnloadTexture(tex);
    gameCollections.clear();
    animationCollections.clear();
    dropped_.clear();
    // Let the store forget them too, so a later load reads them afresh instead of reusing emptied pages.
    source().UnloadUnusedAssets();
    _instance = nullptr;
}

// FinishJob leaves the callbacks in place, so they would fire again for the next job unless
// cleared here or replaced.
void ResourceManager::ClearAllEvent() {
    SetBarValue(0);
    loadedFinish = nullptr;
    checkingAds = nullptr;
    loadedPercent = nullptr;
}

// Called at the start of each job. The job does not hide the panel again when it ends; that takes
// a call to Deactive.
void ResourceManager::Active() {
    Log::Info("Resource Manage Active");
    SilenceAudio();
    gameObject().SetActive(true);
}

void ResourceManager::Deactive() {
    gameObject().SetActive(false);
}

engine::Routine ResourceManager::LoadingJob(std::vector<std::string> keyList, float delayTime) {
    return Job(std::move(keyList), delayTime, false, nullptr, 0, 0);
}

engine::Routine ResourceManager::LoadingJobWithAds(std::vector<std::string> keyList, float delayTime,
                                                   std::function<void()> adsAction, float delayAdsTime,
                                                   float adsTimeout) {
    return Job(std::move(keyList), delayTime, true, std::move(adsAction), delayAdsTime, adsTimeout);
}

// Shared body of both loading jobs. Each key owns an equal share of MAX_PERCENT: with 4 keys the
// third starts at 50, and a request that is half done brings the bar to 62.5. A key that cannot be
// loaded still uses up its share, so a missing collection does not stop the job.
engine::Routine ResourceManager::Job(std::vector<std::string> keyList, float delayTime, bool withAds,
                                     std::function<void()> adsAction, float delayAdsTime, float adsTimeout) {
    if (jobRunning_) {
        // Two jobs would both report done: the second scene change would skip a level.
        Log::Warning("ResourceManager: a loading job is already running; the new one is refused");
        co_return;
    }
    // Down again when the job ends or is stopped (its frame goes with it), unless the manager went first.
    struct Running {
        engine::Ref<ResourceManager> manager;
        explicit Running(ResourceManager* m) : manager(m) { m->jobRunning_ = true; }
        ~Running() {
            if (manager) manager->jobRunning_ = false;
        }
    } running(this);
    Active();
    if (withAds) {
        // Lowering this flag wakes the check in Update, so the timeout, clock and hasAds are reset
        // along with it before the routine can yield. adsAction runs after the reset, so a result
        // it sets is not wiped. The ad delay below counts towards the timeout, as Update keeps the
        // clock meanwhile.
        finishCheckAds = false;
        totalTimeout = adsTimeout;
        adsTime = 0;
        hasAds = false;
        if (adsAction) adsAction();
        if (delayAdsTime > 0) co_await engine::WaitSeconds{delayAdsTime};
    }
    Progress progress;
    const std::size_t n = keyList.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (delayTime > 0) co_await engine::WaitSeconds{delayTime};
        const std::string& key = keyList[i];
        // The base of this key's share, computed afresh rather than summed so the last key lands on 100.
        const float base = static_cast<float>(MAX_PERCENT * static_cast<double>(i) / static_cast<double>(n));
        const float share = MAX_PERCENT / static_cast<float>(n);
        Log::Info("Process Collection ---" + key);
        if (auto kept = dropped_.find(key); kept != dropped_.end() && !gameCollections.count(key)) {
            // Dropped by the scene that is ending, wanted by the next: keep it rather than read it again.
            const auto textures = CollectionTextures(kept->second);
            std::erase_if(needRemove, [&textures](const TexturePtr& t) {
                return std::find(textures.begin(), textures.end(), t) != textures.end();
            });
            gameCollections[key] = kept->second;
            // Erased last, because the line above still reads through the iterator.
            dropped_.erase(kept);
        }
        if (gameCollections.count(key)) {
            Log::Info("Exist Collection ---" + key);
        } else {
            std::unique_ptr<CollectionSource::Request> request =
                source().LoadCollectionAsync(PREFIX_COLLECTION_PATH + key);
            // A null request skips the wait and leaves the collection unset; the key then simply
            // counts as processed.
            while (request && !request->isDone()) {
                Report(progress, base + request->progress() * share);
                co_await engine::WaitFrame{};
            }
            CollectionPtr loaded = request ? request->collection() : nullptr;
            // Looked up again because frames have passed since the first test, and LoadNow may
            // have added the key in between.
            if (loaded && !gameCollections.count(key)) {
                Log::Info("Add Collection ---" + key);
                gameCollections[key] = loaded;
            }
        }
        // The last key gets MAX_PERCENT itself rather than a computed value, since FinishJob
        // compares against it.
        const float next =
            (i + 1 == n)
                ? MAX_PERCENT
                : static_cast<float>(MAX_PERCENT * static_cast<double>(i + 1) / static_cast<double>(n));
        Report(progress, next);
        // Gives up a frame even for a key that was already loaded, so the bar can be drawn between
        // keys.
        co_await engine::WaitFrame{};
    }
    if (withAds)
        while (!finishCheckAds) co_await engine::WaitFrame{};
    // Done before the loaded callback runs: it may chain the next job.
    jobRunning_ = false;
    FinishJob(progress);
}

// Passes progress on when it has changed, so a request that stands still does not call back each
// frame. The bar gets a value from 0 to 1, the callback a whole percentage with the fraction cut
// off: 62.5 arrives as 0.625 and 62.
void ResourceManager::Report(Progress& progress, float value) {
    const float r = std::clamp(value, 0.0f, MAX_PERCENT);
    progress.reported = r;
    if (r == progress.last) return;
    progress.last = r;
    SetBarValue(r / MAX_PERCENT);
    if (loadedPercent) loadedPercent(static_cast<int>(r));
}

// The loaded callback depends on the last value reported, so it runs after a job whose progress
// reached the top, with a small tolerance for float error.
void ResourceManager::FinishJob(const Progress& progress) {
    if (std::fabs(progress.last - MAX_PERCENT) <= 1e-4f && loadedFinish) loadedFinish();
}

// Runs the ad check while finishCheckAds is down. It ends in one of two ways: hasAds is up after a
// call to checkingAds, or the summed frame time passes totalTimeout. Without a checkingAds
// callback the timeout alone ends it, and a waiting job goes on after either.
void ResourceManager::Update() {
    if (finishCheckAds) return;
    if (checkingAds) {
        checkingAds();
        if (hasAds) {
            Log::Info("Has Ads");
            finishCheckAds = true;
        }
    }
    adsTime += engine::Time::deltaTime();
    if (adsTime > totalTimeout) {
        Log::Info("TimeOut");
        finishCheckAds = true;
    }
}

// Despite the log texts, no texture is freed here. The animation library is let go, while the
// collection leaves gameCollections, so new bindings fail, and stays whole in dropped_ until a job
// reclaims it or UnloadTextures runs.
void ResourceManager::RemoveCollection(const std::string& key) {
    if (auto it = animationCollections.find(key); it != animationCollections.end()) {
        if (it->second) Log::Info("DestroyImmediate _animationData: " + key);
        animationCollections.erase(it);
        Log::Info("Remove Animation: " + key);
    }
    if (auto it = gameCollections.find(key); it != gameCollections.end()) {
        if (it->second) {
            Log::Info("DestroyImmediate _collectionData: " + key);
            for (auto& tex : CollectionTextures(it->second)) needRemove.push_back(tex);
            dropped_[key] = it->second;
        }
        gameCollections.erase(it);
        Log::Info("Remove Collection: " + key);
    }
}

void ResourceManager::RemoveCollection(const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        RemoveCollection(key);
        Log::Info("RemoveCollection: " + key);
    }
}

void ResourceManager::UnloadTextures() {
    Log::Info("needRemove.Count: " + std::to_string(needRemove.size()));
    while (!needRemove.empty()) {
        // Held by value, so the texture is still referenced when its entry is erased at the end of
        // the pass.
        TexturePtr tex = needRemove.front();
        if (tex && StillDrawn(tex)) {
            Log::Info("Keep texture: " + TextureName(tex));
        } else if (tex) {
            Log::Info("UnloadAsset texture: " + TextureName(tex));
            source().UnloadTexture(tex);
        } else {
            Log::Info("item null");
        }
        needRemove.erase(needRemove.begin());
    }
    // From here on a dropped collection can no longer be reclaimed, since its pages may be
    // unloaded; a later job has to load it again.
    dropped_.clear();
    Log::Info("Finish unload textures");
    // Comes last, when neither needRemove nor dropped_ refers to the assets any more.
    source().UnloadUnusedAssets();
    Log::Info("UnloadUnusedAssets");
}

bool ResourceManager::StillDrawn(const TexturePtr& texture) const {
    // Collections baked onto one atlas share its pages: one dropped must not blank another still kept.
    for (const auto& [key, collection] : gameCollections)
        for (const auto& tex : CollectionTextures(collection))
            if (tex == texture) return true;
    return false;
}

// Null means not loaded, and the binding methods pass that on to the observers.
CollectionPtr ResourceManager::GetCollection(const std::string& key) const {
    auto it = gameCollections.find(key);
    return it == gameCollections.end() ? nullptr : it->second;
}

void ResourceManager::OnDumpState(nlohmann::ordered_json& root) const {
    auto& out = root["resources"];
    out["collections"] = nlohmann::ordered_json::array();
    for (auto& [key, c] : gameCollections) out["collections"].push_back(key);
    out["pendingTextures"] = needRemove.size();
    out["panelShown"] = gameObject().activeInHierarchy();
}

void ResourceManager::SetBarValue(float v) {
    if (progressBar) progressBar->SetValue(v);
}

// Shared by the three sprite kinds. It reuses a component of the wanted kind or adds one, then
// sets the picture, builds and scales it before running the callback, which can therefore count on
// a finished sprite. With no object or collection it returns null and the callback does not run.
template <typename S>
S* ResourceManager::BindSprite(engine::SceneObject* go, const std::string& nameCollection,
                               const std::string& nameSprite, engine::Vec3 scale,
                               const std::function<void()>& finishAddDelegate) {
    CollectionPtr collection = GetCollection(nameCollection);
    if (!go || !collection) return nullptr;
    S* sprite = go->GetComponent<S>();
    if (!sprite) sprite = go->AddComponent<S>();
    sprite->SetSprite(collection, nameSprite);
    sprite->ForceBuild();
    sprite->SetScale(scale);
    if (finishAddDelegate) finishAddDelegate();
    return sprite;
}

engine::Sprite* ResourceManager::SetSprite(engine::SceneObject* go, const std::string& nameCollection,
                                           const std::string& nameSprite, engine::Vec3 scale,
                                           const std::function<void()>& finishAddDelegate) {
    return BindSprite<engine::Sprite>(go, nameCollection, nameSprite, scale, finishAddDelegate);
}

engine::SlicedSprite* ResourceManager::SetSlicedSprite(engine::SceneObject* go,
                                                       const std::string& nameCollection,
                                                       const std::string& nameSprite, engine::Vec3 scale,
                                                       const std::function<void()>& finishAddDelegate) {
    return BindSprite<engine::SlicedSprite>(go, nameCollection, nameSprite, scale, finishAddDelegate);
}

engine::ClippedSprite* ResourceManager::SetClippedSprite(engine::SceneObject* go,
                                                         const std::string& nameCollection,
                                                         const std::string& nameSprite, engine::Vec3 scale,
                                                         const std::function<void()>& finishAddDelegate) {
    return BindSprite<engine::ClippedSprite>(go, nameCollection, nameSprite, scale, finishAddDelegate);
}

engine::TextMesh* ResourceManager::SetTextMesh(engine::SceneObject* go, const std::string& nameCollection,
                                               const std::string& fontName, engine::Vec3 scale,
                                               const std::function<void()>&) {
    // Font files are named after the font with " data" added, the same pattern PreloadScene uses,
    // so a font preloaded there is asked for by the same path.
    const std::string path = PREFIX_FONT_PATH + fontName + " data";
    // The collection just has to be loaded; nothing is taken from it, as the font comes from its
    // own file.
    if (!go || !gameCollections.count(nameCollection)) return nullptr;
    auto* text = go->GetComponent<engine::TextMesh>();
    if (!text) text = go->AddComponent<engine::TextMesh>();
    if (FontPtr font = source().LoadFont(path)) {
        text->SetFont(font);
        text->SetScale(scale);
    } else {
        Log::Info("Can't find " + fontName);
        Log::Errorf("{}: font '{}' not loaded; its text is not drawn", go->Path(), fontName);
    }
    // Runs with or without a font, and the text is returned in both cases, so a missing font does
    // not look like a missing collection to the caller.
    text->ForceBuild();
    return text;
}

engine::AnimatedSprite* ResourceManager::SetAnimatorSprite(engine::SceneObject* go,
                                                           const std::string& pSpriteCollection,
                                                           const std::string& pNameAnimLib,
                                                           const std::string& pNameClip) {
    const std::string path = PREFIX_ANIMATION_PATH + pNameAnimLib;
    // Libraries are cached under the collection they animate: the first one asked for is kept.
    if (!animationCollections.count(pSpriteCollection))
        animationCollections[pSpriteCollection] = source().LoadAnimation(path);
    CollectionPtr collection = GetCollection(pSpriteCollection);
    // The key is present by now, with a null library if loading failed. That null stays cached
    // until RemoveCollection erases the entry.
    AnimationPtr library = animationCollections[pSpriteCollection];
    // An absent collection is not reported as an error here, as the observer logs that case and
    // may bind later.
    if (go && collection && !library)
        Log::Errorf("{}: animation library '{}' not loaded; it plays nothing", go->Path(), pNameAnimLib);
    if (!go || !collection || !library) return nullptr;
    // Added before the animator, which shows its frames through a sprite on the same object; a
    // sprite of another kind is kept.
    if (!go->GetComponent<engine::BaseSprite>()) go->AddComponent<engine::Sprite>();
    auto* animator = go->GetComponent<engine::AnimatedSprite>();
    const bool fresh = animator == nullptr;
    if (fresh) animator = go->AddComponent<engine::AnimatedSprite>();
    const int clipId = library->GetClipIdByName(pNameClip);
    animator->SetLibrary(library);
    engine::AnimationClip* clip = library->GetClip(clipId);
    // The library is already set at this point, so the animator is still returned and can play
    // other clips by name.
    if (!clip) {
        Log::Info("SetAnimatorSprite: no clip '" + pNameClip + "' in " + pNameAnimLib);
        return animator;
    }
    // The first frame stands for the whole clip: if it already has a collection, the clip was
    // bound before and is left alone. Clips belong to the cached library, so one binding serves
    // each object that uses it.
    if (!clip->frames.empty() && !clip->frames.front().collection) {
        if (!fresh) Log::Info("SetAnimatorSprite: binding clip '" + pNameClip + "' to " + pSpriteCollection);
        clip->SetCollection(collection);
    }
    animator->SetDefaultClipId(clipId);
    // Puts the first frame on show at once, which also means that calling this again rewinds the
    // object.
    animator->SetFrame(clip, 0);
    return animator;
}

// A sprite takes precedence: on an object with both a sprite and a text mesh, the text keeps its
// layer.
void ResourceManager::SetSortingLayer(engine::SceneObject* go, const std::string& name, int order) {
    if (!go) return;
    if (auto* sprite = go->GetComponent<engine::BaseSprite>()) {
        sprite->SetSortingLayer(name, order);
    } else if (auto* text = go->GetComponent<engine::TextMesh>()) {
        text->SetSortingLayer(name, order);
    }
}
