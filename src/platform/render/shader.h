#pragma once
// Shaders found by name. "Tovelk/Transitions/Wind" is <data>/shaders/Tovelk/Transitions/Wind.frag, with
// an optional Wind.vert beside it (the sprite vertex shader otherwise). Files carry no #version line:
// the renderer prepends "#version 330 core" (desktop) or "#version 300 es" plus precision (phones).
//
// Inputs a shader can use:
//   vertex:   in vec2 a_position; in vec2 a_uv; in vec4 a_color; in vec4 a_tile; uniform mat4 u_viewProj;
//   fragment: in vec2 v_uv; in vec4 v_color; flat in vec4 v_tile (a repeated picture's rectangle, zero
//             width for plain sprites); out vec4 fragColor;
//             uniform sampler2D _MainTex; uniform vec4 _Color; plus any material inputs by name
//             (float, int, vec4; sampler2D for textures).
#include <memory>
#include <string>

namespace engine {

class Shader {
  public:
    // Null when no such shader file exists (logged once per name).
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Built in: "Sprites/Default" (texture x vertex colour x _Color; a vertex carrying a tile rectangle
    // repeats that part of the texture, its texture coordinates counting repeats). "Sprites/Tiled" names
    // the same shader.
    static std::shared_ptr<Shader> Default();
    // Built from source text (tests, tools); vertex may be empty for the sprite vertex shader.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string vertex, std::string fragment);

    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }

    // Renderer use: the GL program, compiled on first use; 0 when compiling failed (logged once).
    unsigned Program();
    Shader();
    ~Shader();
    // Renderer use, before its GL context goes: frees every program (rebuilt in the next context).
    static void ReleaseAllGl();
    // Compiles and links a throwaway copy with the desktop or the phone (GLSL ES 3.00) header; false with
    // the compiler's message. Needs a GL context (desktop GL 4.3+ also accepts ES 3.00 shaders).
    bool CheckBuild(bool gles, std::string& error) const;

    static const char* kSpriteVertex;
    static const char* kSpriteFragment;

  private:
    std::string name_, vertex_, fragment_;
    unsigned program_ = 0;
    bool failed_ = false;
};

using ShaderPtr = std::shared_ptr<Shader>;

}  // namespace engine
