#pragma once
// The GL renderer. It exists only while a window (GL context) exists: Renderer::Get() is null headless,
// and everything that asks for pixels then gets an empty texture instead.
//
// Each frame the enabled cameras draw, by depth, into an off-screen frame buffer of the drawable size,
// which is then shown on the window. Screenshots and captures read that frame buffer, so they always
// hold the last complete frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace engine {

// An off-screen colour target (with a depth buffer when depthBits > 0).
class RenderTexture {
  public:
    RenderTexture(int width, int height, int depthBits = 0);
    ~RenderTexture();
    int width() const { return width_; }
    int height() const { return height_; }
    // The colour texture (null headless).
    const TexturePtr& texture() const { return texture_; }
    // Renderer use.
    unsigned framebuffer();
    void Release();

  private:
    int width_, height_, depthBits_;
    unsigned fbo_ = 0, depth_ = 0;
    TexturePtr texture_;
};
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

struct RenderStats {
    int drawCalls = 0;
    int sprites = 0;  // renderables emitted
    int batches = 0;
    int vertices = 0;
    double cpuMicros = 0;  // building and submitting the frame (without the buffer swap or frame cap)
};

class Renderer {
  public:
    // Null when there is no GL context (headless).
    static Renderer* Get();

    // Draws every enabled camera into the frame buffer (window use).
    void RenderFrame();
    // Draws one camera into its target or the given framebuffer at the given size.
    void RenderCamera(Camera& cam, unsigned framebuffer, int width, int height);
    const RenderStats& stats() const { return stats_; }
    // Drawn in world units through the main camera after every camera, on top of the whole frame
    // (the physics view). Null: none.
    static void SetWorldOverlay(std::function<void(DrawList&)> fn);

    // The frame buffer holding the last frame.
    unsigned frameFramebuffer() const { return frameFbo_; }
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }

    // Reads the last frame as RGBA, top row first: the whole window when a bar picture was shown with it.
    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& w, int& h);

    // A picture for the bars of a window much taller than the game's picture (a phone held upright): it is
    // drawn, keeping its shape, in the middle of the bar under the picture. `x y w h` is its rectangle in
    // the page, in texels from the page's top-left; it should be opaque (it is copied, not blended).
    struct BarPicture {
        TexturePtr page;
        int x = 0, y = 0, w = 0, h = 0;
    };
    static void SetBarPicture(BarPicture picture);
    // Bars at least this share of the window's height show the bar picture.
    static constexpr float kBarPictureMinShare = 0.15f;

    // Window module use.
    static std::unique_ptr<Renderer> Create();  // needs a current GL context
    ~Renderer();
    void Resize(int drawableW, int drawableH);
    void PresentToWindow(int drawableW, int drawableH);
    void DrawBatches(const DrawList& list, const float viewProj[16]);

  private:
    Renderer() = default;
    bool Init();
    void DrawWorldOverlay();
    void DrawCamera(Camera& cam, unsigned framebuffer, int width, int height);  // from gathered_
    int FillList(Camera& cam, int height);  // list_ with what the camera shows; the renderables emitted
    void UploadNewPages();
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned frameFbo_ = 0, frameTex_ = 0;
    int frameW_ = 0, frameH_ = 0;
    // The window's whole picture (frame, bars and bar picture), kept only while a bar picture shows.
    unsigned windowFbo_ = 0, windowTex_ = 0;
    int windowW_ = 0, windowH_ = 0;
    bool windowShown_ = false;
    // Reads the bar picture's page.
    unsigned barFbo_ = 0, barTexId_ = 0;
    bool barReadable_ = false;
    bool PresentWithBarPicture(int w, int h);
    RenderStats stats_;
    // This frame's draw calls, kept so the frame that sets a new peak can be described.
    struct DrawnBatch {
        int layer, order;
        const Texture* texture;
        const Material* material;
    };
    std::vector<DrawnBatch> drawn_;
    DrawList list_;
    std::vector<GatheredRenderable> gathered_;  // this frame's, for every camera
    int pagesSeen_ = -1;                        // Texture::fileGeneration() at the last UploadNewPages
    static inline std::function<void(DrawList&)> worldOverlay_;
};

// Graphics services that work with or without a window.
class Graphics {
  public:
    // A texture holding the last drawn frame, screen size (an empty texture of that size headless).
    static TexturePtr CaptureScreen(const std::string& name);
    // Renders every enabled camera except those `skip` accepts into a new texture of the screen size.
    static TexturePtr RenderCamerasToTexture(const std::string& name,
                                             const std::function<bool(Camera&)>& skip);
    // Writes the last frame as a PNG; false headless or on a write error.
    static bool SaveScreenshot(const std::string& path);
    // Last frame's statistics (zeros headless).
    static RenderStats LastStats();
    // The most draw calls one frame of this run took (0 headless): the state dump's "render" section.
    static int PeakDrawCalls();
    // What each draw call of the first frame that took PeakDrawCalls() drew, in order: "layer:order
    // texture shader" (the dump's "peakFrame"), so a level over its budget shows which batches split.
    static const std::vector<std::string>& PeakFrameBatches();
};

// Writes RGBA pixels (top row first) as a PNG.
bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
