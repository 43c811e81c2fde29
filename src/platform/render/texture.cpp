/*
 * Holds images as CPU pixels until glId first uploads them, then drops the CPU copy and keeps only
 * the GL texture. Each texture enters a locked registry when it is made and leaves it when
 * destroyed, which lets ReleaseAllGl pull GPU-only images back into memory before a context goes
 * away. The next glId call then uploads them again. CPU rows run top first and GL rows bottom
 * first, so both upload and read-back flip them.
 */
#include "platform/render/texture.h"

#include <stb_image.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "platform/log/log.h"
#include "platform/render/gl.h"

namespace engine {
namespace {
std::atomic<int> live{0};
// Every texture, for the hand-over between GL contexts (textures are made on loader threads too).
std::mutex registryLock;
std::set<Texture*>& Registry() {
    static std::set<Texture*> r;
    return r;
}
void Register(Texture* t) {
    std::lock_guard<std::mutex> g(registryLock);
    Registry().insert(t);
}
}  // namespace

int Texture::liveCount() { return live.load(); }

void Texture::ReleaseAllGl() {
    if (!gl::Ready()) return;
    // The list is copied so that the lock is not held during the slow GL read-backs below.
    std::vector<Texture*> all;
    {
        std::lock_guard<std::mutex> g(registryLock);
        all.assign(Registry().begin(), Registry().end());
    }
    for (Texture* t : all) {
        if (!t->id_) continue;
        // Only a loaded texture without CPU pixels needs reading back; one that was unloaded must
        // stay empty. This has to come before the delete, as the GL copy may be the only one.
        if (t->loaded_ && t->pixels_.empty()) {
            std::vector<std::uint8_t> px;
            if (t->ReadPixels(px)) t->pixels_ = std::move(px);
        }
        gl::DeleteTextures(1, &t->id_);
        t->id_ = 0;
        // Wrap and filter belong to the GL texture object, so the next one needs them set again.
        t->dirtyParams_ = true;
    }
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    std::shared_ptr<Texture> t(new Texture());
    ++live;
    Register(t.get());
    t->name_ = std::move(name);
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    // Four bytes per pixel: a 2x2 image needs exactly 16. Any other size is logged and replaced by
    // transparent black, because glId and ReadPixels index rows by width and height and would run
    // past a shorter buffer.
    if (t->pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Log::Errorf("texture {}: {} bytes for {}x{} pixels", t->name_, t->pixels_.size(), width, height);
        t->pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    }
    return t;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, const std::string& name, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image convert to RGBA whatever the file holds; n receives the file's
    // own channel count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        std::string why = fmt::format("cannot read image {}: {}", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        if (error) *error = why;
        else Log::Error(why);
        return nullptr;
    }
    std::vector<std::uint8_t> px(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    stbi_image_free(data);
    return FromPixels(name, w, h, std::move(px));
}

// Starts with no CPU pixels but with an id, so glId skips the upload and only applies wrap and
// filter. The destructor, Unload and ReleaseAllGl delete that id like any other.
std::shared_ptr<Texture> Texture::FromGl(std::string name, int width, int height, unsigned id) {
    std::shared_ptr<Texture> t(new Texture());
    ++live;
    Register(t.get());
    t->name_ = std::move(name);
    t->width_ = width;
    t->height_ = height;
    t->id_ = id;
    return t;
}

std::shared_ptr<Texture> Texture::White() {
    static auto t = FromPixels("White", 1, 1, {255, 255, 255, 255});
    return t;
}

std::shared_ptr<Texture> Texture::TransparentPixel() { return FromPixels("Transparent", 1, 1, {0, 0, 0, 0}); }

std::shared_ptr<Texture> Texture::Builtin(const std::string& name) {
    // Weak entries share a texture while someone uses it and let it be freed afterwards; a later
    // request draws it again.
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
                // The first and last of the 16 rows get alpha 96, which forms the soft edge.
                p[3] = (y == 0 || y == h - 1) ? 96 : 255;
            }
        t = FromPixels(name, w, h, std::move(px));
    } else if (name == "Line/Dotted") {
        // One round dot per repeat, square texture: the dot spacing equals the line width times the scale.
        const int s = 32;
        std::vector<std::uint8_t> px(s * s * 4);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                // Offsets from the dot's centre, scaled so that d = 1 is its rim. With s = 32 the
                // centre is (8, 16) and the radii are 8 across and 12.8 up, so the dot fills the
                // left half and the right half is the gap.
                float dx = (x + 0.5f - s * 0.25f) / (s * 0.25f), dy = (y + 0.5f - s * 0.5f) / (s * 0.4f);
                float d = dx * dx + dy * dy;
                std::uint8_t* p = &px[(y * s + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // Solid up to d = 0.8, then a linear fade to the rim: d = 0.9 gives 0.1 / 0.2 *
                // 255, about 127.
                p[3] = d < 0.8f ? 255 : d < 1.0f ? static_cast<std::uint8_t>((1.0f - d) / 0.2f * 255) : 0;
            }
        t = FromPixels(name, s, s, std::move(px));
    }
    if (!t) return nullptr;
    t->SetWrap(Wrap::Repeat);
    cache[name] = t;
    return t;
}

Texture::~Texture() {
    --live;
    {
        // Leaving the registry under the lock keeps later ReleaseAllGl calls from picking up a
        // dead pointer.
        std::lock_guard<std::mutex> g(registryLock);
        Registry().erase(this);
    }
    if (id_ && gl::Ready()) gl::DeleteTextures(1, &id_);
}

void Texture::SetWrap(Wrap w) {
    wrap_ = w;
    dirtyParams_ = true;
}
void Texture::SetFilter(Filter f) {
    filter_ = f;
    dirtyParams_ = true;
}

// Name and size survive, but loaded_ turns false and nothing here sets it back, so glId returns 0
// from then on.
void Texture::Unload() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    if (id_ && gl::Ready()) gl::DeleteTextures(1, &id_);
    id_ = 0;
    loaded_ = false;
}

// Must run on the thread that owns the GL context. It binds this texture only when it uploads or
// applies parameters, so callers still have to bind the returned id themselves.
unsigned Texture::glId() {
    if (!loaded_ || !gl::Ready()) return 0;
    if (!id_) {
        if (pixels_.empty()) return 0;
        gl::GenTextures(1, &id_);
        gl::BindTexture(GL_TEXTURE_2D, id_);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL rows start at the bottom: upload the image bottom row first so v = 0 is the bottom.
        std::vector<std::uint8_t> flipped(pixels_.size());
        const std::size_t row = static_cast<std::size_t>(width_) * 4u;
        for (int y = 0; y < height_; ++y)
            std::copy_n(&pixels_[static_cast<std::size_t>(height_ - 1 - y) * row], row, &flipped[static_cast<std::size_t>(y) * row]);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        // The CPU copy is kept only for pixel reads in tests; atlases are large, so drop it.
        pixels_.clear();
        pixels_.shrink_to_fit();
        dirtyParams_ = true;
    }
    // Also covers a fresh upload: GL's default minifying filter expects mipmaps, and none are made
    // here, so the texture would not sample properly until this has run.
    if (dirtyParams_) {
        gl::BindTexture(GL_TEXTURE_2D, id_);
        GLint wrap = wrap_ == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        GLint filt = filter_ == Filter::Linear ? GL_LINEAR : GL_NEAREST;
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filt);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filt);
        dirtyParams_ = false;
    }
    return id_;
}

bool Texture::ReadPixels(std::vector<std::uint8_t>& out) const {
    if (!pixels_.empty()) {
        out = pixels_;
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
    // Leaves the default framebuffer bound, not the one bound before the call; a caller drawing
    // elsewhere must bind its target again.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteFramebuffers(1, &fbo);
    out.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4u;
    // Undoes the upload flip, so the result can go straight back into pixels_. With height 4,
    // output row 0 comes from GL row 3.
    for (int y = 0; y < height_; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(height_ - 1 - y) * row], row, &out[static_cast<std::size_t>(y) * row]);
    return true;
}

}  // namespace engine
