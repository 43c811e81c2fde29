/*
 * Holds the inputs a shader is drawn with and builds materials from scene data. Each kind of input
 * has its own map by name, and the getters give a default for a missing one without adding it.
 * FromJson turns a name into the document in that file, starts from Tiled when a sprite is given,
 * sets the shader and then applies the remaining keys; a value it rejects yields null with a
 * message in error, which FieldTraits passes on to the field reader. Tiled relies on
 * FindTilePicture to look up the page and rectangle.
 */
#include "platform/render/material.h"

#include <atomic>

#include "platform/io/paths.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/toolkit/resources.h"

namespace engine {
namespace {
// Atomic, so materials made on different threads still get different ids, which batching relies
// on.
std::atomic<std::uint64_t> nextId{1};

// Built-in names win over files. A name that is empty, starts with a slash or contains ".." is
// turned down before it becomes a path.
TexturePtr TextureByName(const std::string& name) {
    if (auto t = Texture::Builtin(name)) return t;
    if (name.find("..") != std::string::npos || name.empty() || name.front() == '/') return nullptr;
    return Texture::FromFile(Paths::Data(name), name);
}
}  // namespace

// A null shader falls back to the default one, so Create does the same when Find returns null. The
// colour is set at once, so HasProperty("_Color") holds from the start.
Material::Material(ShaderPtr shader)
    : shader_(shader ? std::move(shader) : Shader::Default()), id_(nextId++) {
    SetColor("_Color", Color::White());
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

// The copy takes its own id in the constructor, so it batches apart from the original, and a
// FloatHandle taken from the original does not set it. Shader and textures are shared pointers, so
// no image is duplicated.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->floats_ = floats_;
    m->ints_ = ints_;
    m->vectors_ = vectors_;
    m->textures_ = textures_;
    m->tileRect_ = tileRect_;
    m->hasTileRect_ = hasTileRect_;
    m->blend = blend;
    return m;
}

Material::FloatHandle Material::FloatInput(const std::string& n) {
    // Map nodes never move, and inputs are never removed, so the value's address lasts as long as the
    // material.
    return {this, &floats_.try_emplace(n, 0.0f).first->second};
}

float Material::GetFloat(const std::string& n, float fallback) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? fallback : it->second;
}
int Material::GetInt(const std::string& n, int fallback) const {
    auto it = ints_.find(n);
    return it == ints_.end() ? fallback : it->second;
}
Vec4 Material::GetVector(const std::string& n) const {
    auto it = vectors_.find(n);
    return it == vectors_.end() ? Vec4{} : it->second;
}
// White for a missing colour leaves a picture unchanged when multiplied with it.
Color Material::GetColor(const std::string& n) const {
    auto it = vectors_.find(n);
    if (it == vectors_.end()) return Color::White();
    return {it->second.x, it->second.y, it->second.z, it->second.w};
}
TexturePtr Material::GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second;
}
bool Material::HasProperty(const std::string& n) const {
    return floats_.count(n) || ints_.count(n) || vectors_.count(n) || textures_.count(n);
}

bool Material::FindTilePicture(const std::string& name, TilePicture& out) {
    if (auto t = Texture::Builtin(name)) {
        out.collection = nullptr;
        out.page = t;
        out.rect = {0, 0, 1, 1};
        out.aspect = static_cast<float>(t->width()) / static_cast<float>(t->height() > 0 ? t->height() : 1);
        return true;
    }
    // Splits at the first slash: "RopeCollection/rope_dotted" gives the collection
    // "RopeCollection" and the sprite "rope_dotted".
    auto slash = name.find('/');
    if (slash == std::string::npos) return false;
    auto c = ResourceStore::FindLoadedCollection(name.substr(0, slash));
    if (!c) c = ResourceStore::LoadCollection("Collection/" + name.substr(0, slash));
    const SpriteDefinition* d = c ? c->Find(name.substr(slash + 1)) : nullptr;
    if (!d) return false;
    out.collection = c;
    out.page = c->textures[static_cast<std::size_t>(d->page)];
    // Half a texel in from each side so filtering never reaches past the sprite's rectangle.
    float hu = 0.5f * (d->u1 - d->u0) / static_cast<float>(d->w > 0 ? d->w : 1);
    float hv = 0.5f * (d->v1 - d->v0) / static_cast<float>(d->h > 0 ? d->h : 1);
    // A sprite 32 texels wide from u 0.25 to 0.5 has hu = 0.00390625, so its rectangle starts at
    // 0.25390625 and is 0.2421875 wide.
    out.rect = {d->u0 + hu, d->v0 + hv, d->u1 - d->u0 - 2 * hu, d->v1 - d->v0 - 2 * hv};
    out.aspect = d->size.y > 0 ? d->size.x / d->size.y : 1;
    return true;
}

std::shared_ptr<Material> Material::Tiled(const std::string& name, float* aspect) {
    TilePicture pic;
    if (!FindTilePicture(name, pic)) return nullptr;
    auto m = std::make_shared<Material>(Shader::Default());
    m->SetMainTexture(pic.page);
    m->SetTileRect(pic.rect);
    if (aspect) *aspect = pic.aspect;
    return m;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& jin, std::string& error) {
    // A copy, because a name is replaced below by the contents of its file.
    nlohmann::json j = jin;
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        if (name.find("..") != std::string::npos || name.empty() || name.front() == '/') {
            error = "bad material name '" + name + "'";
            return nullptr;
        }
        std::string text;
        if (!ReadFile(Paths::Data("materials/" + name + ".json"), text)) {
            error = "material '" + name + "' not found";
            return nullptr;
        }
        auto doc = json::ReadDocument(text, json::kBakedDataLimits);
        if (!doc.ok()) {
            error = "material '" + name + "': " + doc.error;
            return nullptr;
        }
        j = std::move(*doc.value);
    }
    // Also covers what was read from a file, so a file holding just another name is refused, not
    // followed.
    if (!j.is_object()) {
        error = "a material is a name or an object";
        return nullptr;
    }
    // Takes 3 or 4 numbers; a missing fourth is 1, so [1, 0, 0] becomes (1, 0, 0, 1), opaque red
    // as a colour. On failure out is left alone.
    auto readVec = [&](const nlohmann::json& v, Vec4& out) {
        if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
        float f[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            f[i] = v[i].get<float>();
        }
        out = {f[0], f[1], f[2], f[3]};
        return true;
    };
    std::shared_ptr<Material> m;
    // Comes before the shader because Tiled makes the material itself, with the page as main
    // texture and the tile rectangle set. Without a sprite m stays null until the shader is known.
    if (j.contains("sprite")) {
        if (!j["sprite"].is_string()) return error = "sprite must be \"Collection/sprite\"", nullptr;
        m = Tiled(j["sprite"].get<std::string>());
        if (!m) return error = "unknown sprite '" + j["sprite"].get<std::string>() + "'", nullptr;
    }
    std::string shaderName = j.value("shader", std::string("Sprites/Default"));
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        error = "unknown shader '" + shaderName + "'";
        return nullptr;
    }
    if (m)
        m->SetShader(shader);
    else
        m = std::make_shared<Material>(shader);
    // Keys come in alphabetical order, not file order, so a "_Color" under "vectors" is applied
    // after "color" and wins. An unknown key is an error, so a misspelt one does not pass
    // unnoticed.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = it.value();
        if (k == "shader" || k == "sprite") continue;
        if (k == "texture") {
            if (!v.is_string()) return error = "texture must be a name", nullptr;
            auto t = TextureByName(v.get<std::string>());
            if (!t) return error = "unknown texture '" + v.get<std::string>() + "'", nullptr;
            m->SetMainTexture(t);
        } else if (k == "color") {
            Vec4 c;
            if (!readVec(v, c)) return error = "color must be [r, g, b] or [r, g, b, a]", nullptr;
            m->SetVector("_Color", c);
        } else if (k == "blend") {
            std::string b = v.is_string() ? v.get<std::string>() : "";
            if (b == "alpha")
                m->blend = BlendMode::Alpha;
            else if (b == "additive")
                m->blend = BlendMode::Additive;
            else if (b == "opaque")
                m->blend = BlendMode::Opaque;
            else
                return error = "blend must be alpha, additive or opaque", nullptr;
        } else if (k == "floats" || k == "ints" || k == "vectors") {
            if (!v.is_object()) return error = k + " must be an object", nullptr;
            for (auto p = v.begin(); p != v.end(); ++p) {
                if (k == "floats") {
                    if (!p.value().is_number())
                        return error = "float " + p.key() + " is not a number", nullptr;
                    m->SetFloat(p.key(), p.value().get<float>());
                } else if (k == "ints") {
                    // Stricter than floats: 1.0 is refused here, while a float accepts 1.
                    if (!p.value().is_number_integer())
                        return error = "int " + p.key() + " is not an integer", nullptr;
                    m->SetInt(p.key(), p.value().get<int>());
                } else {
                    Vec4 vec;
                    if (!readVec(p.value(), vec))
                        return error = "vector " + p.key() + " needs 3 or 4 numbers", nullptr;
                    m->SetVector(p.key(), vec);
                }
            }
        } else {
            error = "unknown material key '" + k + "'";
            return nullptr;
        }
    }
    return m;
}

// JSON null clears the material and is no error; a failed load also leaves v null but is reported.
void FieldTraits<MaterialPtr>::Read(const nlohmann::json& j, MaterialPtr& v, FieldReader& r) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    std::string error;
    v = Material::FromJson(j, error);
    if (!v) r.Fail(error);
}

// A null material becomes JSON null, which Read takes back as none. The colour is written as four
// numbers, a form FromJson accepts.
nlohmann::json FieldTraits<MaterialPtr>::Write(const MaterialPtr& v) {
    if (!v) return nullptr;
    nlohmann::json j;
    j["shader"] = v->shader() ? v->shader()->name() : "Sprites/Default";
    Color c = v->color();
    j["color"] = {c.r, c.g, c.b, c.a};
    return j;
}

}  // namespace engine
