/*
 * Turns scene JSON into detached trees of SceneObjects with their components attached. Load reads
 * a file into text, FromText parses that text, and Parse drives one Builder over the result. Build
 * recurses through the entries, laying prefabs under their instances; work that the field readers
 * put off runs only after every object has been built, and validation comes last. Errors travel
 * inside as SceneError, and Parse turns them into the result's error text with no roots, so a
 * caller gets a whole scene or none of it.
 */
#include "platform/scene/scene_file.h"

#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/io/paths.h"
#include "platform/json/json.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

using json = nlohmann::json;
namespace json_io = engine::json;

const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                           "rotation", "scale", "components", "children", "prefab"};

// How deep objects may nest under one another. Scenes use about six levels; the limit keeps the
// building recursion (and the object paths it names) small whatever a file holds.
constexpr int kMaxObjectDepth = 64;

// State of a single load, made by Parse and gone when it returns. The field readers hold a lambda
// that captures this builder, so it must stay in place until their deferred functions have run.
struct Builder {
    std::string label;
    // Raw pointers that nothing frees by itself: Parse hands them to unique_ptrs on success and on
    // failure alike.
    std::vector<SceneObject*> roots;
    // Kept alive after Build because the functions they deferred are run later, from Parse.
    std::vector<std::unique_ptr<FieldReader>> readers;
    std::map<std::string, json> prefabs;  // read once per load, however many instances use them
    std::unordered_map<std::string, std::vector<SceneObject*>> rootsByName;
    // Number of roots that rootsByName was built from; Resolve rebuilds the index when it differs
    // from roots.size().
    std::size_t indexedRoots = 0;

    // Joins label, place and problem, as in "a.json: object 'Hall/Door': unknown key 'x'". It
    // throws, so the checks that call it need no return after them.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) {
        throw SceneError(label + ": " + where + ": " + what);
    }

    // The returned reference stays valid for the whole load, because a std::map does not move its
    // entries on insertion. Build relies on this: it holds pointers to several prefabs while
    // loading more.
    const json& LoadPrefab(const std::string& name, const std::string& where) {
        // The name is pasted into a path below, so it must be a bare file name, without folders or
        // steps upward.
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            Fail(where, "bad prefab name '" + name + "'");
        if (auto it = prefabs.find(name); it != prefabs.end()) return it->second;
        std::string path = Paths::Data("prefabs/" + name + ".json");
        std::string text;
        ReadStatus status = ReadFileLimited(path, SceneFile::kMaxBytes, text);
        if (status == ReadStatus::Missing) Fail(where, "prefab '" + name + "' not found (" + path + ")");
        if (status != ReadStatus::Ok)
            Fail(where, "prefab '" + name + "': " + DescribeRead(status, path, SceneFile::kMaxBytes) + " (" +
                            path + ")");
        auto doc =
            json_io::ReadDocument(text, {.maxBytes = SceneFile::kMaxBytes, .maxDepth = SceneFile::kMaxDepth});
        if (!doc.ok()) Fail(where, "prefab '" + name + "': " + doc.error + " (" + path + ")");
        if (!doc.value->is_object()) Fail(where, "prefab '" + name + "' is not a JSON object");
        return prefabs.emplace(name, std::move(*doc.value)).first->second;
    }

    // One layer of a prefab instance onto what lies below it: its own keys replace, components of the
    // same type merge their fields. Children are not copied here: Build takes them from every layer.
    static void MergeKeys(json& base, const json& layer) {
        // Keys copied here include unknown ones, so that Build's key check covers the prefab files
        // as well as the scene.
        for (auto it = layer.begin(); it != layer.end(); ++it) {
            if (it.key() == "prefab" || it.key() == "children") continue;
            if (it.key() == "components" && base.contains("components") && it.value().is_array() &&
                base["components"].is_array()) {
                json& comps = base["components"];
                // Sized before anything is appended, so entries of this layer are matched only
                // against components from the layers below. Each of those is matched at most once:
                // with two components of type A below and three A entries here, the first two
                // merge in order and the third is appended.
                std::vector<bool> used(comps.size(), false);
                for (auto& c : it.value()) {
                    bool merged = false;
                    for (std::size_t i = 0; i < used.size(); ++i) {
                        auto& bc = comps[i];
                        if (!used[i] && c.is_object() && c.contains("type") && bc.is_object() &&
                            bc.value("type", json()) == c["type"]) {
                            // Field by field, so a field the layer leaves out keeps the value from
                            // below.
                            for (auto f = c.begin(); f != c.end(); ++f) bc[f.key()] = f.value();
                            used[i] = merged = true;
                            break;
                        }
                    }
                    if (!merged) comps.push_back(c);
                }
            } else {
                // Also the path for "components" when the layers below have none, or when either
                // side is not an array; in the latter case Build's own array check decides what
                // happens to the result.
                base[it.key()] = it.value();
            }
        }
    }

    // Builds one entry and, through recursion, everything under it. Attaches the object to the
    // parent, or records it as a root when the parent is null. The entry is not modified.
    SceneObject* Build(const json& entry, SceneObject* parent, const std::string& parentPath, int depth) {
        std::string where = parentPath.empty() ? "object" : "object under '" + parentPath + "'";
        if (!entry.is_object()) Fail(where, "an object entry must be a JSON object");
        // Roots are at depth 1, so 64 levels pass and the 65th fails. This also ends the recursion
        // when a prefab lists an instance of itself among its children.
        if (depth > kMaxObjectDepth)
            Fail(where, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        // A prefab instance is its prefab's entry (prefabs may nest) with the instance's keys on top.
        // The layers stay where they are; only the object's own keys are merged into a new entry.
        std::vector<const json*> layers{&entry};
        std::string lastPrefab;
        // Walks from the instance to the innermost prefab, so layers runs from the top layer to
        // the bottom one.
        while (layers.back()->contains("prefab")) {
            const json& ref = (*layers.back())["prefab"];
            if (!ref.is_string()) Fail(where, "'prefab' must be a string");
            std::string prefab = ref.get<std::string>();
            // Only the directly preceding prefab is compared. A longer loop, such as A on B on A,
            // is stopped by the limit on the next line.
            if (layers.size() > 1 && prefab == lastPrefab) break;  // a prefab naming itself
            // The instance itself is one of the layers, so 16 prefabs may be stacked and a 17th
            // fails.
            if (layers.size() > 16) Fail(where, "prefabs nest too deeply");
            layers.push_back(&LoadPrefab(prefab, where));
            lastPrefab = std::move(prefab);
        }
        json merged;
        const json* nodePtr = &entry;
        if (layers.size() > 1) {
            merged = json::object();
            // Bottom layer first, so that the instance's own keys are written last and win.
            for (auto it = layers.rbegin(); it != layers.rend(); ++it) MergeKeys(merged, **it);
            nodePtr = &merged;
        }
        const json& node = *nodePtr;
        std::string name = node.value("name", std::string("Object"));
        // Checked on the merged entry, so an instance may leave out the name if one of its prefabs
        // gives it.
        if (!node.contains("name") || !node["name"].is_string()) Fail(where, "missing string 'name'");
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        where = "object '" + path + "'";
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kObjectKeys.count(it.key())) Fail(where, "unknown key '" + it.key() + "'");
        // Children are not part of the merged entry, so their type has to be checked in each
        // layer.
        for (const json* layer : layers)
            if (layer->contains("children") && !(*layer)["children"].is_array())
                Fail(where, "'children' must be an array");

        // From here until it is linked just below, the object has no owner. Once linked to its
        // parent or listed in roots, it is cleaned up by Parse if a later step throws.
        auto* o = new SceneObject(name);
        if (parent) {
            o->SetParent(parent, false);
        } else {
            roots.push_back(o);
        }
        // Has no resolver, since the object's own keys are plain values and not references to
        // other objects.
        FieldReader tmp(o, label + ": " + where, nullptr);
        // The entry is const, and [] on a const json object must not be used with a missing key,
        // so each lookup follows a contains check.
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
            // A scale of two values, such as [2, 3], describes x and y only; z must be 1 and not
            // whatever the read left there.
            if (node["scale"].size() == 2) s.z = 1;
            o->transform().SetLocalScale(s);
        }
        if (node.contains("active")) {
            bool a = true;
            FieldTraits<bool>::Read(node["active"], a, tmp);
            // Done before the children are built: SetParent passes the inactive state on to each
            // of them as it is linked.
            if (!a) o->SetActive(false);
        }
        if (node.contains("components")) {
            if (!node["components"].is_array()) Fail(where, "'components' must be an array");
            for (auto& cj : node["components"]) BuildComponent(cj, o, path);
        }
        // The prefab's children first (the innermost prefab's before those of the prefabs over it),
        // then the instance's own.
        for (auto it = layers.rbegin(); it != layers.rend(); ++it)
            if ((*it)->contains("children"))
                for (auto& ch : (**it)["children"]) Build(ch, o, path, depth + 1);
        return o;
    }

    // Creates one component on the object and reads its fields. The entry may be a merge of
    // several layers, so an error names the object's path and not the prefab a field came from.
    void BuildComponent(const json& cj, SceneObject* o, const std::string& path) {
        std::string where = "object '" + path + "'";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            Fail(where, "a component entry needs a string 'type'");
        std::string type = cj["type"].get<std::string>();
        const TypeInfo* t = ComponentRegistry::Get().Find(type);
        if (!t) Fail(where, "unknown component type '" + type + "'");
        if (!t->create) Fail(where, "component type '" + type + "' cannot be created (abstract)");
        std::unique_ptr<Component> c = t->create();
        Component* raw = c.get();
        // Attached before its fields are read, so the object already owns the component if a read
        // throws.
        o->Attach(std::move(c));
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (it.key() == "type") continue;
            std::string fwhere =
                label + ": " + where + ": component '" + type + "': field '" + it.key() + "'";
            // One reader per field, so an error names the exact field. The object is captured
            // because relative paths start from it.
            auto reader = std::make_unique<FieldReader>(
                o, fwhere, [this, o](const std::string& p) { return Resolve(o, p); });
            // Handled here and not looked up among the type's fields, so it works for every
            // component type.
            if (it.key() == "enabled") {
                bool e = true;
                FieldTraits<bool>::Read(it.value(), e, *reader);
                raw->SetEnabled(e);
                continue;
            }
            const FieldInfo* f = t->FindField(it.key());
            if (!f) reader->Fail("unknown field");
            f->read(*raw, it.value(), *reader);
            readers.push_back(std::move(reader));
        }
    }

    // Turns a reference path into an object. "." is the object itself, and "./" or "../" starts
    // from it. Otherwise the first part names a root and the rest is searched below it:
    // "Hall/Door/Lock" looks for "Door/Lock" under each root named Hall. Returns the first match
    // in file order.
    SceneObject* Resolve(SceneObject* self, const std::string& p) {
        if (p == ".") return self;
        if (p.rfind("./", 0) == 0 || p.rfind("../", 0) == 0) return self->FindChild(p);
        std::string first = p.substr(0, p.find('/'));
        std::string rest = p.find('/') == std::string::npos ? "" : p.substr(p.find('/') + 1);
        // Indexed by name so that a scene with many roots and many references stays linear.
        if (indexedRoots != roots.size()) {
            rootsByName.clear();
            for (SceneObject* r : roots) rootsByName[r->name()].push_back(r);
            indexedRoots = roots.size();
        }
        if (auto named = rootsByName.find(first); named != rootsByName.end())
            for (SceneObject* r : named->second) {
                if (rest.empty()) return r;
                if (SceneObject* f = r->FindChild(rest)) return f;
            }
        return World::Get().FindPath(p);  // a surviving object of an earlier scene
    }
};

// Throws at the first component that reports a problem. Parse calls it after the deferred
// functions, so components are checked with their final field values.
void ValidateTree(SceneObject* o, const std::string& label) {
    for (auto& c : o->components()) {
        std::string err = c->Validate();
        if (!err.empty())
            throw SceneError(label + ": object '" + o->Path() + "': component '" + c->TypeName() +
                             "': " + err);
    }
    for (SceneObject* ch : o->children()) ValidateTree(ch, label);
}

}  // namespace

// Does not throw for a malformed scene: SceneError and JSON exceptions both end up in the result's
// error.
SceneFileResult SceneFile::Parse(const nlohmann::json& doc, const std::string& label) {
    SceneFileResult result;
    Builder b;
    b.label = label;
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw SceneError(label + ": a scene file is an object with an 'objects' array");
        // Unknown keys are errors, so a misspelt key is reported and not silently ignored.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "name" && it.key() != "comment")
                throw SceneError(label + ": unknown top-level key '" + it.key() + "'");
        for (auto& node : doc["objects"]) b.Build(node, nullptr, "", 1);
        // Must come after the loop above: a reference may name an object that stands later in the
        // file.
        for (auto& r : b.readers)
            for (auto& fn : r->deferred()) fn();
        for (SceneObject* r : b.roots) ValidateTree(r, label);
    } catch (const SceneError& e) {
        result.error = e.what();
    } catch (const nlohmann::json::exception& e) {
        result.error = label + ": " + e.what();
    }
    // Takes ownership first even after an error, so that clearing the list frees the partly built
    // trees; a detached object deletes its children too.
    for (SceneObject* r : b.roots) result.roots.emplace_back(r);
    if (!result.ok()) result.roots.clear();
    return result;
}

// Applies the size limit again, since the text need not have come through Load.
SceneFileResult SceneFile::FromText(std::string_view text, const std::string& label) {
    auto doc = json_io::ReadDocument(text, {.maxBytes = kMaxBytes, .maxDepth = kMaxDepth}, true);
    if (!doc.ok()) {
        SceneFileResult r;
        r.error = label + ": " + doc.error;
        return r;
    }
    return Parse(*doc.value, label);
}

SceneFileResult SceneFile::Load(const std::string& path) {
    std::string text;
    ReadStatus status = ReadFileLimited(path, kMaxBytes, text);
    // Only an oversized file gets a detailed message; every other read failure shares one general
    // text.
    if (status != ReadStatus::Ok) {
        SceneFileResult r;
        r.error = path + ": " +
                  (status == ReadStatus::TooLarge ? DescribeRead(status, path, kMaxBytes)
                                                  : std::string("cannot read the scene file"));
        return r;
    }
    return FromText(text, path);
}

}  // namespace engine
