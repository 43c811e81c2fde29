/*
 * Looks up OpenGL functions by name through SDL's loader.
 */
#include <SDL.h>

#include "platform/render/gl.h"

namespace engine::gl {
void* ProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}
}  // namespace engine::gl
