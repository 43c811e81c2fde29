/*
 * Finds shaders by name, keeps their source text and builds the GL program only when it is first
 * asked for. Find reads the files and FromSource wraps the text, neither needing a GL context;
 * Program compiles, links and remembers the result or the failure. Each shader adds itself to a
 * live set on construction, which lets ReleaseAllGl drop the programs before a context goes and
 * have them rebuilt from the kept source in the next one.
 */
#include "platform/render/shader.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/render/gl.h"

namespace engine {

// Only passes values through and applies the camera matrix. v_tile is flat because a rectangle
// must reach the fragment shader unblended; its name and type have to match there.
const char* Shader::kSpriteVertex = R"(in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_tile;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_tile;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_tile = a_tile;
    gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";

// A vertex with a tile rectangle repeats that part of the page, v_uv counting repeats (ground fills and
// edge strips); the others sample v_uv as it is. High precision: repeats run into the hundreds across a
// level, and a rectangle must land on its texels on a large page.
const char* Shader::kSpriteFragment = R"(in highp vec2 v_uv;
in vec4 v_color;
flat in highp vec4 v_tile;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    highp vec2 uv = v_tile.z > 0.0 ? v_tile.xy + fract(v_uv) * v_tile.zw : v_uv;
    fragColor = texture(_MainTex, uv) * v_color * _Color;
}
)";

namespace {
// Weak pointers let a shader die with its last user. The expired entry stays, and the next Find
// for that name reads the files again and replaces it.
std::map<std::string, std::weak_ptr<Shader>>& Cache() {
    static std::map<std::string, std::weak_ptr<Shader>> c;
    return c;
}

constexpr const char* kEsHeader = "#version 300 es\nprecision mediump float;\nprecision mediump int;\n";
constexpr const char* kDesktopHeader = "#version 330 core\n";
const char* Header() {
#ifdef GLOMPER_GLES
    return kEsHeader;
#else
    return kDesktopHeader;
#endif
}

// Returns 0 on failure with the shader object already deleted. The message goes to errorOut when
// given, otherwise to the log, cut to the 2048-byte buffer.
GLuint Compile(GLenum type, const std::string& src, const std::string& name, const char* header = Header(),
               std::string* errorOut = nullptr) {
    GLuint s = gl::CreateShader(type);
    std::string full = std::string(header) + src;
    const char* p = full.c_str();
    gl::ShaderSource(s, 1, &p, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        if (errorOut)
            *errorOut = log;
        else
            Log::Errorf("shader {} ({}): {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string vertex, std::string fragment) {
    auto s = std::make_shared<Shader>();
    s->name_ = std::move(name);
    s->vertex_ = vertex.empty() ? kSpriteVertex : std::move(vertex);
    s->fragment_ = std::move(fragment);
    return s;
}

std::shared_ptr<Shader> Shader::Default() {
    static auto s = FromSource("Sprites/Default", kSpriteVertex, kSpriteFragment);
    return s;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    // "Sprites/Tiled" was a shader of its own before the sprite shader learnt to repeat.
    if (name == "Sprites/Default" || name == "Sprites/Tiled" || name.empty()) return Default();
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end())
        if (auto s = it->second.lock()) return s;
    // Names map to files under shaders/; refuse anything that could leave that folder.
    if (name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos) {
        Log::Errorf("bad shader name '{}'", name);
        return nullptr;
    }
    std::string frag, vert;
    if (!ReadFile(Paths::Data("shaders/" + name + ".frag"), frag)) {
        // Kept for the life of the process, so code that asks for a missing shader every frame
        // logs it once.
        static std::set<std::string> reported;
        if (reported.insert(name).second) Log::Errorf("shader '{}' not found", name);
        return nullptr;
    }
    // The result is ignored because this file is optional: an empty vert makes FromSource take the
    // sprite vertex shader.
    ReadFile(Paths::Data("shaders/" + name + ".vert"), vert);
    auto s = FromSource(name, vert, frag);
    cache[name] = s;
    return s;
}

unsigned Shader::Program() {
    // Without a ready context this returns without setting failed_, so a later call tries again.
    // After a real failure, failed_ stops a recompile on every draw.
    if (program_ || failed_ || !gl::Ready()) return program_;
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex_, name_);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_, name_);
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        if (fs) gl::DeleteShader(fs);
        failed_ = true;
        return 0;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    // Locations take effect only at link time, so they are bound first. Every program gets the
    // same 0 to 3, which lets one vertex layout serve them all.
    gl::BindAttribLocation(p, 0, "a_position");
    gl::BindAttribLocation(p, 1, "a_uv");
    gl::BindAttribLocation(p, 2, "a_color");
    gl::BindAttribLocation(p, 3, "a_tile");
    gl::LinkProgram(p);
    // The linked program no longer needs them; GL frees an attached shader once its program is
    // deleted.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Errorf("shader {}: link failed: {}", name_, log);
        gl::DeleteProgram(p);
        failed_ = true;
        return 0;
    }
    program_ = p;
    return program_;
}

// Leaves program_ and failed_ alone, so a check never changes what is drawn. Compile and link
// messages go to error instead of the log.
bool Shader::CheckBuild(bool gles, std::string& error) const {
    if (!gl::Ready()) return error = "no GL context", false;
    const char* header = gles ? kEsHeader : kDesktopHeader;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex_, name_, header, &error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_, name_, header, &error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    gl::LinkProgram(p);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
    }
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    gl::DeleteProgram(p);
    return ok != 0;
}

namespace {
// First called from a Shader constructor, so the set is complete before the static shader in
// Default() and is destroyed after it.
std::set<Shader*>& Live() {
    static std::set<Shader*> s;
    return s;
}
}  // namespace

Shader::Shader() {
    Live().insert(this);
}

Shader::~Shader() {
    Live().erase(this);
    if (program_ && gl::Ready()) gl::DeleteProgram(program_);
}

void Shader::ReleaseAllGl() {
    for (Shader* s : Live()) {
        if (s->program_ && gl::Ready()) gl::DeleteProgram(s->program_);
        s->program_ = 0;
        // A failed shader gets a fresh try in the next context.
        s->failed_ = false;
    }
}

}  // namespace engine
