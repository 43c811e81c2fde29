/*
 * Checks how scene JSON turns into objects, components, fields and references, and how faults are
 * reported. A result carries either the built roots or an error text, and the tests hand the roots
 * to the World with Adopt before looking at them. Recorder serves as the component under test,
 * since its fields are a string, an object, another component and a list of numbers. Tests that
 * need scene files or prefabs on disk use a fixture that swaps the data folder for a temporary
 * one.
 */
#include "platform/scene/scene_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/paths.h"
#include "test_support.h"

using namespace engine;
using namespace enginetest;
using json = nlohmann::json;

namespace {
// The inner braces form a key and value pair, so the result is a JSON object with the single key
// "objects".
json Scene(json objects) {
    return json{{"objects", objects}};
}
}  // namespace

TEST_F(EngineTest, SceneFileBuildsObjectsFieldsAndReferences) {
    // The three ways to write a reference: "Level/Goal" is a path from a root, here a different
    // root than the one using it, "./Face" starts at the component's own object, and "." is that
    // object itself.
    json doc = Scene(json::parse(R"([
      {"name": "Level", "position": [1, 2], "rotation": 450, "children": [
        {"name": "Goal", "tag": "Finish", "layer": 3, "active": false}
      ]},
      {"name": "Ball", "components": [
        {"type": "Recorder", "label": "ball", "target": "Level/Goal", "peer": "./Face", "values": [1, 2.5]}
      ], "children": [ {"name": "Face", "components": [{"type": "Recorder", "label": "face", "target": "."}]} ]}
    ])"));
    SceneFileResult r = SceneFile::Parse(doc, "test.json");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.roots.size(), 2u);
    // Adopt takes over the root and returns a plain pointer to it. References are settled before
    // this point, since one that cannot be resolved is an error of Parse.
    SceneObject* level = World::Get().Adopt(std::move(r.roots[0]));
    SceneObject* ball = World::Get().Adopt(std::move(r.roots[1]));
    SceneObject* goal = level->FindChild("Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->tag(), "Finish");
    EXPECT_EQ(goal->layer(), 3);
    EXPECT_FALSE(goal->activeSelf());
    // The angle wraps around at 360: 450 - 360 = 90.
    EXPECT_FLOAT_EQ(level->transform().eulerZ(), 90);
    auto* rec = ball->GetComponent<Recorder>();
    EXPECT_EQ(rec->label, "ball");
    EXPECT_EQ(rec->target, goal);
    // The file names an object, but the field holds a component, so the loader looks up the one of
    // the field's type on that object.
    EXPECT_EQ(rec->peer, ball->FindChild("Face")->GetComponent<Recorder>());
    EXPECT_EQ(rec->values, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(rec->peer->target, ball->FindChild("Face"));
}

TEST(SceneFileErrors, NameFileObjectAndField) {
    // The misspelt names "lable" and "posiion" are meant: corrected, those cases would parse. A
    // position of two numbers loads, as in the test above, while one number is an error. A nested
    // object is named by its path, such as 'A/B'.
    struct Case {
        const char* objects;
        const char* expected;
    } cases[] = {
        {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         "bad.json: object 'A': unknown component type 'Nope'"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}])",
         "bad.json: object 'A': component 'Recorder': field 'lable': unknown field"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "label": 3}]}]}])",
         "bad.json: object 'A/B': component 'Recorder': field 'label': expected a string, got an integer"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "target": "Missing/Thing"}]}])",
         "field 'target': unresolved reference 'Missing/Thing'"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "peer": "B"}]}, {"name": "B"}])",
         "field 'peer': object 'B' has no component of the field's type"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "values": [1, "x"]}]}])",
         "field 'values': expected a number, got a string"},
        {R"([{"name": "A", "posiion": [0, 0]}])", "bad.json: object 'A': unknown key 'posiion'"},
        {R"([{"name": "A", "position": [0]}])", "expected 3 numbers, got 1"},
        {R"([{"prefab": "../../etc/passwd", "name": "P"}])", "bad prefab name"},
    };
    for (const Case& c : cases) {
        SceneFileResult r = SceneFile::Parse(json{{"objects", json::parse(c.objects)}}, "bad.json");
        EXPECT_FALSE(r.ok()) << c.objects;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error;
        // A failed parse hands back no roots at all, not even the objects that were in order.
        EXPECT_TRUE(r.roots.empty());
    }
}

TEST(SceneFileErrors, UnreadableFiles) {
    EXPECT_NE(SceneFile::Load("/nonexistent/scene.json").error.find("cannot read"), std::string::npos);
    SceneFileResult r = SceneFile::Parse(json::array(), "x.json");
    EXPECT_NE(r.error.find("'objects' array"), std::string::npos);
}

namespace {
// A scene file on disk, and a data folder of prefabs for it, removed afterwards.
class SceneFileOnDisk : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("glomper-scenefile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "prefabs");
        // Remembered before it is replaced, because the data folder is global and later tests need
        // the old one back.
        oldData_ = Paths::DataDir();
        Paths::SetDataDir(dir_.string());
    }
    void TearDown() override {
        // Undoes SetUp in reverse, so the data folder setting stops naming the temporary folder
        // before that is deleted.
        Paths::SetDataDir(oldData_);
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    // Returns the full path for Load. The stream is closed when its statement ends, so the file is
    // complete by then. The name may start with "prefabs/", as SetUp creates that folder.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir_;
    std::string oldData_;
};

// `depth` objects, each the only child of the one before.
std::string NestedChildren(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    // Each round closes one children array and the object around it. A depth of 2 gives an object
    // N whose children array holds another N with an empty one.
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}
}  // namespace

TEST_F(SceneFileOnDisk, FilesPastTheLimitsAreRefusedNamingTheFile) {
    // The text is a std::string because one case contains a NUL, where a C string would end. In
    // big.json the blanks alone make up kMaxBytes, so the rest of the document exceeds the limit.
    const struct {
        std::string name, text, expected;
    } cases[] = {
        // Once 34 s and 18 GB: every child was copied with its whole subtree.
        {"children.json", NestedChildren(10000), "nested deeper than 128 levels"},
        // Once a stack overflow in a recursive copy.
        {"value.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "values": )" +
             std::string(130000, '[') + std::string(130000, ']') + "}]}]}",
         "nested deeper than 128 levels"},
        {"big.json", R"({"comment": ")" + std::string(SceneFile::kMaxBytes, ' ') + R"(", "objects": []})",
         "too large"},
        {"nul.json", std::string(R"({"objects": []})") + '\0' + "garbage", "NUL byte"},
    };
    for (const auto& c : cases) {
        std::string path = Write(c.name, c.text);
        SceneFileResult r = SceneFile::Load(path);
        EXPECT_FALSE(r.ok()) << c.name;
        // The error has to begin with the full path, not just contain it.
        EXPECT_EQ(r.error.rfind(path + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
    // Within the limits, deep trees build.
    SceneFileResult ok = SceneFile::Load(Write("fine.json", NestedChildren(60)));
    // Each object adds two levels of JSON, itself and its children array, and the document adds
    // two more: 2 + 2 * 60 = 122, which is under 128. 60 objects are also under the separate limit
    // of 64.
    EXPECT_TRUE(ok.ok()) << ok.error;
    // A tree built in memory is held to the object limit (it never passed the file's).
    nlohmann::json doc = nlohmann::json::parse(NestedChildren(10000));
    SceneFileResult deep = SceneFile::Parse(doc, "memory.json");
    // The message spells out the path with an N for each level, so the test looks for its
    // beginning and prints no more than 200 characters.
    EXPECT_NE(deep.error.find("memory.json: object under 'N/N/N"), std::string::npos)
        << deep.error.substr(0, 200);
    EXPECT_NE(deep.error.find("objects nest deeper than 64 levels"), std::string::npos);
}

TEST_F(SceneFileOnDisk, PrefabLayersMergeKeysAndComponentsAndKeepTheChildOrder) {
    // Three layers meet in Inst: it builds on Mid, which builds on Base. The tag and label come
    // from Base, the layer and values from Mid, the name and target from Inst itself.
    Write("prefabs/Base.json",
          R"({"name": "Base", "tag": "T", "components": [{"type": "Recorder", "label": "base",
        "values": [1]}], "children": [{"name": "FromBase"}]})");
    Write("prefabs/Mid.json", R"({"prefab": "Base", "name": "Mid", "layer": 2,
        "components": [{"type": "Recorder", "values": [2]}], "children": [{"name": "FromMid"}]})");
    // This prefab names itself as its base. Loading must still come to an end and give an object
    // called Self.
    Write("prefabs/Self.json", R"({"prefab": "Self", "name": "Self"})");
    SceneFileResult r = SceneFile::FromText(R"({"objects": [
        {"prefab": "Mid", "name": "Inst", "components": [{"type": "Recorder", "target": "."}],
         "children": [{"name": "Own"}, {"prefab": "Mid", "name": "Nested"}]},
        {"prefab": "Self"}]})",
                                            "prefabs.json");
    ASSERT_TRUE(r.ok()) << r.error;
    SceneObject* inst = World::Get().Adopt(std::move(r.roots[0]));
    EXPECT_EQ(inst->name(), "Inst");
    EXPECT_EQ(inst->tag(), "T");
    EXPECT_EQ(inst->layer(), 2);
    auto* rec = inst->GetComponent<Recorder>();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->label, "base");
    // The outer layer's list replaces the inner one: [2], not [1, 2].
    EXPECT_EQ(rec->values, std::vector<float>{2});
    EXPECT_EQ(rec->target, inst);
    EXPECT_EQ(inst->components().size(), 1u) << "one component of the type, its fields merged";
    std::vector<std::string> children;
    for (SceneObject* c : inst->children()) children.push_back(c->name());
    // Children are added up instead of replaced, the innermost layer's first and the instance's
    // own last.
    EXPECT_EQ(children, (std::vector<std::string>{"FromBase", "FromMid", "Own", "Nested"}));
    // Nested is an instance of Mid inside another instance of Mid, so meeting the same prefab
    // again further down is allowed and it is expanded there too.
    EXPECT_NE(inst->FindChild("Nested/FromMid"), nullptr);
    EXPECT_EQ(World::Get().Adopt(std::move(r.roots[1]))->name(), "Self");
}
