/*
 * Turns a JSON scene description into detached trees of SceneObjects, or into one error string. A
 * Builder first creates every object and component and reads their fields, then Parse runs the
 * reads that the field readers deferred, and last it walks the trees to validate the components.
 * The order matters because a deferred read may look up an object that stands later in the file. A
 * failure travels as an exception to Parse, which returns it as text and frees the trees built so
 * far. Load puts reading the file in front of the same path.
 */
#include "platform/scene/scene_file.h"

#include <functional>
#include <set>

#include "platform/io/paths.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Build rejects an object key that is not listed here, so a misspelt key is an error and not
// silently ignored. A new object property needs its name here as well as code in Build.
const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                           "rotation", "scale", "components", "children", "prefab"};

struct Builder {
    std::string label;
    // Parentless objects in file order. These pointers own their trees until Parse wraps them in
    // unique_ptrs.
    std::vector<SceneObject*> roots;
    // Readers of component fields, held until Parse has run the functions they deferred.
    std::vector<std::unique_ptr<FieldReader>> readers;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) {
        throw SceneError(label + ": " + where + ": " + what);
    }

    // The name becomes part of a path, so a slash or '..' is refused: 'Door' reads
    // prefabs/Door.json in the data folder.
    json LoadPrefab(const std::string& name, const std::string& where) {
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            Fail(where, "bad prefab name '" + name + "'");
        std::string text;
        std::string path = Paths::Data("prefabs/" + name + ".json");
        if (!ReadFile(path, text)) Fail(where, "prefab '" + name + "' not found (" + path + ")");
        // The false argument makes a syntax error give a discarded value instead of an exception,
        // so the message can name the object that asked for the prefab.
        json p = json::parse(text, nullptr, false);
        if (p.is_discarded() || !p.is_object()) Fail(where, "prefab '" + name + "' is not a JSON object");
        return p;
    }

    // An instance of a prefab: its own keys replace the prefab's, components of the same type merge fields.
    json Merge(json base, const json& inst) {
        for (auto it = inst.begin(); it != inst.end(); ++it) {
            if (it.key() == "prefab") continue;
            if (it.key() == "components" && base.contains("components")) {
                // Marks the prefab components that already took an override. With two prefab
                // components of one type, the first override of that type goes to the first and
                // the next one to the second.
                std::vector<bool> used(base["components"].size(), false);
                for (auto& c : it.value()) {
                    bool merged = false;
                    for (std::size_t i = 0; i < base["components"].size(); ++i) {
                        auto& bc = base["components"][i];
                        if (!used[i] && c.contains("type") && bc.value("type", "") == c["type"]) {
                            // Fields the instance doesn't name keep the prefab's value. A named
                            // field is replaced whole, even when its value is an array or an
                            // object.
                            for (auto f = c.begin(); f != c.end(); ++f) bc[f.key()] = f.value();
                            used[i] = merged = true;
                            break;
                        }
                    }
                    if (!merged) base["components"].push_back(c);
                }
            } else if (it.key() == "children" && base.contains("children")) {
                // Children are only added after the prefab's own; one with the same name as a
                // prefab child does not replace it.
                for (auto& ch : it.value()) base["children"].push_back(ch);
            } else {
                // Components and children also come this way when the prefab has none.
                base[it.key()] = it.value();
            }
        }
        return base;
    }

    // Works depth first: the object itself, then its components, then its children. While a
    // component's fields are read its ancestors exist, but its own children and later siblings do
    // not, which is why object lookups have to wait. The node is taken by value because prefab
    // expansion rewrites it.
    SceneObject* Build(json node, SceneObject* parent, const std::string& parentPath) {
        std::string where = parentPath.empty() ? "object" : "object under '" + parentPath + "'";
        if (!node.is_object()) Fail(where, "an object entry must be a JSON object");
        // A prefab instance: the prefab file's entry with this entry's keys on top (prefabs may nest).
        int depth = 0;
        while (node.contains("prefab")) {
            if (!node["prefab"].is_string()) Fail(where, "'prefab' must be a string");
            // Sixteen expansions are allowed and the seventeenth fails. Without a limit, two
            // prefab files naming each other would loop forever.
            if (++depth > 16) Fail(where, "prefabs nest too deeply");
            std::string prefab = node["prefab"].get<std::string>();
            json base = LoadPrefab(prefab, where);
            // Merge leaves out the instance's own 'prefab', so one found afterwards came from the
            // loaded file and sends the loop round again. If an entry uses A and A.json uses B,
            // the result is B's keys, overlaid by A's, overlaid by the entry's.
            json merged = Merge(std::move(base), node);
            // A prefab file that names itself ends the chain here instead of running into the
            // depth limit.
            if (merged.value("prefab", std::string()) == prefab) merged.erase("prefab");
            node = std::move(merged);
        }
        std::string name = node.value("name", std::string("Object"));
        // Checked after the prefab keys are in, so a prefab may supply the name.
        if (!node.contains("name") || !node["name"].is_string()) Fail(where, "missing string 'name'");
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        where = "object '" + path + "'";
        // This looks at the merged entry, so unknown keys in a prefab file are reported too.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kObjectKeys.count(it.key())) Fail(where, "unknown key '" + it.key() + "'");

        // The object is hooked to its parent or listed in roots before its values are read,
        // because those reads can throw and an object held by neither would leak.
        auto* o = new SceneObject(name);
        if (parent) {
            // The file gives local values, so there is no world position to keep.
            o->SetParent(parent, false);
        } else {
            roots.push_back(o);
        }
        // This reader has no resolver and is not kept, so it suits only plain values that are read
        // at once.
        FieldReader tmp(o, label + ": " + where, nullptr);
        if (node.contains("tag")) {
            std::string t;
            FieldTraits<std::string>::Read(node["tag"], t, tmp);
            o->SetTag(t);
        }
        if (node.contains("layer")) {
            int l = 0;
            FieldTraits<int>::Read(node["layer"], l, tmp);
            o->SetLayer(l);
        }
        if (node.contains("position")) {
            Vec3 p;
            FieldTraits<Vec3>::Read(node["position"], p, tmp);
            o->transform().SetLocalPosition(p);
        }
        if (node.contains("rotation")) {
            float r = 0;
            FieldTraits<float>::Read(node["rotation"], r, tmp);
            o->transform().SetLocalRotation(r);
        }
        if (node.contains("scale")) {
            Vec3 s{1, 1, 1};
            FieldTraits<Vec3>::Read(node["scale"], s, tmp);
            // With two entries, as in [2, 3], z ends as 1 whatever the Vec3 read left there.
            if (node["scale"].size() == 2) s.z = 1;
            o->transform().SetLocalScale(s);
        }
        // Comes before the components and children, so they join an object that is already
        // inactive.
        if (node.contains("active")) {
            bool a = true;
            FieldTraits<bool>::Read(node["active"], a, tmp);
            if (!a) o->SetActive(false);
        }
        if (node.contains("components")) {
            if (!node["components"].is_array()) Fail(where, "'components' must be an array");
            for (auto& cj : node["components"]) BuildComponent(cj, o, path);
        }
        if (node.contains("children")) {
            if (!node["children"].is_array()) Fail(where, "'children' must be an array");
            for (auto& ch : node["children"]) Build(ch, o, path);
        }
        return o;
    }

    void BuildComponent(const json& cj, SceneObject* o, const std::string& path) {
        std::string where = "object '" + path + "'";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            Fail(where, "a component entry needs a string 'type'");
        std::string type = cj["type"].get<std::string>();
        const TypeInfo* t = ComponentRegistry::Get().Find(type);
        if (!t) Fail(where, "unknown component type '" + type + "'");
        // A type can be registered without a create function; such a type can be found but not
        // used in a file.
        if (!t->create) Fail(where, "component type '" + type + "' cannot be created (abstract)");
        std::unique_ptr<Component> c = t->create();
        Component* raw = c.get();
        // Attached before its fields are read, so the object owns it if a read throws. The tree is
        // still detached, so the component is not awoken with half its fields set.
        o->Attach(std::move(c));
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (it.key() == "type") continue;
            std::string fwhere = label + ": " + where + ": component '" + type + "': field '" + it.key() + "'";
            // The resolver keeps the Builder and the object by pointer. Both outlive the deferred
            // calls, since Parse holds them until validation is over.
            auto reader = std::make_unique<FieldReader>(o, fwhere, [this, o](const std::string& p) {
                return Resolve(o, p);
            });
            // Handled before the field lookup, so a registered field named 'enabled' could not be
            // set from a file.
            if (it.key() == "enabled") {
                bool e = true;
                FieldTraits<bool>::Read(it.value(), e, *reader);
                raw->SetEnabled(e);
                continue;
            }
            const FieldInfo* f = t->FindField(it.key());
            // Fail must not return here, since f is dereferenced next.
            if (!f) reader->Fail("unknown field");
            f->read(*raw, it.value(), *reader);
            readers.push_back(std::move(reader));
        }
    }

    // '.' is the object itself, and paths starting with './' or '../' are walked from it. Other
    // paths start at a root of this file; those are tried before the world, because the new trees
    // are not part of it yet.
    SceneObject* Resolve(SceneObject* self, const std::string& p) {
        if (p == ".") return self;
        if (p.rfind("./", 0) == 0 || p.rfind("../", 0) == 0) return self->FindChild(p);
        std::string first = p.substr(0, p.find('/'));
        // 'Lamp/Bulb' gives first 'Lamp' and rest 'Bulb'; plain 'Lamp' leaves rest empty and means
        // the root itself.
        std::string rest = p.find('/') == std::string::npos ? "" : p.substr(p.find('/') + 1);
        for (SceneObject* r : roots) {
            if (r->name() != first) continue;
            if (rest.empty()) return r;
            // Root names may repeat, so if the rest is not found below this root, the next one
            // with the same name is tried.
            if (SceneObject* f = r->FindChild(rest)) return f;
        }
        return World::Get().FindPath(p);  // a surviving object of an earlier scene
    }
};

// An object's own components are checked before its children, and the first error ends the walk.
// It must run after the deferred reads, so that Validate sees the references they fill in.
void ValidateTree(SceneObject* o, const std::string& label) {
    for (auto& c : o->components()) {
        std::string err = c->Validate();
        if (!err.empty())
            throw SceneError(label + ": object '" + o->Path() + "': component '" + c->TypeName() + "': " + err);
    }
    for (SceneObject* ch : o->children()) ValidateTree(ch, label);
}

}  // namespace

SceneFileResult SceneFile::Parse(const json& doc, const std::string& label) {
    SceneFileResult result;
    Builder b;
    b.label = label;
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw SceneError(label + ": a scene file is an object with an 'objects' array");
        // 'name' and 'comment' are accepted but have no effect on the result.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "name" && it.key() != "comment")
                throw SceneError(label + ": unknown top-level key '" + it.key() + "'");
        for (auto& node : doc["objects"]) b.Build(node, nullptr, "");
        for (auto& r : b.readers)
            for (auto& fn : r->deferred()) fn();
        for (SceneObject* r : b.roots) ValidateTree(r, label);
    } catch (const SceneError& e) {
        result.error = e.what();
    } catch (const json::exception& e) {
        result.error = label + ": " + e.what();
    }
    // Also reached after a failure: the half-built trees pass to unique_ptrs, and the clear below
    // deletes them. Deleting a root deletes its children too, as the tree is not in the world.
    for (SceneObject* r : b.roots) result.roots.emplace_back(r);
    if (!result.ok()) result.roots.clear();
    return result;
}

SceneFileResult SceneFile::Load(const std::string& path) {
    std::string text;
    if (!ReadFile(path, text)) {
        SceneFileResult r;
        r.error = path + ": cannot read the scene file";
        return r;
    }
    // The last argument allows comments in scene files; prefab files are parsed without it.
    json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) {
        SceneFileResult r;
        r.error = path + ": not valid JSON";
        return r;
    }
    return Parse(doc, path);
}

}  // namespace engine
