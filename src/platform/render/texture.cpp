/*
 * Holds textures from their source, an image file, raw pixels or an existing GL object, through to
 * the GPU. A file texture starts with only its header read; its pixels are decoded later by a
 * worker thread, by glId or by ReadPixels, and the CPU copy is dropped after upload. source_ names
 * a file still to be decoded, and decodeLock_ decides who takes it, so one request is decoded
 * once. The registry of live textures lets ReleaseAllGl carry them over to another GL context.
 * Large QOI pages can skip the whole CPU copy and upload in bands.
 */
#include "platform/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "platform/log/log.h"
#include "platform/render/gl.h"
#include "platform/render/qoi.h"
#include "platform/thread/task.h"

namespace engine {
namespace {
// Atomic because textures are made on loader threads and decoded on workers. live falls again in
// the destructor; the other two only grow.
std::atomic<int> live{0};
std::atomic<int> decodes{0};
std::atomic<int> fileTextures{0};

// Pages from this size up decode at their upload in bands of about kBandBytes (a 2048-wide page: 128 rows).
constexpr std::size_t kBandUploadFrom = 4u << 20, kBandBytes = 1u << 20;

// A file shorter than limit is no error: out shrinks to the bytes actually read.
bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& out, std::size_t limit) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.resize(limit);
    f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(limit));
    out.resize(static_cast<std::size_t>(f.gcount()));
    return !f.bad();
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    // Opened at its end, so tellg gives the size before seeking back to read.
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return false;
    const auto size = f.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    f.seekg(0);
    return static_cast<bool>(
        f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())));
}

// The image's size from its header alone.
bool ReadImageSize(const std::string& path, int& w, int& h, bool& isQoi, std::string& error) {
    std::vector<std::uint8_t> head;
    if (!ReadBytes(path, head, 64) || head.empty()) return error = "cannot open", false;
    isQoi = qoi::IsQoi(head.data(), head.size());
    if (isQoi) return qoi::ReadHeader(head.data(), head.size(), w, h, error);
    int n = 0;
    if (!stbi_info_from_memory(head.data(), static_cast<int>(head.size()), &w, &h, &n))
        return error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format", false;
    return true;
}

// Gives four bytes per pixel, top row first. Decode judges success by the message staying empty,
// so every failure path must set error.
bool DecodeImage(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& px, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return error = "cannot read", false;
    if (qoi::IsQoi(bytes.data(), bytes.size()))
        return qoi::Decode(bytes.data(), bytes.size(), w, h, px, error);
    int n = 0;
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) return error = stbi_failure_reason() ? stbi_failure_reason() : "unknown", false;
    px.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    stbi_image_free(data);
    return true;
}
// Reverses the row order in place: files store the top row first, GL the bottom one.
void FlipRows(std::vector<std::uint8_t>& px, int width, int height) {
    // With 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays. A second call restores the order,
    // which ReadPixels uses.
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    for (int y = 0, z = height - 1; y < z; ++y, --z)
        std::swap_ranges(&px[static_cast<std::size_t>(y) * row], &px[static_cast<std::size_t>(y) * row] + row,
                         &px[static_cast<std::size_t>(z) * row]);
}

// Every texture, for the hand-over between GL contexts (textures are made on loader threads too).
std::mutex registryLock;
// Raw pointers: hold registryLock while walking the set, and take a weak reference for use after
// releasing it.
std::set<Texture*>& Registry() {
    static std::set<Texture*> r;
    return r;
}
void Register(Texture* t) {
    std::lock_guard<std::mutex> g(registryLock);
    Registry().insert(t);
}
}  // namespace

// A few threads that decode queued textures; started on the first request (never in headless runs).
class DecodeWorkers {
  public:
    static DecodeWorkers& Get() {
        static DecodeWorkers w;
        return w;
    }
    // Takes a weak reference, so waiting in the queue does not keep a texture alive. Pushing one
    // twice is allowed: the second Decode finds source_ empty and returns.
    void Push(std::weak_ptr<Texture> t) {
        {
            std::lock_guard<std::mutex> g(lock_);
            if (threads_.empty()) {
                // hardware_concurrency may report 0, which becomes 1 thread; 16 cores still give
                // 4.
                const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
                for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
            }
            queue_.push_back(std::move(t));
        }
        wake_.notify_one();
    }
    // Queued work is thrown away, but a decode already running is finished before its thread is
    // joined.
    ~DecodeWorkers() {
        {
            std::lock_guard<std::mutex> g(lock_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

  private:
    void Work() {
        for (;;) {
            std::weak_ptr<Texture> next;
            {
                std::unique_lock<std::mutex> g(lock_);
                wake_.wait(g, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs with the queue lock released, so other workers and Push can go on. The error is
            // stored in the texture for glId to log, and the rows are flipped here to spare the
            // uploading thread.
            if (auto t = next.lock()) t->Decode(&t->decodeError_, true);
        }
    }
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<Texture>> queue_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

void Texture::DecodeAhead(const std::shared_ptr<Texture>& texture) {
    // Band pages are left out because they are decoded straight into their upload.
    if (!texture || texture->bandUpload_ || texture->decoded()) return;
    // Without threads (the browser) the load that asks decodes now, behind its loading panel.
    if (!BackgroundTask::threaded())
        texture->Decode(&texture->decodeError_, true);
    else
        DecodeWorkers::Get().Push(texture);
}

int Texture::liveCount() {
    return live.load();
}
int Texture::decodeCount() {
    return decodes.load();
}
int Texture::fileGeneration() {
    return fileTextures.load();
}

// Collects what needs uploading, puts workers on it, then uploads it all on the calling thread,
// which must own the GL context.
void Texture::UploadTogether(const std::vector<Texture*>& textures) {
    if (!gl::Ready()) return;
    std::vector<Texture*> todo;
    auto add = [&todo](Texture* t) {
        // Skips unloaded textures, those already on the GPU and duplicates in the list.
        if (t && t->loaded_ && !t->id_ && std::find(todo.begin(), todo.end(), t) == todo.end())
            todo.push_back(t);
    };
    for (Texture* t : textures) add(t);
    // Pages a worker has decoded ahead go up too, though this frame may not show them: their upload is
    // cheap now, and their whole copies leave the CPU before the frame's shaders are built.
    std::vector<std::weak_ptr<Texture>> files;
    {
        // Only weak references are taken under this lock. Dropping the last shared reference here
        // would run the destructor, which takes the same lock and would deadlock.
        std::lock_guard<std::mutex> g(registryLock);
        for (Texture* t : Registry())
            if (!t->file_.empty()) files.push_back(t->weak_from_this());
    }
    std::vector<std::shared_ptr<Texture>> held;
    for (auto& w : files)
        if (auto t = w.lock()) {
            std::unique_lock<std::mutex> d(t->decodeLock_, std::try_to_lock);  // busy: still decoding
            // An empty source_ with pixels present means decoded but not yet uploaded.
            if (d.owns_lock() && t->source_.empty() && !t->pixels_.empty()) {
                add(t.get());
                held.push_back(std::move(t));
            }
        }
    // The largest first: the main thread decodes it itself in bands straight into the GPU copy (no whole
    // copy of it is held) while the workers decode the others whole; it then uploads each in that order,
    // or decodes one itself when no worker has taken it yet.
    std::stable_sort(todo.begin(), todo.end(), [](const Texture* a, const Texture* b) {
        // Multiplied as long long so the area of a very large page cannot overflow an int.
        return static_cast<long long>(a->width_) * a->height_ >
               static_cast<long long>(b->width_) * b->height_;
    });
    // A band page in first place is left to this thread. Later band pages are queued as well: if a
    // worker takes source_ first, glId uploads its whole copy, otherwise glId does the bands and
    // the worker finds nothing to do.
    if (todo.size() > 1 && BackgroundTask::threaded())
        for (std::size_t i = todo[0]->bandUpload_ ? 1 : 0; i < todo.size(); ++i)
            if (!todo[i]->decoded()) DecodeWorkers::Get().Push(todo[i]->weak_from_this());
    for (Texture* t : todo) t->glId();
}

// Call while the old context is still current: textures without a file are read back from it
// before their GL objects are deleted.
void Texture::ReleaseAllGl() {
    if (!gl::Ready()) return;
    std::vector<Texture*> all;
    {
        std::lock_guard<std::mutex> g(registryLock);
        all.assign(Registry().begin(), Registry().end());
    }
    for (Texture* t : all) {
        if (!t->id_) continue;
        if (!t->file_.empty()) {
            // Its pixels never change: decode the file again for the next context instead of reading back.
            std::lock_guard<std::mutex> d(t->decodeLock_);
            // Restoring source_ makes the texture count as undecoded again, so the next glId takes
            // the normal decode path.
            if (t->loaded_ && t->pixels_.empty()) t->source_ = t->file_;
        } else if (t->loaded_ && t->pixels_.empty()) {
            std::vector<std::uint8_t> px;
            // ReadPixels returns the top row first, which agrees with pixelsBottomUp_ being false
            // after an upload, so the next upload flips it correctly.
            if (t->ReadPixels(px)) t->pixels_ = std::move(px);
        }
        gl::DeleteTextures(1, &t->id_);
        t->id_ = 0;
        t->dirtyParams_ = true;
    }
}

// FromPixels, FromFile and FromGl all start here, so each texture is counted and registered once,
// matching what the destructor undoes.
std::shared_ptr<Texture> Texture::Make(std::string name, int width, int height) {
    std::shared_ptr<Texture> t(new Texture());
    ++live;
    Register(t.get());
    t->name_ = std::move(name);
    t->width_ = width;
    t->height_ = height;
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    std::shared_ptr<Texture> t = Make(std::move(name), width, height);
    t->pixels_ = std::move(rgba);
    // The upload reads width x height x 4 bytes, 16 for a 2x2 image, whatever the vector holds. A
    // wrong length is therefore replaced by a transparent image of the right size.
    if (t->pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Log::Errorf("texture {}: {} bytes for {}x{} pixels", t->name_, t->pixels_.size(), width, height);
        t->pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    }
    return t;
}

// Fails only on the header; broken pixel data shows up later, when the image is decoded. The
// message goes to error if given, otherwise to the log.
std::shared_ptr<Texture> Texture::FromFile(const std::string& path, const std::string& name,
                                           std::string* error) {
    int w = 0, h = 0;
    bool isQoi = false;
    std::string why;
    if (!ReadImageSize(path, w, h, isQoi, why)) {
        why = fmt::format("cannot read image {}: {}", path, why);
        if (error)
            *error = why;
        else
            Log::Error(why);
        return nullptr;
    }
    std::shared_ptr<Texture> t = Make(name, w, h);
    // source_ is emptied by whoever decodes it, while file_ stays so the image can be decoded
    // again for another context.
    t->source_ = path;
    t->file_ = path;
    ++fileTextures;
    // Only QOI has a row decoder here. A 1024x1024 page is exactly 4 MiB and qualifies; 1024x1023
    // does not.
    t->bandUpload_ =
        isQoi && static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u >= kBandUploadFrom;
    return t;
}

// Also true for textures that never had a file and for failed decodes. It waits while a decode is
// running, since Decode holds the lock throughout.
bool Texture::decoded() const {
    std::lock_guard<std::mutex> g(decodeLock_);
    return source_.empty();
}

// A second caller blocks until the first is done, then finds source_ empty and the pixels in
// place. True means nothing was left to decode, even if an earlier attempt failed.
bool Texture::Decode(std::string* error, bool forUpload) const {
    std::lock_guard<std::mutex> g(decodeLock_);
    if (source_.empty()) return true;
    // Taken before the work starts, so a broken file is not tried again on each draw. The clear is
    // needed because a moved-from string has no guaranteed content.
    const std::string path = std::move(source_);
    source_.clear();
    ++decodes;
    int w = 0, h = 0;
    std::string why;
    const std::size_t want = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
    if (DecodeImage(path, w, h, pixels_, why) && (w != width_ || h != height_))
        why = fmt::format("{}x{} pixels where its header said {}x{}", w, h, width_, height_);
    if (why.empty()) {
        if (forUpload) FlipRows(pixels_, width_, height_);
        pixelsBottomUp_ = forUpload;
        return true;
    }
    why = fmt::format("cannot decode image {}: {}; it draws transparent", path, why);
    if (error)
        *error = why;
    else
        Log::Error(why);
    // A buffer of the expected size lets the upload go ahead as usual.
    pixels_.assign(want, 0);
    return false;
}

// Takes ownership of id: Unload, ReleaseAllGl and the destructor delete it.
std::shared_ptr<Texture> Texture::FromGl(std::string name, int width, int height, unsigned id) {
    std::shared_ptr<Texture> t = Make(std::move(name), width, height);
    t->id_ = id;
    return t;
}

std::shared_ptr<Texture> Texture::White() {
    static auto t = FromPixels("White", 1, 1, {255, 255, 255, 255});
    return t;
}

// A new texture on each call, unlike White(), so changing or unloading it affects no other user.
std::shared_ptr<Texture> Texture::TransparentPixel() {
    return FromPixels("Transparent", 1, 1, {0, 0, 0, 0});
}

// Made on demand and shared while someone holds it; unknown names give null and are not cached.
std::shared_ptr<Texture> Texture::Builtin(const std::string& name) {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (auto it = cache.find(name); it != cache.end())
        if (auto t = it->second.lock()) return t;
    std::shared_ptr<Texture> t;
    if (name == "Line/Solid") {
        // A soft-edged band across v so wide lines keep smooth borders.
        const int w = 4, h = 16;
        std::vector<std::uint8_t> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[(y * w + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = (y == 0 || y == h - 1) ? 96 : 255;
            }
        t = FromPixels(name, w, h, std::move(px));
    } else if (name == "Line/Dotted") {
        // One round dot per repeat, square texture: the dot spacing equals the line width times the scale.
        const int s = 32;
        std::vector<std::uint8_t> px(s * s * 4);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                // The dot is centred at x = 8, y = 16 and reaches 8 texels sideways and 12.8 up
                // and down. At y = 16, column 8 is solid, column 15 has d of about 0.88 and alpha
                // 152, and column 16 is past the edge, so the right half is the gap between dots.
                float dx = (x + 0.5f - s * 0.25f) / (s * 0.25f), dy = (y + 0.5f - s * 0.5f) / (s * 0.4f);
                float d = dx * dx + dy * dy;
                std::uint8_t* p = &px[(y * s + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = d < 0.8f ? 255 : d < 1.0f ? static_cast<std::uint8_t>((1.0f - d) / 0.2f * 255) : 0;
            }
        t = FromPixels(name, s, s, std::move(px));
    }
    if (!t) return nullptr;
    t->SetWrap(Wrap::Repeat);
    cache[name] = t;
    return t;
}

// Leaving the registry under its lock means a walker holding that lock never meets a destroyed
// texture.
Texture::~Texture() {
    --live;
    {
        std::lock_guard<std::mutex> g(registryLock);
        Registry().erase(this);
    }
    if (id_ && gl::Ready()) gl::DeleteTextures(1, &id_);
}

// Only records the choice, so it works before a context exists; the next glId passes it to GL.
void Texture::SetWrap(Wrap w) {
    wrap_ = w;
    dirtyParams_ = true;
}
void Texture::SetFilter(Filter f) {
    filter_ = f;
    dirtyParams_ = true;
}

// Permanent for this object: with loaded_ false, glId returns 0 and ReleaseAllGl does not bring
// the image back.
void Texture::Unload() {
    std::lock_guard<std::mutex> g(decodeLock_);
    source_.clear();
    pixels_.clear();
    // clear alone would keep the memory reserved.
    pixels_.shrink_to_fit();
    pixelsBottomUp_ = false;
    if (id_ && gl::Ready()) gl::DeleteTextures(1, &id_);
    id_ = 0;
    loaded_ = false;
}

// Uploads on first use, so it belongs on the GL thread. It binds the texture only when uploading
// or changing parameters; callers must not rely on the binding.
unsigned Texture::glId() {
    if (!loaded_ || !gl::Ready()) return 0;
    if (!id_ && !UploadInBands()) {
        // Waits for a worker that is busy with this image, decodes it here if none took it, and
        // returns at once if it is ready.
        Decode();
        {
            std::lock_guard<std::mutex> g(decodeLock_);
            // Reports a worker's failure; the exchange empties the message so it is logged once.
            if (!decodeError_.empty()) Log::Error(std::exchange(decodeError_, {}));
        }
        if (pixels_.empty()) return 0;
        gl::GenTextures(1, &id_);
        gl::BindTexture(GL_TEXTURE_2D, id_);
        ApplyParams();  // before the image: under the default mipmapping filter a driver may plan a mip chain
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL rows start at the bottom: upload the image bottom row first so v = 0 is the bottom. Flipped in
        // place (the CPU copy is dropped right after), so a large atlas needs no second buffer; a worker's
        // decode flipped it already.
        if (!pixelsBottomUp_) FlipRows(pixels_, width_, height_);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       pixels_.data());
        // The CPU copy is kept only for pixel reads in tests; atlases are large, so drop it.
        pixels_.clear();
        pixels_.shrink_to_fit();
        pixelsBottomUp_ = false;
    }
    // Reached with the flag set only when wrap or filter changed after the upload.
    if (dirtyParams_) {
        gl::BindTexture(GL_TEXTURE_2D, id_);
        ApplyParams();
    }
    return id_;
}

// Acts on whichever texture is bound, so bind this one first. Only level 0 is ever uploaded, so
// the minifying filter must not be a mipmapping one.
void Texture::ApplyParams() {
    const GLint wrap = wrap_ == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filt = filter_ == Filter::Linear ? GL_LINEAR : GL_NEAREST;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filt);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filt);
    dirtyParams_ = false;
}

// False means nothing was done and glId must take the whole-image path. True means id_ is set,
// even if the file was broken and the texture is transparent.
bool Texture::UploadInBands() {
    std::string path;
    {
        std::lock_guard<std::mutex> g(decodeLock_);
        if (!bandUpload_ || source_.empty()) return false;
        // Taking the path under the lock keeps a worker from decoding the same image.
        path = std::exchange(source_, {});
    }
    ++decodes;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4u;
    // A 4096-wide page has 16384 bytes per row, giving 64 rows; a row larger than a band still
    // gives 1.
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, kBandBytes / rowBytes));
    std::vector<std::uint8_t> bytes, band(static_cast<std::size_t>(bandRows) * rowBytes);
    std::string why;
    qoi::RowDecoder decoder;
    if (!ReadWholeFile(path, bytes))
        why = "cannot read";
    else if (decoder.Begin(bytes.data(), bytes.size(), why) &&
             (decoder.width() != width_ || decoder.height() != height_))
        why = fmt::format("{}x{} pixels where its header said {}x{}", decoder.width(), decoder.height(),
                          width_, height_);
    gl::GenTextures(1, &id_);
    gl::BindTexture(GL_TEXTURE_2D, id_);
    ApplyParams();
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null data only reserves storage with undefined content, so every row has to be written
    // below.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL rows start at the bottom: each band is written bottom row first and lands above the rest.
    for (int row = 0; why.empty() && row < height_;) {
        const int n = std::min(bandRows, height_ - row);
        if (!decoder.Rows(n, band.data(), true, why)) break;
        // For a 1024x1100 page the bands have 256 rows and land at y = 844, 588, 332 and 76; the
        // last 76 rows land at 0.
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, height_ - row - n, width_, n, GL_RGBA, GL_UNSIGNED_BYTE,
                          band.data());
        row += n;
    }
    if (!why.empty()) {
        Log::Errorf("cannot decode image {}: {}; it draws transparent", path, why);
        std::fill(band.begin(), band.end(), std::uint8_t{0});
        // Covers the whole texture, including bands already uploaded, so neither half an image nor
        // undefined storage is drawn.
        for (int row = 0; row < height_; row += bandRows)
            gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width_, std::min(bandRows, height_ - row), GL_RGBA,
                              GL_UNSIGNED_BYTE, band.data());
    }
    return true;
}

// Gives the top row first, from the CPU copy when there is one and otherwise from the GPU. False
// means there was neither, or GL was not ready.
bool Texture::ReadPixels(std::vector<std::uint8_t>& out) const {
    if (loaded_ && !id_) Decode();
    if (!pixels_.empty()) {
        out = pixels_;
        // Flips the caller's copy only; pixels_ stays ready for its upload.
        if (pixelsBottomUp_) FlipRows(out, width_, height_);
        return true;
    }
    if (!id_ || !gl::Ready()) return false;
    // Through a temporary framebuffer (GLES has no glGetTexImage).
    GLuint fbo = 0;
    gl::GenFramebuffers(1, &fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // Leaves the default framebuffer bound, not the one bound before the call, so a caller in the
    // middle of drawing must bind its own again.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteFramebuffers(1, &fbo);
    out.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4u;
    // GL returned the bottom row first: with 3 rows, output row 0 comes from raw row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(height_ - 1 - y) * row], row,
                    &out[static_cast<std::size_t>(y) * row]);
    return true;
}

}  // namespace engine
