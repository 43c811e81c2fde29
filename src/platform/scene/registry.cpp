/*
 * Reads number groups and colours from JSON, and keeps the table of component types used to find
 * fields and clone components. Inherited fields are found by following base names through that
 * same table. Bad JSON ends in FieldReader::Fail, which throws, so a value may be left partly
 * written.
 */
#include "platform/scene/registry.h"

#include <cstdio>

#include "platform/log/log.h"

namespace engine {

void FieldReader::Fail(const std::string& what) const {
    throw SceneError(where_ + ": " + what);
}

// Does not return null: a missing resolver and an unknown path both end in Fail.
SceneObject* FieldReader::ResolveObject(const std::string& path) const {
    SceneObject* o = resolver_ ? resolver_(path) : nullptr;
    if (!o) Fail("unresolved reference '" + path + "'");
    return o;
}

std::string JsonTypeName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a bool";
    // Must come before is_number, which is true for integers as well.
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

// Fills up to n floats, n being at most 4. With allowShort, elements from the third on may be
// missing and keep what out already held: [5, 6] read into (1, 2, 3) gives (5, 6, 3).
void ReadFloats(const nlohmann::json& j, float* out, int n, FieldReader& r, bool allowShort) {
    if (j.is_object()) {
        static const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i) {
            if (j.contains(keys[i])) {
                if (!j[keys[i]].is_number()) r.Fail(std::string("member ") + keys[i] + " is not a number");
                out[i] = j[keys[i]].get<float>();
            } else if (!(allowShort && i >= 2)) {
                r.Fail(std::string("missing member ") + keys[i]);
            }
        }
        return;
    }
    if (!j.is_array())
        r.Fail("expected an array of " + std::to_string(n) + " numbers, got " + JsonTypeName(j));
    int size = static_cast<int>(j.size());
    if (size > n || size < (allowShort ? 2 : n))
        r.Fail("expected " + std::to_string(n) + " numbers, got " + std::to_string(size));
    for (int i = 0; i < size; ++i) {
        if (!j[i].is_number()) r.Fail("element " + std::to_string(i) + " is not a number");
        out[i] = j[i].get<float>();
    }
}

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& v, FieldReader& r) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned rr = 0, gg = 0, bb = 0, aa = 255;
        // The length is checked as well because sscanf ignores text after its last match.
        // "#ff8000" gives 1, 0.502, 0 and an alpha of 1.
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &rr, &gg, &bb) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &rr, &gg, &bb, &aa) == 4);
        if (!ok) r.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got '" + s + "'");
        v = {rr / 255.0f, gg / 255.0f, bb / 255.0f, aa / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) r.Fail("expected a colour [r, g, b(, a)]");
    // With three elements the alpha stays 1.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) r.Fail("colour element is not a number");
        c[i] = j[i].get<float>();
    }
    v = {c[0], c[1], c[2], c[3]};
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t;
         t = t->baseName.empty() ? nullptr : ComponentRegistry::Get().Find(t->baseName)) {
        chain.push_back(t);
        if (chain.size() > 32) break;  // a cycle in base names; stop rather than spin
    }
    // The chain was gathered from derived to base, so walking it backwards puts base fields first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->ownFields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    const FieldInfo* found = nullptr;
    for (const FieldInfo* f : AllFields())
        if (f->name == field) found = f;  // a derived field of the same name wins
    return found;
}

// Built on first use, so static registrations in different source files can run in any order.
ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry r;
    return r;
}

bool ComponentRegistry::Add(TypeInfo info) {
    // Copied because info is moved into the map, where this serves as the key. On a duplicate the
    // first registration stays.
    std::string name = info.name;
    if (types_.count(name)) {
        std::fprintf(stderr, "component type '%s' registered twice\n", name.c_str());
        return false;
    }
    types_.emplace(name, std::move(info));
    return true;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : types_) out.push_back(n);
    return out;
}

// Null when the type is not registered or has no create function. The copy has the type that
// TypeName gives and no owner yet.
std::unique_ptr<Component> CloneComponent(const Component& src, const RemapFn& remap) {
    const TypeInfo* t = ComponentRegistry::Get().Find(src.TypeName());
    if (!t || !t->create) return nullptr;
    std::unique_ptr<Component> c = t->create();
    for (const FieldInfo* f : t->AllFields()) f->copy(*c, src, remap);
    // The enabled flag is not among the registered fields, so it is carried over separately.
    c->SetEnabled(src.enabled());
    return c;
}

}  // namespace engine
