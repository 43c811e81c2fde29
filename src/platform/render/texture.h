#pragma once
// Textures: RGBA pixels kept on the CPU until the renderer uploads them (headless runs never touch GL),
// or GPU-only textures made by screenshots and render targets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    enum class Wrap { Clamp, Repeat };
    enum class Filter { Linear, Nearest };

    // Straight-alpha RGBA, row 0 at the top (as PNGs store it).
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);
    // Decodes a PNG file; null when it cannot be read, with a log line or, when `error` is given, the
    // reason there instead (worker threads must not log).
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

    // Renderer use. Uploads on first use; 0 when there is no GL context or nothing to upload.
    unsigned glId();
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Wraps a GL texture the renderer made (screenshots, render targets); takes ownership of `id`.
    static std::shared_ptr<Texture> FromGl(std::string name, int width, int height, unsigned id);
    // Reads RGBA back (top row first); false when there is nothing to read.
    bool ReadPixels(std::vector<std::uint8_t>& out) const;

    // Live textures (leak checks in tests).
    static int liveCount();
    // Renderer use, before its GL context goes: every texture's GPU copy is read back into memory and
    // freed, so a later context (another window) uploads it again.
    static void ReleaseAllGl();

private:
    Texture() = default;
    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned id_ = 0;
    bool dirtyParams_ = true;
    bool loaded_ = true;
    Wrap wrap_ = Wrap::Clamp;
    Filter filter_ = Filter::Linear;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
