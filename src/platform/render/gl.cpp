/*
 * Defines the GL function pointers, fills them by name through ProcAddress, and holds a separate
 * ready flag that changes only through SetReady, not by Load.
 */
#include "platform/render/gl.h"

#include "platform/log/log.h"

namespace engine::gl {

#define GLOMPER_GL_DEFINE(type, name) type name = nullptr;
GLOMPER_GL_FUNCS(GLOMPER_GL_DEFINE)
#undef GLOMPER_GL_DEFINE

namespace {
bool ready = false;
}

bool Load() {
    bool ok = true;
#define GLOMPER_GL_LOAD(type, name)                           \
    name = reinterpret_cast<type>(ProcAddress("gl" #name));   \
    if (!name) {                                              \
        Log::Errorf("GL entry point gl{} is missing", #name); \
        ok = false;                                           \
    }
    // A missing entry point does not stop the pass, so one run logs them all.
    GLOMPER_GL_FUNCS(GLOMPER_GL_LOAD)
#undef GLOMPER_GL_LOAD
    return ok;
}

bool Ready() {
    return ready;
}
void SetReady(bool r) {
    ready = r;
}

}  // namespace engine::gl
