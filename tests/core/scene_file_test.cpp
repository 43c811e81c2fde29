/*
 * Feeds JSON to SceneFile and checks the objects it builds or the message it returns. Parse
 * creates the objects, fills component fields through the registry and resolves references, then
 * hands over the roots in its result. They belong to no world until a test moves them in with
 * Adopt. The error tests adopt nothing, so they need no engine fixture.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene_file.h"
#include "test_support.h"

using namespace engine;
using namespace enginetest;
using json = nlohmann::json;

namespace {
// nlohmann reads a list of pairs that start with a string as an object, so this yields {"objects":
// ...} and not nested arrays.
json Scene(json objects) { return json{{"objects", objects}}; }
}  // namespace

TEST_F(EngineTest, SceneFileBuildsObjectsFieldsAndReferences) {
    // Three forms of reference appear: "Level/Goal" starts at a root, "./Face" at the object that
    // holds the component, and "." is that object itself.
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
    // Adopt takes ownership and returns a plain pointer for the checks. Roots come in document
    // order, Level before Ball.
    SceneObject* level = World::Get().Adopt(std::move(r.roots[0]));
    SceneObject* ball = World::Get().Adopt(std::move(r.roots[1]));
    SceneObject* goal = level->FindChild("Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->tag(), "Finish");
    EXPECT_EQ(goal->layer(), 3);
    EXPECT_FALSE(goal->activeSelf());
    // 450 degrees is one full turn plus 90.
    EXPECT_FLOAT_EQ(level->transform().eulerZ(), 90);
    auto* rec = ball->GetComponent<Recorder>();
    EXPECT_EQ(rec->label, "ball");
    EXPECT_EQ(rec->target, goal);
    // The path names an object, but the field is a Recorder pointer, so it receives that object's
    // Recorder.
    EXPECT_EQ(rec->peer, ball->FindChild("Face")->GetComponent<Recorder>());
    EXPECT_EQ(rec->values, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(rec->peer->target, ball->FindChild("Face"));
}

TEST(SceneFileErrors, NameFileObjectAndField) {
    struct Case {
        const char* objects;
        const char* expected;
    } cases[] = {
        {R"([{"name": "A", "components": [{"type": "Nope"}]}])", "bad.json: object 'A': unknown component type 'Nope'"},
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
    // The expected text is a part of the message. Where it begins with the file name, it also
    // fixes the order: file, object path, component, field. A nested object shows its whole path,
    // as in A/B.
    for (const Case& c : cases) {
        SceneFileResult r = SceneFile::Parse(json{{"objects", json::parse(c.objects)}}, "bad.json");
        EXPECT_FALSE(r.ok()) << c.objects;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error;
        // A failed parse hands out no roots, even when some were fine, such as B in the 'peer'
        // case.
        EXPECT_TRUE(r.roots.empty());
    }
}

TEST(SceneFileErrors, UnreadableFiles) {
    EXPECT_NE(SceneFile::Load("/nonexistent/scene.json").error.find("cannot read"), std::string::npos);
    // An array is valid JSON, but it has no 'objects' member to read.
    SceneFileResult r = SceneFile::Parse(json::array(), "x.json");
    EXPECT_NE(r.error.find("'objects' array"), std::string::npos);
}
