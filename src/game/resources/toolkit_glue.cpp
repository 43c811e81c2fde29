/*
 * Connects the resource code to the engine. Small helpers read a collection's textures or a
 * texture's name and mute the audio, while a file-local source forwards loads and unloads to
 * engine::ResourceStore. An asynchronous collection load comes back as a request to poll until it
 * is done; in a deterministic run it is already done when returned, so callers use the same steps
 * either way.
 */
#include "game/resources/toolkit_glue.h"

#include "game/resources/collection_source.h"
#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/toolkit/resources.h"

namespace resources_glue {
// Hands back a copy of the list, empty for a null collection, so a caller can loop over it without
// a check and even drop the collection meanwhile.
std::vector<TexturePtr> CollectionTextures(const CollectionPtr& collection) {
    return collection ? collection->textures : std::vector<TexturePtr>{};
}
std::string TextureName(const TexturePtr& texture) {
    return texture ? texture->name() : std::string();
}
void SilenceAudio() {
    if (auto* audio = engine::AudioHelper::Instance()) {
        audio->SetBackgroundVolume(0);
        audio->SetEffectVolume(0);
    }
}
}  // namespace resources_glue

namespace {
class StoreRequest : public CollectionSource::Request {
  public:
    explicit StoreRequest(std::unique_ptr<engine::CollectionRequest> r) : r_(std::move(r)) {}
    // Already finished (headless runs load in place).
    explicit StoreRequest(CollectionPtr done) : done_(std::move(done)), finished_(true) {}
    // With no platform request held, this reports done, progress is 1 and the collection is null,
    // so a polling loop ends instead of waiting forever.
    bool isDone() const override { return finished_ || !r_ || r_->isDone(); }
    float progress() const override { return finished_ || !r_ ? 1.0f : r_->progress(); }
    // finished_ decides here, not done_, so a load in place that gave null is still reported as
    // finished with null.
    CollectionPtr collection() override { return finished_ ? done_ : r_ ? r_->collection() : nullptr; }

  private:
    std::unique_ptr<engine::CollectionRequest> r_;
    CollectionPtr done_;
    bool finished_ = false;
};

// The platform's resource store.
class StoreSource : public CollectionSource {
  public:
    std::unique_ptr<Request> LoadCollectionAsync(const std::string& path) override {
        // Replayed and recorded runs must be frame-exact; a worker thread would finish on any frame.
        if (engine::Engine::Get().deterministic())
            return std::make_unique<StoreRequest>(engine::ResourceStore::LoadCollection(path));
        return std::make_unique<StoreRequest>(engine::ResourceStore::LoadCollectionAsync(path));
    }
    CollectionPtr LoadCollection(const std::string& path) override {
        return engine::ResourceStore::LoadCollection(path);
    }
    AnimationPtr LoadAnimation(const std::string& path) override {
        return engine::ResourceStore::LoadAnimation(path);
    }
    FontPtr LoadFont(const std::string& path) override { return engine::ResourceStore::LoadFont(path); }
    void UnloadTexture(const TexturePtr& texture) override { engine::ResourceStore::UnloadTexture(texture); }
    void UnloadUnusedAssets() override { engine::ResourceStore::UnloadUnusedAssets(); }
};
}  // namespace

// The source is built on the first call and shared by every later one.
CollectionSource& CollectionSource::Default() {
    static StoreSource s;
    return s;
}
