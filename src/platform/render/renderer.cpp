/*
 * Draws the scene through OpenGL into an off-screen frame and then shows that frame in the window.
 * RenderFrame gathers the renderables once, then for each camera fills the shared draw list with
 * what it sees and sends the batches to DrawBatches; PresentToWindow puts the finished frame on
 * the window, with bars and, if there is one, a bar picture. Create must succeed first, since it
 * loads GL and builds the buffers and the default shader. Textures made here have row 0 at the
 * bottom, as GL has it, so ReadFrame turns the rows round. Graphics offers captures, screenshots
 * and statistics on top, and copes with there being no renderer.
 */
#include "platform/render/renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/render/gl.h"
#include "platform/render/screen.h"
#include "platform/render/sorting.h"

namespace engine {
namespace {
// Not owned: Create sets it, and the destructor clears it if it still points to that renderer.
Renderer* current = nullptr;
RenderStats lastStats;
// Only rises; RenderFrame raises it together with the batch descriptions of the same frame.
int peakDrawCalls = 0;
std::vector<std::string> peakFrameBatches;
Renderer::BarPicture barPicture;

struct ProgramInfo {
    // The inputs every draw sets, looked up once when the program is first used.
    GLint viewProj = -1, mainTex = -1, color = -1;
    std::unordered_map<std::string, GLint> locations;  // material inputs, by name
    // Looks the name up in GL once and remembers the answer, also when it is -1. GL ignores values
    // set at location -1, so a material may hold inputs its shader does not use.
    GLint Loc(GLuint program, const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = gl::GetUniformLocation(program, name.c_str());
        locations[name] = l;
        return l;
    }
};
// Keyed by GL program id. Ids have meaning only within one context, so the renderer's destructor
// empties the map; a later context may hand out the same ids.
std::unordered_map<GLuint, ProgramInfo>& Programs() {
    static std::unordered_map<GLuint, ProgramInfo> p;
    return p;
}
ProgramInfo& Info(GLuint program) {
    auto [it, fresh] = Programs().try_emplace(program);
    if (fresh) {
        it->second.viewProj = gl::GetUniformLocation(program, "u_viewProj");
        it->second.mainTex = gl::GetUniformLocation(program, "_MainTex");
        it->second.color = gl::GetUniformLocation(program, "_Color");
    }
    return it->second;
}

// The storage starts with undefined contents, so whoever uses it must clear or overwrite it. The
// texture stays bound on return, which Resize relies on to change the filters.
GLuint MakeColorTexture(int w, int h) {
    GLuint t = 0;
    gl::GenTextures(1, &t);
    gl::BindTexture(GL_TEXTURE_2D, t);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}
}  // namespace

// ---- RenderTexture -------------------------------------------------------------------------------------

RenderTexture::RenderTexture(int w, int h, int depthBits)
    : width_(w > 0 ? w : 1), height_(h > 0 ? h : 1), depthBits_(depthBits) {
    // Without GL the texture object still exists with its size but has id 0, and framebuffer()
    // then returns 0.
    if (gl::Ready()) {
        texture_ = Texture::FromGl("RenderTexture", width_, height_, MakeColorTexture(width_, height_));
    } else {
        texture_ = Texture::FromGl("RenderTexture", width_, height_, 0);
    }
}

RenderTexture::~RenderTexture() {
    Release();
}

// Makes the framebuffer on first use and returns the same one afterwards. The first call leaves it
// bound, so callers bind the target they want after calling.
unsigned RenderTexture::framebuffer() {
    if (fbo_ || !gl::Ready() || !texture_ || !texture_->glId()) return fbo_;
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glId(), 0);
    if (depthBits_ > 0) {
        gl::GenRenderbuffers(1, &depth_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render target incomplete");
    return fbo_;
}

// Frees the framebuffer and the depth buffer but not the colour texture, which may be shared with
// others. A later framebuffer() builds them again around the same texture.
void RenderTexture::Release() {
    if (gl::Ready()) {
        if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
        if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    }
    fbo_ = depth_ = 0;
}

// ---- Renderer ------------------------------------------------------------------------------------------

Renderer* Renderer::Get() {
    return current;
}

std::unique_ptr<Renderer> Renderer::Create() {
    if (!gl::Load()) return nullptr;
    gl::SetReady(true);
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->Init()) {
        gl::SetReady(false);
        return nullptr;
    }
    current = r.get();
    return r;
}

// Records the Vertex layout once in the vertex array object; drawing later only binds that and
// refills the buffers. Attribute locations 0 to 3 (position, uv, colour, tile rectangle) must
// match the shaders' inputs.
bool Renderer::Init() {
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    // Must come before the attribute pointers: each of them remembers the array buffer bound at
    // that moment.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::EnableVertexAttribArray(0);
    gl::EnableVertexAttribArray(1);
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, u)));
    // GL_TRUE maps the bytes 0 to 255 onto 0 to 1 in the shader; the 16-bit tile rectangle below
    // is scaled the same way.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, tile)));
    // Needed by everything else: batches without a shader of their own and the final window quad
    // use it.
    if (!Shader::Default()->Program()) return false;
    Resize(Screen::width(), Screen::height());
    return gl::GetError() == GL_NO_ERROR;
}

Renderer::~Renderer() {
    // Another renderer may have taken the place since, and its pointer must stay.
    if (current == this) current = nullptr;
    barPicture = {};  // its texture must not outlive the texture registry (the game offers it again)
    if (gl::Ready()) {
        // Assets outlive the window (caches, tests with several windows): hand them to the next context.
        Texture::ReleaseAllGl();
        Shader::ReleaseAllGl();
        if (frameFbo_) gl::DeleteFramebuffers(1, &frameFbo_);
        if (frameTex_) gl::DeleteTextures(1, &frameTex_);
        if (windowFbo_) gl::DeleteFramebuffers(1, &windowFbo_);
        if (windowTex_) gl::DeleteTextures(1, &windowTex_);
        if (barFbo_) gl::DeleteFramebuffers(1, &barFbo_);
        gl::DeleteBuffers(1, &vbo_);
        gl::DeleteBuffers(1, &ibo_);
        gl::DeleteVertexArrays(1, &vao_);
    }
    Programs().clear();
}

// Does nothing for an empty size or an unchanged one. Otherwise it replaces the frame, so the old
// picture is lost and the new one starts out black.
void Renderer::Resize(int w, int h) {
    if (w <= 0 || h <= 0 || (w == frameW_ && h == frameH_ && frameFbo_)) return;
    if (frameFbo_) gl::DeleteFramebuffers(1, &frameFbo_);
    if (frameTex_) gl::DeleteTextures(1, &frameTex_);
    frameW_ = w;
    frameH_ = h;
    frameTex_ = MakeColorTexture(w, h);
    // Shown texel for texel (PresentToWindow); nothing else samples it.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::GenFramebuffers(1, &frameFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTex_, 0);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
}

// Draws one frame off screen. The counters and the batch record start empty, each draw adds to
// them, and the totals are published at the end.
void Renderer::RenderFrame() {
    auto start = std::chrono::steady_clock::now();
    stats_ = {};
    drawn_.clear();
    // Gathered once per frame; FillList then picks from this list for each camera.
    GatherRenderables(gathered_);
    if (pagesSeen_ != Texture::fileGeneration()) UploadNewPages();
    for (Camera* cam : Camera::allCameras()) {
        if (cam->targetTexture) {
            DrawCamera(*cam, cam->targetTexture->framebuffer(), cam->targetTexture->width(),
                       cam->targetTexture->height());
        } else {
            DrawCamera(*cam, frameFbo_, frameW_, frameH_);
        }
    }
    if (worldOverlay_) DrawWorldOverlay();
    // Time spent on this thread preparing and submitting the frame, which does not cover work the
    // GPU still has to do.
    stats_.cpuMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    lastStats = stats_;
    // Strictly greater, so the first frame that reaches a peak is the one described, and the
    // strings are built only on such frames.
    if (stats_.drawCalls > peakDrawCalls) {
        peakDrawCalls = stats_.drawCalls;
        peakFrameBatches.clear();
        const auto& layers = SortingLayers::Names();
        for (const DrawnBatch& d : drawn_) {
            // A layer number without a name is written as the number itself.
            const std::string layer = d.layer >= 0 && static_cast<std::size_t>(d.layer) < layers.size()
                                          ? layers[static_cast<std::size_t>(d.layer)]
                                          : std::to_string(d.layer);
            const Shader* shader =
                d.material && d.material->shader() ? d.material->shader().get() : Shader::Default().get();
            peakFrameBatches.push_back(layer + ":" + std::to_string(d.order) + " " +
                                       (d.texture ? d.texture->name() : "white") + " " + shader->name());
        }
    }
}

void Renderer::SetWorldOverlay(std::function<void(DrawList&)> fn) {
    worldOverlay_ = std::move(fn);
}

// Draws over the finished cameras, always into the frame, with the main camera's view. There is
// nothing to draw with when no main camera exists.
void Renderer::DrawWorldOverlay() {
    Camera* cam = Camera::main();
    if (!cam || frameH_ <= 0) return;
    gl::BindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    gl::Viewport(0, 0, frameW_, frameH_);
    list_.Clear();
    list_.SetView(cam->WorldRect());  // not the last camera's: that may be the HUD's
    // World size of one pixel row: a view 10 units high on 1000 rows gives 0.01.
    list_.unitsPerPixel = cam->WorldRect().height / static_cast<float>(frameH_);
    worldOverlay_(list_);
    list_.Build();
    float vp[16];
    cam->ViewProjection(vp);
    DrawBatches(list_, vp);
}

// For drawing outside RenderFrame, so it gathers again. Its counts go into stats_, which the next
// RenderFrame clears.
void Renderer::RenderCamera(Camera& cam, unsigned fbo, int w, int h) {
    GatherRenderables(gathered_);
    DrawCamera(cam, fbo, w, h);
}

// Rebuilds the shared list for one camera and returns how many renderables were emitted. The
// list's earlier contents are gone, so it must be drawn before the next call.
int Renderer::FillList(Camera& cam, int h) {
    list_.Clear();
    list_.SetView(cam.WorldRect());
    list_.unitsPerPixel = h > 0 ? cam.WorldRect().height / static_cast<float>(h) : list_.unitsPerPixel;
    const int emitted = CollectRenderables(list_, cam.cullingMask, gathered_);
    list_.Build();
    return emitted;
}

// A frame after new pages were loaded (the first of a scene) may show several of them for the first
// time: their decodes run side by side before drawing instead of one after another at each draw.
void Renderer::UploadNewPages() {
    // Noted first, so this extra pass runs once per change of the generation and not on each
    // frame.
    pagesSeen_ = Texture::fileGeneration();
    std::vector<Texture*> pages;
    for (Camera* cam : Camera::allCameras()) {
        // Fills the list just to learn which textures the camera will need. The count is ignored
        // here, so sprites are not counted twice.
        FillList(*cam, cam->targetTexture ? cam->targetTexture->height() : frameH_);
        for (const Batch& b : list_.batches()) {
            pages.push_back(b.state.texture);
            if (b.state.material)
                for (auto& [name, t] : b.state.material->textures()) pages.push_back(t.get());
        }
    }
    Texture::UploadTogether(pages);
}

// Clears the target as the camera asks, then draws its list. Other clear flags leave the target as
// it is, so a later camera can draw over an earlier one.
void Renderer::DrawCamera(Camera& cam, unsigned fbo, int w, int h) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::Viewport(0, 0, w, h);
    if (cam.clearFlags == ClearFlags::SolidColor) {
        Color c = cam.backgroundColor;
        gl::ClearColor(c.r, c.g, c.b, c.a);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == ClearFlags::Depth) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    stats_.sprites += FillList(cam, h);
    // The camera's aspect follows its target; Screen gives the window's.
    float vp[16];
    cam.ViewProjection(vp);
    DrawBatches(list_, vp);
}

// Uploads the vertices and indices of the whole list once, then makes one draw call for each
// batch, using its range of indices.
void Renderer::DrawBatches(const DrawList& list, const float vp[16]) {
    if (list.batches().empty()) return;
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex)),
                   list.vertices().data(), GL_STREAM_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                   list.indices().data(), GL_STREAM_DRAW);
    gl::Enable(GL_BLEND);
    // With no depth test, order alone decides what covers what: a later batch is drawn over an
    // earlier one.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    stats_.vertices += static_cast<int>(list.vertices().size());
    stats_.batches += static_cast<int>(list.batches().size());
    for (const Batch& b : list.batches()) {
        Material* mat = b.state.material;
        Shader* shader = mat && mat->shader() ? mat->shader().get() : Shader::Default().get();
        GLuint prog = shader->Program();
        if (!prog) continue;  // a shader that failed to build draws nothing (logged once)
        Texture* tex = b.state.texture;
        // Skips the batch instead of showing a white shape in its place.
        if (tex && !tex->loaded()) continue;
        GLuint texId = tex ? tex->glId() : 0;
        if (!texId) texId = Texture::White()->glId();
        gl::UseProgram(prog);
        ProgramInfo& info = Info(prog);
        gl::UniformMatrix4fv(info.viewProj, 1, GL_FALSE, vp);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, texId);
        gl::Uniform1i(info.mainTex, 0);
        // Uniforms keep their value in the program, so a colour set by an earlier material with
        // the same shader would tint this batch.
        if (!mat) gl::Uniform4f(info.color, 1, 1, 1, 1);
        BlendMode blend = mat ? mat->blend : BlendMode::Alpha;
        if (mat) {
            for (auto& [n, v] : mat->floats()) gl::Uniform1f(info.Loc(prog, n), v);
            for (auto& [n, v] : mat->ints()) gl::Uniform1i(info.Loc(prog, n), v);
            for (auto& [n, v] : mat->vectors()) gl::Uniform4f(info.Loc(prog, n), v.x, v.y, v.z, v.w);
            // Unit 0 holds the main texture, so the material's other textures start at 1.
            // `_MainTex` is skipped because the batch's own texture already fills that role.
            int unit = 1;
            for (auto& [n, t] : mat->textures()) {
                if (n == "_MainTex") continue;
                GLuint id = t ? t->glId() : 0;
                gl::ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                gl::BindTexture(GL_TEXTURE_2D, id ? id : Texture::White()->glId());
                gl::Uniform1i(info.Loc(prog, n), unit);
                ++unit;
            }
            // Later code binds textures without choosing a unit, so unit 0 is made active again.
            gl::ActiveTexture(GL_TEXTURE0);
        }
        if (blend == BlendMode::Opaque) {
            gl::Disable(GL_BLEND);
        } else {
            gl::Enable(GL_BLEND);
            // Alpha has its own factors so that the target's coverage adds up: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75. Using the source alpha for both would give 0.5.
            if (blend == BlendMode::Additive)
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
            else
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // With a buffer bound the pointer argument is a byte offset: first index 6 means 24.
        gl::DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
        // Counts the batches that were really drawn, so it can be lower than stats_.batches.
        ++stats_.drawCalls;
        drawn_.push_back({b.state.layer, b.state.order, tex, mat});
    }
    gl::BindVertexArray(0);
}

// Kept outside the renderer object and read at each present. A renderer's destructor empties it,
// so it has to be set again for the next one.
void Renderer::SetBarPicture(BarPicture picture) {
    barPicture = std::move(picture);
}

// Composes frame, bars and bar picture in a window-sized buffer (so screenshots show what the player sees)
// and copies it to the window. False when there is no bar tall enough or no picture to show.
bool Renderer::PresentWithBarPicture(int w, int h) {
    const BarPicture& bp = barPicture;
    // offsetY counts from the top of the window: with 1000 rows, an offset of 100 and a frame of
    // 800 rows, 100 are left below.
    const int bar = h - Screen::offsetY() - frameH_;  // the bar under the picture
    if (!bp.page || !bp.page->loaded() || bp.w <= 0 || bp.h <= 0 ||
        static_cast<float>(bar) < kBarPictureMinShare * static_cast<float>(h))
        return false;
    const GLuint pageId = bp.page->glId();
    if (!pageId) return false;
    // The page is attached again when its GL id changes, as it does after a new upload under
    // another id. The check for readability, with its warning, runs once per id.
    if (!barFbo_ || barTexId_ != pageId) {
        if (!barFbo_) gl::GenFramebuffers(1, &barFbo_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, barFbo_);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pageId, 0);
        barTexId_ = pageId;
        barReadable_ = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!barReadable_)
            Log::Warning("bar picture: its page cannot be read as a frame buffer; bars stay black");
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!barReadable_) return false;
    // The window-sized buffer is made on first use and gets a new texture when the window's size
    // changes; the framebuffer itself is kept.
    if (!windowFbo_ || windowW_ != w || windowH_ != h) {
        if (windowTex_) gl::DeleteTextures(1, &windowTex_);
        if (!windowFbo_) gl::GenFramebuffers(1, &windowFbo_);
        windowTex_ = MakeColorTexture(w, h);
        gl::BindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, windowTex_, 0);
        windowW_ = w, windowH_ = h;
    }
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFbo_);
    gl::Viewport(0, 0, w, h);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    const int x = Screen::offsetX(), top = h - Screen::offsetY() - frameH_;
    gl::BlitFramebuffer(0, 0, frameW_, frameH_, x, top, x + frameW_, top + frameH_, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
    // The picture fills at most 90% of the bar's width and 70% of its height, centred in it.
    const float fit = std::min(0.9f * static_cast<float>(w) / static_cast<float>(bp.w),
                               0.7f * static_cast<float>(bar) / static_cast<float>(bp.h));
    const int pw = static_cast<int>(static_cast<float>(bp.w) * fit),
              ph = static_cast<int>(static_cast<float>(bp.h) * fit);
    const int px = (w - pw) / 2, py = (bar - ph) / 2;  // GL rows from the bottom: the bar starts at row 0
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, barFbo_);
    // Pages are uploaded bottom row first (v = 0 at the bottom), so the rectangle's rows count from there.
    const int pageH = bp.page->height(), y0 = pageH - bp.y - bp.h;
    gl::BlitFramebuffer(bp.x, y0, bp.x + bp.w, y0 + bp.h, px, py, px + pw, py + ph, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, windowFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both sides have the same size, so this copies pixel for pixel.
    gl::BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Shows the last frame in a window of w by h pixels. The result is remembered in windowShown_,
// which tells ReadFrame which buffer holds what is on screen.
void Renderer::PresentToWindow(int w, int h) {
    windowShown_ = PresentWithBarPicture(w, h);
    if (windowShown_) return;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, w, h);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    // The picture keeps its shape, where the window module placed it; bars (the clear colour) fill the rest.
    const int x = Screen::offsetX(), top = h - Screen::offsetY() - frameH_;  // GL counts rows from the bottom
    // Drawn as one opaque quad through the sprite shader, texel for texel (the frame samples nearest): a
    // blit would have a software rasterizer build a shader of its own on the first frame (about 20 ms).
    gl::Viewport(x, top, frameW_, frameH_);
    // Position and uv of the four corners. The positions are already in clip space, so the
    // identity matrix is used and the viewport above places the quad.
    const Vertex quad[4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
    const std::uint32_t corners[6] = {0, 1, 2, 2, 1, 3};
    gl::BindVertexArray(vao_);
    // Overwrites the shared buffers, which does no harm because DrawBatches fills them afresh each
    // time.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    const GLuint prog = Shader::Default()->Program();
    ProgramInfo& info = Info(prog);
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    gl::UseProgram(prog);
    gl::UniformMatrix4fv(info.viewProj, 1, GL_FALSE, kIdentity);
    // Materials using the default shader may have left another colour in the program.
    gl::Uniform4f(info.color, 1, 1, 1, 1);
    gl::Uniform1i(info.mainTex, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, frameTex_);
    // The frame's alpha can be below 1, and blending would let the black clear colour show
    // through. DrawBatches switches blending on again.
    gl::Disable(GL_BLEND);
    gl::DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    gl::BindVertexArray(0);
}

// Copies the shown picture into rgba, top row first, and sets w and h to its size. Reading back
// makes the CPU wait for the GPU, so it does not belong in each frame.
bool Renderer::ReadFrame(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    if (!frameFbo_) return false;
    const bool window = windowShown_ && windowFbo_;
    w = window ? windowW_ : frameW_;
    h = window ? windowH_ : frameH_;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    gl::BindFramebuffer(GL_FRAMEBUFFER, window ? windowFbo_ : frameFbo_);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4u;
    // GL delivers the bottom row first. With three rows, output row 0 comes from raw row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(h - 1 - y) * row], row,
                    &rgba[static_cast<std::size_t>(y) * row]);
    return true;
}

// ---- Graphics ------------------------------------------------------------------------------------------

TexturePtr Graphics::CaptureScreen(const std::string& name) {
    Renderer* r = Renderer::Get();
    // Without a renderer the caller gets a texture with a name and the screen's size but GL id 0.
    if (!r || !r->frameFramebuffer()) return Texture::FromGl(name, Screen::width(), Screen::height(), 0);
    GLuint t = MakeColorTexture(r->frameWidth(), r->frameHeight());
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, r->frameFramebuffer());
    gl::BindTexture(GL_TEXTURE_2D, t);
    // Copies on the GPU from the framebuffer bound for reading into the texture bound just above.
    gl::CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, r->frameWidth(), r->frameHeight());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return Texture::FromGl(name, r->frameWidth(), r->frameHeight(), t);
}

TexturePtr Graphics::RenderCamerasToTexture(const std::string& name,
                                            const std::function<bool(Camera&)>& skip) {
    Renderer* r = Renderer::Get();
    int w = r ? r->frameWidth() : Screen::width(), h = r ? r->frameHeight() : Screen::height();
    if (!r) return Texture::FromGl(name, w, h, 0);
    // Lives only for this call. Its destructor frees the framebuffer and depth buffer, while the
    // texture pointer taken below keeps the picture.
    RenderTexture target(w, h, 24);
    for (Camera* cam : Camera::allCameras()) {
        if (skip && skip(*cam)) continue;
        // Draws into the shared target even when the camera has a target texture of its own. Each
        // camera's clear flags decide whether it wipes what the earlier ones drew.
        r->RenderCamera(*cam, target.framebuffer(), w, h);
    }
    TexturePtr tex = target.texture();
    tex->SetName(name);
    return tex;
}

bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    // A buffer that is too short is refused, since the writer reads w * h * 4 bytes from it.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u)
        return false;
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// Returns false when there is no renderer, no frame or the file cannot be written; the last case
// is also logged.
bool Graphics::SaveScreenshot(const std::string& path) {
    Renderer* r = Renderer::Get();
    if (!r) return false;
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!r->ReadFrame(px, w, h)) return false;
    // Screenshots are opaque pictures of the screen.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    if (!WritePng(path, w, h, px)) {
        Log::Errorf("cannot write screenshot {}", path);
        return false;
    }
    return true;
}

RenderStats Graphics::LastStats() {
    // Without a renderer the numbers are zeros, even though the last frame's are still stored.
    return Renderer::Get() ? lastStats : RenderStats{};
}

int Graphics::PeakDrawCalls() {
    return peakDrawCalls;
}

// Returns the stored list itself, so its contents change when a later frame sets a new peak.
const std::vector<std::string>& Graphics::PeakFrameBatches() {
    return peakFrameBatches;
}

}  // namespace engine
