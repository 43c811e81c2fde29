/*
 * Declares one function pointer per OpenGL call from a single macro list, so code in render/ can
 * write gl::Clear(mask) without linking to the GL function itself. The list can be expanded again
 * with another macro wherever the same set of names is needed. Order matters: a context must be
 * current first, then Load has to return true, and only then may the pointers be called or GL
 * objects be made. ProcAddress is the piece that depends on the window backend, and Ready tells
 * owners of GL objects whether there is still a context to free them in.
 */
#pragma once
// GL entry points, loaded once a context exists (internal to render/). OpenGL 3.3 core on the desktop;
// OpenGL ES 3.0 (WebGL 2) where GLOMPER_GLES is set, which speaks the same subset.
#ifdef GLOMPER_GLES
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace engine::gl {

// Each entry pairs a function pointer type with the GL function's name less its gl prefix, so
// PFNGLCLEARPROC goes with Clear for glClear. The two must match, because a pointer of the wrong
// type would be called with the wrong arguments. To use another GL call, add one entry here; it
// has to exist in both OpenGL 3.3 core and OpenGL ES 3.0, since the list has no branch for either.
// The whole list is one macro, so every line but the last must end in a backslash with nothing
// after it.
#define GLOMPER_GL_FUNCS(X)                                                                                  \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETERRORPROC, GetError) X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLCLEARCOLORPROC, ClearColor) X(      \
        PFNGLCLEARPROC, Clear) X(PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable)                       \
        X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate) X(PFNGLGENTEXTURESPROC, GenTextures) X(             \
            PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLBINDTEXTUREPROC,                                 \
                                                       BindTexture) X(PFNGLTEXIMAGE2DPROC, TexImage2D)       \
            X(PFNGLTEXPARAMETERIPROC, TexParameteri) X(PFNGLACTIVETEXTUREPROC, ActiveTexture) X(             \
                PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLREADPIXELSPROC, ReadPixels) X(PFNGLGENBUFFERSPROC, \
                                                                                        GenBuffers)          \
                X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer) X(               \
                    PFNGLBUFFERDATAPROC,                                                                     \
                    BufferData) X(PFNGLGENVERTEXARRAYSPROC,                                                  \
                                  GenVertexArrays) X(PFNGLDELETEVERTEXARRAYSPROC,                            \
                                                     DeleteVertexArrays) X(PFNGLBINDVERTEXARRAYPROC,         \
                                                                           BindVertexArray)                  \
                    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) X(                          \
                        PFNGLVERTEXATTRIBPOINTERPROC,                                                        \
                        VertexAttribPointer) X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLCREATESHADERPROC, \
                                                                                      CreateShader)          \
                        X(PFNGLSHADERSOURCEPROC, ShaderSource) X(PFNGLCOMPILESHADERPROC, CompileShader) X(   \
                            PFNGLGETSHADERIVPROC, GetShaderiv) X(PFNGLGETSHADERINFOLOGPROC,                  \
                                                                 GetShaderInfoLog) X(PFNGLDELETESHADERPROC,  \
                                                                                     DeleteShader)           \
                            X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(                                      \
                                PFNGLATTACHSHADERPROC,                                                       \
                                AttachShader) X(PFNGLBINDATTRIBLOCATIONPROC,                                 \
                                                BindAttribLocation) X(PFNGLLINKPROGRAMPROC, LinkProgram)     \
                                X(PFNGLGETPROGRAMIVPROC, GetProgramiv) X(                                    \
                                    PFNGLGETPROGRAMINFOLOGPROC,                                              \
                                    GetProgramInfoLog) X(PFNGLDELETEPROGRAMPROC,                             \
                                                         DeleteProgram) X(PFNGLUSEPROGRAMPROC, UseProgram)   \
                                    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(                    \
                                        PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f)      \
                                        X(PFNGLUNIFORM4FPROC, Uniform4f) X(                                  \
                                            PFNGLUNIFORMMATRIX4FVPROC,                                       \
                                            UniformMatrix4fv) X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)   \
                                            X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) X(            \
                                                PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                   \
                                                X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D) X(    \
                                                    PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) \
                                                    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer) X(          \
                                                        PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)         \
                                                        X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers) \
                                                            X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)   \
                                                                X(PFNGLRENDERBUFFERSTORAGEPROC,              \
                                                                  RenderbufferStorage)                       \
                                                                    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC,      \
                                                                      FramebufferRenderbuffer)               \
                                                                        X(PFNGLSCISSORPROC, Scissor)         \
                                                                            X(PFNGLCOPYTEXSUBIMAGE2DPROC,    \
                                                                              CopyTexSubImage2D)             \
                                                                                X(PFNGLTEXSUBIMAGE2DPROC,    \
                                                                                  TexSubImage2D)

// Turns X(PFNGLCLEARPROC, Clear) into "extern PFNGLCLEARPROC Clear;". The semicolon belongs to the
// macro because the entries in the list have no separator between them. With extern these are
// declarations only, so one source file must define each pointer that is used or linking fails,
// and including the header in many files creates no copies.
#define GLOMPER_GL_DECLARE(type, name) extern type name;
// Expanded inside engine::gl, so short names such as Clear, Enable or Scissor do not collide with
// functions elsewhere. These are variables, not functions: calling one before it has been loaded
// goes through a pointer that holds no entry point. Only the helper macro is undefined afterwards;
// the list itself stays available.
GLOMPER_GL_FUNCS(GLOMPER_GL_DECLARE)
#undef GLOMPER_GL_DECLARE

// Loads every entry point; false when one is missing.
bool Load();
// The window backend's lookup of an entry point by name (render/<backend>/gl_proc.cpp).
void* ProcAddress(const char* name);
// True while a context with loaded entry points exists (GL objects may be made and freed).
bool Ready();
// Has to follow the life of the context: true only after Load has succeeded, and false once the
// context goes, since code that asks Ready would otherwise call GL with no context to receive it.
void SetReady(bool ready);

}  // namespace engine::gl
