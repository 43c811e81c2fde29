#pragma once
// Textures: RGBA pixels kept on the CPU until the renderer uploads them (headless runs never touch GL),
// or GPU-only textures made by screenshots and render targets. A texture read from a file knows its size
// at once and decodes its pixels only when they are needed (the first upload or pixel read, or a loader
// that decodes ahead on a worker thread), so headless runs decode nothing. Large atlas pages are decoded
// at their upload a band of rows at a time straight into the GPU copy, never held whole in memory, unless
// a frame about to draw several new pages decodes them side by side first (UploadTogether).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class DecodeWorkers;

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    enum class Wrap { Clamp, Repeat };
    enum class Filter { Linear, Nearest };

    // Straight-alpha RGBA, row 0 at the top (as PNGs store it).
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);
    // An image file (QOI, or PNG for hand-made data): only its header is read now, for the size; the
    // pixels are decoded on first need. Null when the file is missing or its header unreadable, with a log
    // line or, when `error` is given, the reason there instead (worker threads must not log).
    static std::shared_ptr<Texture> FromFile(const std::string& path, const std::string& name,
                                             std::string* error = nullptr);
    // Shared 1x1 textures.
    static std::shared_ptr<Texture> White();
    static std::shared_ptr<Texture> TransparentPixel();
    // Built-in line textures by name: "Line/Solid", "Line/Dotted" (repeat-wrapped); null for others.
    static std::shared_ptr<Texture> Builtin(const std::string& name);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int width() const { return width_; }
    int height() const { return height_; }
    Wrap wrap() const { return wrap_; }
    void SetWrap(Wrap w);
    Filter filter() const { return filter_; }
    void SetFilter(Filter f);
    // False once unloaded: sprites using it draw nothing.
    bool loaded() const { return loaded_; }
    // Frees the pixels and the GPU copy.
    void Unload();

    // Decodes the file's pixels now, when not done yet (any thread; loaders call it off the main thread
    // before a window's upload). A file that cannot be decoded is logged once and leaves transparent
    // pixels of the texture's size. False when it could not be decoded; the reason goes to `error` when
    // given (worker threads must not log), else to the log. `forUpload` also puts the rows in GL's order
    // there and then, so that the upload on the main thread is a plain copy.
    bool Decode(std::string* error = nullptr, bool forUpload = false) const;
    bool decoded() const;
    // A large QOI page: decoded in bands at its upload, so loaders leave it alone (a whole RGBA copy beside
    // the GPU's would cost more memory than the decode costs time).
    bool decodesAtUpload() const { return bandUpload_; }
    // Queues the decode on a background worker (for a window's loads: the main thread goes on, and the
    // first upload waits only for what is not done yet). Does nothing once decoded or for pages decoded
    // at upload.
    static void DecodeAhead(const std::shared_ptr<Texture>& texture);

    // Renderer use. Uploads on first use; 0 when there is no GL context or nothing to upload.
    unsigned glId();
    bool uploaded() const { return id_ != 0; }
    // Renderer use, before a frame draws: uploads those of `textures` not on the GPU yet, their decodes
    // first run side by side on the workers (large pages too, whole, each uploaded as soon as it is done),
    // so a frame showing several new atlases waits for its slowest one, not for all of them in turn.
    static void UploadTogether(const std::vector<Texture*>& textures);
    // Counts the textures made from files: when it moves, a frame may draw pages it has never uploaded.
    static int fileGeneration();
    // Wraps a GL texture the renderer made (screenshots, render targets); takes ownership of `id`.
    static std::shared_ptr<Texture> FromGl(std::string name, int width, int height, unsigned id);
    // Reads RGBA back (top row first); false when there is nothing to read.
    bool ReadPixels(std::vector<std::uint8_t>& out) const;

    // Live textures (leak checks in tests).
    static int liveCount();
    // Images decoded from files since start (headless runs keep it at 0).
    static int decodeCount();
    // Renderer use, before its GL context goes: every texture's GPU copy is read back into memory and
    // freed, so a later context (another window) uploads it again.
    static void ReleaseAllGl();

  private:
    friend class DecodeWorkers;
    Texture() = default;
    static std::shared_ptr<Texture> Make(std::string name, int width, int height);  // counted and registered
    bool UploadInBands();  // creates id_ from a pending large QOI page; false when this is not one
    void ApplyParams();    // wrap and filter of the bound texture
    std::string name_;
    int width_ = 0, height_ = 0;
    // Set while the file is not decoded yet; guarded by decodeLock_.
    mutable std::string source_;
    std::string file_;  // the file it came from, if any: a later GL context decodes it again
    mutable std::mutex decodeLock_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::string decodeError_;      // a worker's decode failure, logged by the main thread
    mutable bool pixelsBottomUp_ = false;  // pixels_ already in GL's row order (decoded for upload)
    unsigned id_ = 0;
    bool dirtyParams_ = true;
    bool loaded_ = true;
    bool bandUpload_ = false;
    Wrap wrap_ = Wrap::Clamp;
    Filter filter_ = Filter::Linear;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
