#pragma once
// How the collection manager reaches the platform's resource store. The default source uses the toolkit's
// loaders; tests swap in a fake so the loading job can be driven frame by frame.
#include <memory>
#include <string>

#include "game/resources/toolkit_types.h"

class CollectionSource {
  public:
    // One asynchronous load, polled once per frame.
    class Request {
      public:
        virtual ~Request() = default;
        virtual bool isDone() const = 0;
        virtual float progress() const = 0;  // 0 to 1
        // The loaded asset when it is a sprite collection; null when missing or of another kind.
        virtual CollectionPtr collection() = 0;
    };

    virtual ~CollectionSource() = default;
    virtual std::unique_ptr<Request> LoadCollectionAsync(const std::string& path) = 0;
    virtual CollectionPtr LoadCollection(const std::string& path) = 0;
    virtual AnimationPtr LoadAnimation(const std::string& path) = 0;
    virtual FontPtr LoadFont(const std::string& path) = 0;
    virtual void UnloadTexture(const TexturePtr& texture) = 0;
    virtual void UnloadUnusedAssets() = 0;

    // The source the game uses unless a test installed another.
    static CollectionSource& Default();
};
