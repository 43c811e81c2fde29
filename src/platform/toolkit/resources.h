#pragma once
// The resource store: baked assets by path ("Collection/<Name>", "Animation/<Name>", "Font/<Name> data"),
// read from the data folder. Loaded assets are cached while someone holds them.
#include <atomic>
#include <memory>
#include <string>

#include "platform/thread/task.h"
#include "platform/toolkit/animation.h"
#include "platform/toolkit/collection.h"
#include "platform/toolkit/font.h"

namespace engine {

// An asynchronous collection load: the JSON and the pages are read on a worker thread, and decoded there
// when a window will draw them (headless runs decode nothing); the textures are uploaded on the main
// thread when delivered. Poll isDone() once per frame.
class CollectionRequest {
  public:
    ~CollectionRequest();
    bool isDone() const;
    float progress() const;  // 0 to 1
    // The collection once done; null when it could not be loaded.
    SpriteCollectionPtr collection();
    const std::string& path() const { return path_; }

  private:
    friend class ResourceStore;
    explicit CollectionRequest(std::string path) : path_(std::move(path)) {}
    void Run(std::string dataDir, bool decode);
    std::string path_;
    BackgroundTask worker_;
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0};
    SpriteCollectionPtr result_;
    std::string error_;
    bool delivered_ = false;
};

class ResourceStore {
  public:
    // Null (and a log line) when the path names no such asset.
    static SpriteCollectionPtr LoadCollection(const std::string& path);
    static std::unique_ptr<CollectionRequest> LoadCollectionAsync(const std::string& path);
    static AnimationLibraryPtr LoadAnimation(const std::string& path);
    static FontPtr LoadFont(const std::string& path);  // a trailing " data" is ignored

    // A collection that is loaded and held by someone, by collection name (for animation frames).
    static SpriteCollectionPtr FindLoadedCollection(const std::string& name);
    // Frees a texture's memory now (sprites using it draw nothing afterwards).
    static void UnloadTexture(const TexturePtr& texture);
    // Drops cache entries nobody holds any more. Returns how many were dropped.
    static int UnloadUnusedAssets();
    static void Clear();
};

}  // namespace engine
