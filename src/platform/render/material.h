#pragma once
// Materials: a shader and named inputs (float, int, vector, colour, texture). "_MainTex" is the main texture
// and "_Color" the material colour (opaque white by default).
//
// In scene files a material field is either a name (a file <data>/materials/<Name>.json) or an object:
//   { "shader": "Sprites/Default", "texture": "Line/Dotted", "color": [1, 0, 0, 1],
//     "floats": { "_Size": 0.2 }, "ints": { "_Opening": 1 }, "vectors": { "_Direction": [1, 0, 0, 0] } }
// "texture" names a built-in texture ("Line/Solid", "Line/Dotted") or a PNG in the data folder.
// "sprite": "RopeCollection/rope_dotted" repeats one sprite of a collection instead: the material keeps the
// sprite's rectangle (tileRect()) and the draw list hands it to every vertex drawn with it.
#include <map>
#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/registry.h"

namespace engine {

class SpriteCollection;

enum class BlendMode { Alpha, Additive, Opaque };

class Material {
  public:
    explicit Material(ShaderPtr shader = nullptr);
    static std::shared_ptr<Material> Create(const std::string& shaderName = "Sprites/Default");
    // A copy with the same shader and inputs, so one user can change its inputs without touching others.
    std::shared_ptr<Material> Clone() const;
    // Loads <data>/materials/<name>.json or parses an inline description; null with a message on failure.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, std::string& error);
    // One picture as it is repeated: its page, its rectangle there ({u0, v0, width, height}, half a texel
    // in from each side so filtering never reaches past it) and the width / height of one repeat.
    struct TilePicture {
        std::shared_ptr<const SpriteCollection> collection;  // held, so every user shares its pages
        TexturePtr page;
        Vec4 rect{0, 0, 1, 1};
        float aspect = 1;
    };
    // `picture` is "Collection/sprite" (the collection loaded when it is not yet) or a built-in texture
    // name; false when there is no such picture.
    static bool FindTilePicture(const std::string& picture, TilePicture& out);
    // A material repeating `picture` (see FindTilePicture). Null when the picture is not found. `aspect`
    // gets the width / height of one repeat.
    static std::shared_ptr<Material> Tiled(const std::string& picture, float* aspect = nullptr);
    // The rectangle of the page this material repeats (u and v count repeats of it); null when it
    // draws its texture plainly.
    const Vec4* tileRect() const { return hasTileRect_ ? &tileRect_ : nullptr; }
    void SetTileRect(Vec4 rect) { tileRect_ = rect, hasTileRect_ = true; }

    const ShaderPtr& shader() const { return shader_; }
    void SetShader(ShaderPtr s) { shader_ = std::move(s); }

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    // A float input kept by handle, for one set every frame (a shader's clock): FloatInput looks the name
    // up once (adding the input at 0 when missing), SetFloat(handle, v) then finds nothing by name. A
    // handle only sets the material it came from.
    class FloatHandle {
      public:
        FloatHandle() = default;
        explicit operator bool() const { return value_ != nullptr; }

      private:
        friend class Material;
        FloatHandle(const Material* owner, float* value) : owner_(owner), value_(value) {}
        const Material* owner_ = nullptr;
        float* value_ = nullptr;
    };
    FloatHandle FloatInput(const std::string& name);
    void SetFloat(FloatHandle h, float v) {
        if (h.owner_ == this) *h.value_ = v;
    }
    void SetInt(const std::string& name, int v) { ints_[name] = v; }
    int GetInt(const std::string& name, int fallback = 0) const;
    void SetVector(const std::string& name, Vec4 v) { vectors_[name] = v; }
    Vec4 GetVector(const std::string& name) const;
    void SetColor(const std::string& name, Color c) { vectors_[name] = {c.r, c.g, c.b, c.a}; }
    Color GetColor(const std::string& name) const;
    void SetTexture(const std::string& name, TexturePtr t) { textures_[name] = std::move(t); }
    TexturePtr GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // Shorthands for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

    BlendMode blend = BlendMode::Alpha;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, int>& ints() const { return ints_; }
    const std::map<std::string, Vec4>& vectors() const { return vectors_; }
    const std::map<std::string, TexturePtr>& textures() const { return textures_; }
    // Unique id (batching key).
    std::uint64_t id() const { return id_; }

  private:
    ShaderPtr shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Vec4> vectors_;
    std::map<std::string, TexturePtr> textures_;
    Vec4 tileRect_{0, 0, 1, 1};
    bool hasTileRect_ = false;
    std::uint64_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Scene-file support for material fields.
template <>
struct FieldTraits<MaterialPtr> {
    static constexpr const char* kind = "material";
    static void Read(const nlohmann::json& j, MaterialPtr& v, FieldReader& r);
    static nlohmann::json Write(const MaterialPtr& v);
    // Copies share the material, as scene templates do.
    static void Copy(MaterialPtr& d, const MaterialPtr& s, const RemapFn&) { d = s; }
};

}  // namespace engine
