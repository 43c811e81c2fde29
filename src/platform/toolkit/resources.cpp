/*
 * Loads collections, animation libraries and fonts from the data folder and shares them through
 * weak caches keyed by resource path. A synchronous load checks the path, tries the cache, reads
 * and parses the JSON, fetches the pages and records the result. An asynchronous one does the
 * reading on a worker and leaves the cache and the upload to the first collection() call after it
 * is done. Pages have a map of their own, so different assets can share a texture.
 */
#include "platform/toolkit/resources.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/render/gl.h"

namespace engine {
namespace {
// The entries are weak, so the cache keeps nothing alive by itself. No lock guards these maps:
// ReadCollection, which runs on workers, must not touch them.
struct Cache {
    std::map<std::string, std::weak_ptr<SpriteCollection>> collections;
    std::map<std::string, std::weak_ptr<AnimationLibrary>> animations;
    std::map<std::string, std::weak_ptr<Font>> fonts;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// Resource paths are relative names inside the data folder.
bool SafePath(const std::string& p) {
    // The ".." test is a plain substring search, so a name such as "a..b" is refused as well.
    return !p.empty() && p.front() != '/' && p.find("..") == std::string::npos &&
           p.find('\\') == std::string::npos;
}

// Keeps the trailing slash, so a page name can be appended directly: "a/b/c.json" gives "a/b/",
// and a bare file name gives an empty string.
std::string Folder(const std::string& file) {
    auto s = file.rfind('/');
    return s == std::string::npos ? std::string() : file.substr(0, s + 1);
}

// Atlas pages by file: collections and fonts baked onto one page share one texture, so what is drawn
// from either batches together. An unloaded page is read afresh by the next load.
TexturePtr LoadPage(const std::string& file, std::string* error) {
    static std::mutex lock;  // collections load on worker threads too
    static std::map<std::string, std::weak_ptr<Texture>> pages;
    // Normalizing makes different spellings of one file share a key: "data/Collection/../p.png"
    // becomes "data/p.png".
    const std::string key = std::filesystem::path(file).lexically_normal().generic_string();
    // The lock is held through the read as well, so two threads asking for the same page cannot
    // each create a texture for it.
    std::lock_guard<std::mutex> g(lock);
    if (auto it = pages.find(key); it != pages.end()) {
        // A texture can still be held after Unload. It is passed over here, and the fresh one
        // takes its place in the map.
        if (auto t = it->second.lock(); t && t->loaded()) return t;
    }
    auto t = Texture::FromFile(key, std::filesystem::path(key).stem().string(), error);
    if (t) pages[key] = t;
    return t;
}

template <typename T>
std::shared_ptr<T> Cached(std::map<std::string, std::weak_ptr<T>>& m, const std::string& key) {
    // An entry whose asset has died locks to null, so callers treat it just like a missing one.
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second.lock();
}

// Reads a collection (any thread): the definition, and each page's size from its header. With `decode`
// (a window will draw them) the pages are decoded here too, but for the large ones that decode at their
// upload; `progress` gets 0..1 as pages are done.
SpriteCollectionPtr ReadCollection(const std::string& dataDir, const std::string& path, bool decode,
                                   std::atomic<float>* progress, std::string& error) {
    std::string text;
    std::string file = dataDir + "/" + path + ".json";
    if (!ReadFile(file, text)) return error = "no such collection", nullptr;
    auto c = std::make_shared<SpriteCollection>();
    std::vector<std::string> pages;
    std::vector<Vec2> sizes;
    if (!SpriteCollection::ParseDefinition(text, *c, pages, sizes, error)) return nullptr;
    const std::string folder = Folder(file);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::string why;
        auto tex = LoadPage(folder + pages[i], &why);
        if (!tex) return error = why, nullptr;
        // Compares the page with the size its definition gives before any decoding is spent on it.
        if (tex->width() != static_cast<int>(sizes[i].x) || tex->height() != static_cast<int>(sizes[i].y))
            return error = "page " + pages[i] + " size differs from its definition", nullptr;
        if (decode && !tex->decodesAtUpload() && !tex->Decode(&why, true)) return error = why, nullptr;
        c->textures.push_back(tex);
        // Dividing by one more than the page count leaves room for the final step: three pages
        // report 0.25, 0.5 and 0.75, and Run stores the 1.
        if (progress) progress->store(static_cast<float>(i + 1) / static_cast<float>(pages.size() + 1));
    }
    return c;
}
}  // namespace

// ---- CollectionRequest ---------------------------------------------------------------------------------

CollectionRequest::~CollectionRequest() {
    // The worker writes into this object through `this`, so the members must outlive it.
    // Destroying an unfinished request therefore blocks until its load ends.
    worker_.Wait();
}

void CollectionRequest::Run(std::string dataDir, bool decode) {
    worker_.Start([this, dataDir, decode] {
        std::string error;
        result_ = ReadCollection(dataDir, path_, decode, &progress_, error);
        if (!result_) error_ = error;
        progress_.store(1.0f);
        // Must stay the last store: `result_` and `error_` are plain members, and readers look at
        // them only after seeing this flag set.
        done_.store(true);
    });
}

bool CollectionRequest::isDone() const {
    return done_.load();
}
float CollectionRequest::progress() const {
    return progress_.load();
}

// The first call after completion records the collection in the cache and uploads its pages, or
// logs the failure. Later calls return the same result without repeating that work.
SpriteCollectionPtr CollectionRequest::collection() {
    if (!done_.load()) return nullptr;
    worker_.Wait();
    if (!delivered_) {
        delivered_ = true;
        if (result_) {
            // Another load of the same path may have finished first: share that one.
            auto& m = TheCache().collections;
            if (auto existing = Cached(m, path_))
                result_ = existing;
            else
                m[path_] = result_;
            // Upload now, on the main thread behind the loading panel, not at the first draw.
            for (auto& t : result_->textures) t->glId();
        } else {
            Log::Errorf("collection {} not loaded: {}", path_, error_);
        }
    }
    return result_;
}

// ---- ResourceStore -------------------------------------------------------------------------------------

SpriteCollectionPtr ResourceStore::LoadCollection(const std::string& path) {
    if (!SafePath(path)) return Log::Errorf("bad resource path '{}'", path), nullptr;
    auto& m = TheCache().collections;
    if (auto c = Cached(m, path)) return c;
    std::string error;
    auto c = ReadCollection(Paths::DataDir(), path, false, nullptr, error);
    if (!c) {
        Log::Errorf("collection {} not loaded: {}", path, error);
        return nullptr;
    }
    m[path] = c;
    // A window will draw them: decode in the background while the scene goes on loading.
    if (gl::Ready())
        for (auto& t : c->textures) Texture::DecodeAhead(t);
    return c;
}

std::unique_ptr<CollectionRequest> ResourceStore::LoadCollectionAsync(const std::string& path) {
    std::unique_ptr<CollectionRequest> r(new CollectionRequest(path));
    if (!SafePath(path)) {
        Log::Errorf("bad resource path '{}'", path);
        r->error_ = "bad path";
        r->progress_ = 1;
        r->done_ = true;
        // Marks the request as delivered so that collection() returns null without logging the bad
        // path a second time.
        r->delivered_ = true;
        return r;
    }
    // A cached collection finishes the request at once, with no worker. `delivered_` stays false,
    // so the first collection() call still uploads any pages not yet on the GPU.
    if (auto c = Cached(TheCache().collections, path)) {
        r->result_ = c;
        r->progress_ = 1;
        r->done_ = true;
        return r;
    }
    // The folder and the window state are read here, on the calling thread, and passed to the
    // worker as copies.
    r->Run(Paths::DataDir(), gl::Ready());
    return r;
}

AnimationLibraryPtr ResourceStore::LoadAnimation(const std::string& path) {
    if (!SafePath(path)) return Log::Errorf("bad resource path '{}'", path), nullptr;
    auto& m = TheCache().animations;
    if (auto a = Cached(m, path)) return a;
    std::string text, error;
    if (!ReadFile(Paths::Data(path + ".json"), text))
        return Log::Errorf("animation library {} not loaded: cannot read {}", path,
                           Paths::Data(path + ".json")),
               nullptr;
    auto lib = std::make_shared<AnimationLibrary>();
    if (!AnimationLibrary::Parse(text, *lib, error)) {
        Log::Errorf("animation library {}: {}", path, error);
        return nullptr;
    }
    // Frames are bound only to collections held at this moment; this loop does not load any. A
    // later cache hit returns the library without running it again.
    for (auto& clip : lib->clips)
        for (auto& f : clip.frames)
            if (auto c = FindLoadedCollection(f.collectionName)) {
                f.collection = c;
                f.spriteId = c->GetSpriteIdByName(f.spriteName);
            }
    m[path] = lib;
    return lib;
}

FontPtr ResourceStore::LoadFont(const std::string& pathIn) {
    std::string path = pathIn;
    const std::string suffix = " data";
    // "Font/Main data" becomes "Font/Main" before the lookup, so both spellings share one cache
    // entry.
    if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        path.resize(path.size() - suffix.size());
    if (!SafePath(path)) return Log::Errorf("bad resource path '{}'", pathIn), nullptr;
    auto& m = TheCache().fonts;
    if (auto f = Cached(m, path)) return f;
    std::string text, error, page;
    std::string file = Paths::Data(path + ".json");
    if (!ReadFile(file, text)) return Log::Errorf("font {} not loaded: cannot read {}", path, file), nullptr;
    auto font = std::make_shared<Font>();
    if (!Font::Parse(text, *font, page, error)) {
        Log::Errorf("font {}: {}", path, error);
        return nullptr;
    }
    // The page name is taken relative to the folder of the font's JSON file.
    font->texture = LoadPage(Folder(file) + page, &error);
    if (!font->texture) return Log::Errorf("font {} not loaded: {}", path, error), nullptr;
    if (gl::Ready()) Texture::DecodeAhead(font->texture);
    m[path] = font;
    return font;
}

SpriteCollectionPtr ResourceStore::FindLoadedCollection(const std::string& name) {
    // Finds only collections that were loaded under "Collection/" plus this name, and does not
    // start a load.
    return Cached(TheCache().collections, "Collection/" + name);
}

void ResourceStore::UnloadTexture(const TexturePtr& texture) {
    if (texture) texture->Unload();
}

// Counts entries of the three asset maps only; the page map inside LoadPage is separate.
int ResourceStore::UnloadUnusedAssets() {
    int n = 0;
    auto sweep = [&n](auto& m) {
        for (auto it = m.begin(); it != m.end();)
            if (it->second.expired()) {
                it = m.erase(it);
                ++n;
            } else {
                ++it;
            }
    };
    Cache& c = TheCache();
    sweep(c.collections);
    sweep(c.animations);
    sweep(c.fonts);
    return n;
}

// Only the cache entries go. Assets still held stay valid, but the next load of the same path
// builds a second object beside them.
void ResourceStore::Clear() {
    Cache& c = TheCache();
    c.collections.clear();
    c.animations.clear();
    c.fonts.clear();
}

}  // namespace engine
