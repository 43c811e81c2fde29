/*
 * Binds C++ members to JSON through FieldTraits and collects them per component type. The
 * registration macro calls Register, whose TypeBuilder turns each member pointer into a FieldInfo
 * with read, write and copy functions. Reading has two stages: plain values are set at once, while
 * object and component paths are queued in the FieldReader and take effect when the functions in
 * deferred() are run. Until then the reader and the fields must stay at the same address, because
 * the queued functions point to both. Copying queues nothing and passes references through a
 * RemapFn.
 */
#pragma once
// The component registry: every component type by name, with its public fields and their types, so that
// scene files can create components, set their fields, resolve references and copy templates.
//
//   class Spike : public engine::Component { GLOMPER_COMPONENT(Spike) public: float power = 1; ... };
//   GLOMPER_REGISTER_COMPONENT(Spike, [](auto& t) { t.Field("power", &Spike::power); });
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace engine {

// A scene-file problem; the message names file, object and field.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Context for reading fields: reports errors and defers reference resolution until every object exists.
class FieldReader {
  public:
    using Resolver = std::function<SceneObject*(const std::string& path)>;
    FieldReader(SceneObject* self, std::string where, Resolver resolver)
        : self_(self), where_(std::move(where)), resolver_(std::move(resolver)) {}
    // Being noreturn, it lets readers carry on after a failed check as if the check had held.
    [[noreturn]] void Fail(const std::string& what) const;
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    // The resolver gets nothing but the path, so it must itself know which object a relative path
    // starts from.
    SceneObject* ResolveObject(const std::string& path) const;
    SceneObject* self() const { return self_; }
    // Nothing in this class runs the queue; whoever reads the fields does, through this reference.
    std::vector<std::function<void()>>& deferred() { return deferred_; }
    // Deferred functions report with the text set when they run, not when they were queued, so set
    // it again before running them.
    void SetWhere(std::string w) { where_ = std::move(w); }

  private:
    SceneObject* self_;
    std::string where_;
    // May be empty, in which case every object path fails to resolve.
    Resolver resolver_;
    std::vector<std::function<void()>> deferred_;
};

// Maps objects and components of a copied tree to their copies.
using RemapFn = std::function<Object*(Object*)>;

template <typename E>
struct EnumNames {
    // Specialise with `static const std::vector<std::pair<const char*, int>>& Get()` to allow names in
    // scenes.
};
// True only for enums with a specialised Get(), as the primary template has none. The others can
// be read from integers alone.
template <typename E>
concept HasEnumNames = requires {
    EnumNames<E>::Get();
};

// Declared ahead of its definition because the concept below names it.
template <typename S>
class StructBuilder;
// Having a static Describe is all a record needs to be picked up by the struct version of
// FieldTraits.
template <typename S>
concept Describable = requires(StructBuilder<S>& b) {
    S::Describe(b);
};

// Left undefined, so registering a field of an unsupported type fails to compile. The second
// parameter gives the enable_if specialisations a place for their condition.
template <typename T, typename = void>
struct FieldTraits;

std::string JsonTypeName(const nlohmann::json& j);

template <typename T>
void ReadNumber(const nlohmann::json& j, T& out, FieldReader& r) {
    // Tested first because bool also counts as integral. A bool field therefore refuses 0 and 1,
    // an integer field refuses 2.0, and a float field accepts both 2 and 2.5.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) r.Fail("expected a bool, got " + JsonTypeName(j));
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) r.Fail("expected an integer, got " + JsonTypeName(j));
        out = j.get<T>();
    } else {
        if (!j.is_number()) r.Fail("expected a number, got " + JsonTypeName(j));
        out = j.get<T>();
    }
}

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    // The same order matters here. Integers of any width are "int", and a double is "float" too.
    static constexpr const char* kind = std::is_same_v<T, bool> ? "bool"
                                        : std::is_integral_v<T> ? "int"
                                                                : "float";
    static void Read(const nlohmann::json& j, T& v, FieldReader& r) { ReadNumber(j, v, r); }
    static nlohmann::json Write(const T& v) { return v; }
    static void Copy(T& d, const T& s, const RemapFn&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kind = "string";
    static void Read(const nlohmann::json& j, std::string& v, FieldReader& r) {
        if (!j.is_string()) r.Fail("expected a string, got " + JsonTypeName(j));
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Copy(std::string& d, const std::string& s, const RemapFn&) { d = s; }
};

// Callers pass the address of a struct's first float, so its members must lie next to each other
// in the order read.
void ReadFloats(const nlohmann::json& j, float* out, int n, FieldReader& r, bool allowShort);

template <>
struct FieldTraits<Vec2> {
    static constexpr const char* kind = "vector2";
    static void Read(const nlohmann::json& j, Vec2& v, FieldReader& r) { ReadFloats(j, &v.x, 2, r, false); }
    static nlohmann::json Write(const Vec2& v) { return {v.x, v.y}; }
    static void Copy(Vec2& d, const Vec2& s, const RemapFn&) { d = s; }
};
template <>
struct FieldTraits<Vec3> {
    static constexpr const char* kind = "vector3";
    // Here z may be left out, and then keeps the value the field had before.
    static void Read(const nlohmann::json& j, Vec3& v, FieldReader& r) { ReadFloats(j, &v.x, 3, r, true); }
    static nlohmann::json Write(const Vec3& v) { return {v.x, v.y, v.z}; }
    static void Copy(Vec3& d, const Vec3& s, const RemapFn&) { d = s; }
};
template <>
struct FieldTraits<Vec4> {
    static constexpr const char* kind = "vector4";
    static void Read(const nlohmann::json& j, Vec4& v, FieldReader& r) { ReadFloats(j, &v.x, 4, r, false); }
    static nlohmann::json Write(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static void Copy(Vec4& d, const Vec4& s, const RemapFn&) { d = s; }
};
template <>
struct FieldTraits<Rect> {
    static constexpr const char* kind = "rect";
    // Relies on width and height following x and y in Rect, the order that Write uses too.
    static void Read(const nlohmann::json& j, Rect& v, FieldReader& r) { ReadFloats(j, &v.x, 4, r, false); }
    static nlohmann::json Write(const Rect& v) { return {v.x, v.y, v.width, v.height}; }
    static void Copy(Rect& d, const Rect& s, const RemapFn&) { d = s; }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static constexpr const char* kind = "color";
    static void Read(const nlohmann::json& j, Color& v, FieldReader& r);
    // A colour given as a hex string is written back as four numbers, which Read accepts as well.
    static nlohmann::json Write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
    static void Copy(Color& d, const Color& s, const RemapFn&) { d = s; }
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enum";
    static void Read(const nlohmann::json& j, E& v, FieldReader& r) {
        // Integers are taken as they are, without a look-up in the names.
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        // Must be if constexpr, since Get() does not exist for enums without names and the loop
        // would not compile.
        if constexpr (HasEnumNames<E>) {
            if (j.is_string()) {
                // Names must match exactly, including case.
                for (auto& [n, val] : EnumNames<E>::Get())
                    if (j.get<std::string>() == n) {
                        v = static_cast<E>(val);
                        return;
                    }
                r.Fail("unknown enum value '" + j.get<std::string>() + "'");
            }
        }
        r.Fail("expected an enum value, got " + JsonTypeName(j));
    }
    // Written as a number even when the enum has names; Read takes either form.
    static nlohmann::json Write(const E& v) { return static_cast<int>(v); }
    static void Copy(E& d, const E& s, const RemapFn&) { d = s; }
};

// References to scene objects: a path ("Root/Child", "./Child", "../Sibling") or null.
template <typename P>
struct ObjectPointerTraits {
    static constexpr const char* kind = "object";
    // Null takes effect at once, while a path leaves the field unchanged until the deferred
    // function runs.
    static void Read(const nlohmann::json& j, P& v, FieldReader& r) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) r.Fail("expected an object path, got " + JsonTypeName(j));
        std::string path = j.get<std::string>();
        P* slot = &v;
        FieldReader* reader = &r;
        // This outlives the call, so the path is captured by value. The field and the reader are
        // captured by address and must still be in place when it runs.
        r.Defer([slot, path, reader] { *slot = reader->ResolveObject(path); });
    }
    static nlohmann::json Write(const P& v) {
        // The implicit conversion serves raw pointers and Ref alike. A Ref whose target was freed
        // converts to null and is written as null.
        SceneObject* o = v;
        return o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr);
    }
    static void Copy(P& d, const P& s, const RemapFn& remap) {
        SceneObject* o = s;
        // The cast is unchecked, so remap must answer a SceneObject with a SceneObject or null.
        // What happens to references that lead out of the copied tree is up to remap.
        d = o ? static_cast<SceneObject*>(remap(o)) : nullptr;
    }
};
template <>
struct FieldTraits<SceneObject*> : ObjectPointerTraits<SceneObject*> {};
// Can share the code because Ref converts to and from a plain pointer.
template <>
struct FieldTraits<Ref<SceneObject>> : ObjectPointerTraits<Ref<SceneObject>> {};

// References to components: the path of the object that holds one of the field's type.
template <typename C, typename P>
struct ComponentPointerTraits {
    static constexpr const char* kind = "component";
    static void Read(const nlohmann::json& j, P& v, FieldReader& r) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) r.Fail("expected an object path, got " + JsonTypeName(j));
        std::string path = j.get<std::string>();
        P* slot = &v;
        FieldReader* reader = &r;
        r.Defer([slot, path, reader] {
            SceneObject* o = reader->ResolveObject(path);
            // Looked up only now, so the component must have been added to the target object
            // before the deferred functions run.
            C* c = o->GetComponent<C>();
            // Fail throws, so a missing component leaves the field as it was.
            if (!c) reader->Fail("object '" + path + "' has no component of the field's type");
            *slot = c;
        });
    }
    static nlohmann::json Write(const P& v) {
        C* c = v;
        return c ? nlohmann::json(c->gameObject().Path()) : nlohmann::json(nullptr);
    }
    static void Copy(P& d, const P& s, const RemapFn& remap) {
        C* c = s;
        // Checked, unlike the object version: a result of another component type becomes null.
        d = c ? dynamic_cast<C*>(remap(c)) : nullptr;
    }
};
// is_base_of needs the full definition of C, so a forward declaration is not enough where such a
// field is registered.
template <typename C>
struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> : ComponentPointerTraits<C, C*> {};
template <typename C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>
    : ComponentPointerTraits<C, Ref<C>> {};

// Works for any element type that has FieldTraits, nested vectors included. std::vector<bool> does
// not compile, as its elements are not real bool objects that Read could take by reference.
template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kind = "array";
    static void Read(const nlohmann::json& j, std::vector<T>& v, FieldReader& r) {
        if (!j.is_array()) r.Fail("expected an array, got " + JsonTypeName(j));
        // Cleared first so that each element starts from its default. Otherwise a Vec3 given as
        // [5, 6] would keep the z of the old element at that place.
        v.clear();
        v.resize(j.size());  // sized once: deferred references point into it
        for (std::size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(j[i], v[i], r);
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (auto& e : v) a.push_back(FieldTraits<T>::Write(e));
        return a;
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const RemapFn& remap) {
        d.clear();
        // Sized before copying because the element's Copy assigns to an existing object.
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], remap);
    }
};

// Plain records with a static Describe(StructBuilder<S>&) read as JSON objects.
template <typename S>
class StructBuilder {
  public:
    // The functions hide the member's own type, so that members of different types fit in one
    // list.
    struct Member {
        std::string name;
        std::function<void(const nlohmann::json&, S&, FieldReader&)> read;
        std::function<nlohmann::json(const S&)> write;
        std::function<void(S&, const S&, const RemapFn&)> copy;
    };
    template <typename M>
    StructBuilder& Field(const std::string& name, M S::*member) {
        // The functions capture the member pointer and not an object, so one list serves every S.
        members.push_back({name,
                           [member](const nlohmann::json& j, S& s, FieldReader& r) {
                               FieldTraits<M>::Read(j, s.*member, r);
                           },
                           [member](const S& s) { return FieldTraits<M>::Write(s.*member); },
                           [member](S& d, const S& s, const RemapFn& f) {
                               FieldTraits<M>::Copy(d.*member, s.*member, f);
                           }});
        // Returned so that calls can be chained.
        return *this;
    }
    std::vector<Member> members;
};

template <Describable S>
struct FieldTraits<S> {
    static constexpr const char* kind = "struct";
    // Built once, on the first read, write or copy of an S, and shared from then on; Describe does
    // not run again.
    static const std::vector<typename StructBuilder<S>::Member>& Members() {
        static const auto m = [] {
            StructBuilder<S> b;
            S::Describe(b);
            return b.members;
        }();
        return m;
    }
    // Only the members present in the JSON are set. With members a and b, {"b": 2} changes b and
    // leaves a at its earlier value.
    static void Read(const nlohmann::json& j, S& v, FieldReader& r) {
        if (!j.is_object()) r.Fail("expected an object, got " + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool found = false;
            for (auto& m : Members())
                if (m.name == it.key()) {
                    m.read(it.value(), v, r);
                    found = true;
                }
            // A misspelt name thus fails the load and does not pass as a missing member.
            if (!found) r.Fail("unknown member '" + it.key() + "'");
        }
    }
    // Writes every member, including those a scene left out.
    static nlohmann::json Write(const S& v) {
        nlohmann::json o = nlohmann::json::object();
        for (auto& m : Members()) o[m.name] = m.write(v);
        return o;
    }
    static void Copy(S& d, const S& s, const RemapFn& f) {
        for (auto& m : Members()) m.copy(d, s, f);
    }
};

// One registered field. The functions take a Component but cast it to the type the field was
// registered for, so call them only with that type or one derived from it.
struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
    std::function<nlohmann::json(const Component&)> write;
    // The destination comes first, then the source.
    std::function<void(Component&, const Component&, const RemapFn&)> copy;
};

struct TypeInfo {
    std::string name;
    // Only the name is kept and looked up on each AllFields call, so a base may be registered
    // after the types that use it.
    std::string baseName;                                // registered base whose fields are inherited
    std::function<std::unique_ptr<Component>()> create;  // null for abstract bases
    std::vector<FieldInfo> ownFields;
    // Own fields plus those of every registered base (base first).
    std::vector<const FieldInfo*> AllFields() const;
    // Null when neither the type nor its bases have the field. The pointer leads into the
    // ownFields of a TypeInfo and is good only as long as that list is unchanged.
    const FieldInfo* FindField(const std::string& field) const;
};

template <typename T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    // Owner is separate from T because the address of an inherited member has the base class in
    // its type: &Derived::x is a pointer to a member of Base if x is declared there.
    template <typename M, typename Owner>
    TypeBuilder& Field(const std::string& name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.ownFields.push_back(
            {name, FieldTraits<M>::kind,
             [member](Component& c, const nlohmann::json& j, FieldReader& r) {
                 // An unchecked cast; c must really be a T.
                 FieldTraits<M>::Read(j, static_cast<T&>(c).*member, r);
             },
             [member](const Component& c) { return FieldTraits<M>::Write(static_cast<const T&>(c).*member); },
             [member](Component& d, const Component& s, const RemapFn& f) {
                 FieldTraits<M>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, f);
             }});
        return *this;
    }
    // Inherit the fields registered for a base class.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // There is room for one base, so a second call replaces the first. Fields from further up
        // come through that base's own registration.
        info_.baseName = B::StaticTypeName();
        return *this;
    }

  private:
    // Refers to the caller's TypeInfo, which must outlive the builder.
    TypeInfo& info_;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& Get();

    template <typename T, typename Describe>
    bool Register(const std::string& name, Describe describe) {
        TypeInfo info;
        info.name = name;
        // Otherwise create stays empty: the type can still pass its fields on to derived types,
        // but CloneComponent returns null for it.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [] {
                auto c = std::unique_ptr<Component>(new T());
                // Has to happen here, where T is still known; the caller sees only a Component.
                PresetIdlePasses<T>(*c);
                return c;
            };
        }
        TypeBuilder<T> b(info);
        // Must come before Add, which takes info with all the fields gathered so far.
        describe(b);
        return Add(std::move(info));
    }
    bool Add(TypeInfo info);
    const TypeInfo* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

  private:
    // Map nodes stay in place when others are added, so pointers from Find remain valid as more
    // types register. It also makes Names() come out sorted.
    std::map<std::string, TypeInfo> types_;
};

// Creates a copy of a registered component with every registered field copied (references remapped).
std::unique_ptr<Component> CloneComponent(const Component& src, const RemapFn& remap);

}  // namespace engine

// Gives a type its name twice: StaticTypeName for Base<B>(), which has no object, and TypeName for
// look-ups from an instance. The macro ends in a private section, so the class must write public:
// again for what follows.
#define GLOMPER_COMPONENT(Type)             \
  public:                                   \
    static const char* StaticTypeName() {   \
        return #Type;                       \
    }                                       \
    const char* TypeName() const override { \
        return #Type;                       \
    }                                       \
                                            \
  private:

// Registers during static initialisation, as the initialiser of an otherwise unused constant. Type
// becomes part of that constant's name, so it must be a plain identifier without "::", spelt as in
// GLOMPER_COMPONENT for the names to match. The lambda is taken as variadic arguments because
// commas in its body would otherwise split it.
#define GLOMPER_REGISTER_COMPONENT(Type, ...)                      \
    static const bool glomper_registered_##Type [[maybe_unused]] = \
        ::engine::ComponentRegistry::Get().Register<Type>(#Type, __VA_ARGS__)
