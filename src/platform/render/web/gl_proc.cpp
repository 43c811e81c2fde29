// WebGL 2's entry points are the OpenGL ES 3.0 functions Emscripten links in: taken by address, so the
// linker keeps exactly those the renderer uses (a lookup by name alone would let it drop them).
#include <cstring>

#include "platform/render/gl.h"

namespace engine::gl {
namespace {
struct Entry {
    const char* name;
    void* address;
};
#define GLOMPER_GL_ENTRY(type, name) {"gl" #name, reinterpret_cast<void*>(&gl##name)},
const Entry kEntries[] = {GLOMPER_GL_FUNCS(GLOMPER_GL_ENTRY)};
#undef GLOMPER_GL_ENTRY
}  // namespace

void* ProcAddress(const char* name) {
    for (const Entry& e : kEntries)
        if (std::strcmp(e.name, name) == 0) return e.address;
    return nullptr;
}
}  // namespace engine::gl
