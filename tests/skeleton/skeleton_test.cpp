/*
 * Checks armature animation in three stages: poses computed from a small JSON rig, the parser's
 * messages when that rig is corrupted, and the shipped data running inside the engine. The pose
 * tests parse the rig into shared data, build a state over one of its armatures, then call Play
 * and Advance and read bones and slots back. The later tests go through the factory, which
 * registers loaded data under a name and builds armatures from it. Those share process-wide state,
 * which their fixture resets on both sides.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/app/engine.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/render/draw_list.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "platform/skeleton/armature.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

using namespace engine;

namespace {

// Root at (1, 0) carrying an arm bone 2 units to its right. "wave" turns the arm to 90 degrees by
// half-time (linear) while the root rises 2 units over the whole second and the hand fades out; the
// hand's image switches at half-time. "ease" only moves the arm on an ease-in-out curve.
const char* kFixture = R"({
  "format": 1, "name": "Test", "texelsPerUnit": 1,
  "armatures": [{
    "name": "Arm",
    "bones": [ {"name": "root", "x": 1, "y": 0},
               {"name": "arm", "parent": "root", "x": 2, "y": 0},
               {"name": "hand", "parent": "arm", "x": 1, "y": 0, "scale": [2, 2]} ],
    "slots": [ {"name": "hand", "bone": "hand", "images": ["C/a", "C/b"], "x": 0.5, "color": [1, 0, 0]} ],
    "animations": [
      {"name": "wave", "duration": 1,
       "bones": {"arm":  {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
                 "root": {"translate": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 2]}]}},
       "slots": {"hand": {"color": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 1, 1, 0]}],
                          "image": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}}},
      {"name": "ease", "duration": 1,
       "bones": {"arm": {"translate": [{"time": 0, "value": [0, 0], "curve": "easeInOut"},
                                       {"time": 1, "value": [0, 4]}],
                         "scale": [{"time": 0, "value": [1, 1], "curve": "step"}, {"time": 0.5, "value": [3, 3]}]}}}
    ]
  }]
})";

// A parse failure is recorded with EXPECT while the test runs on, because the ASSERT macros return
// without a value and so can't stand in a function that returns the data.
SkeletonDataPtr Fixture(float scale = 1) {
    auto d = std::make_shared<SkeletonData>();
    std::string error;
    EXPECT_TRUE(SkeletonData::Parse(kFixture, scale, 1, *d, error)) << error;
    return d;
}

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

TEST(ArmaturePose, AtKeyframesAndBetweenThem) {
    auto data = Fixture();
    ArmatureState s(data, data->FindArmature("Arm"));
    ASSERT_TRUE(s.valid());
    // Setup pose.
    ExpectNear(s.Bone("arm")->translation(), {3, 0}, "setup arm");
    // Root 1, arm 2 and hand 1 put the hand bone at x = 4. The slot's offset of 0.5 is measured
    // inside that bone, whose scale of 2 stretches it to 1, so the slot lands at 5.
    ExpectNear(s.Slot("hand")->world.translation(), {4 + 0.5f * 2, 0}, "slot offset in the scaled hand bone");
    EXPECT_EQ(s.Slot("hand")->color, (Color{1, 0, 0, 1}));

    ASSERT_TRUE(s.Play("wave"));
    struct Case {
        float t;
        float rootY, armDeg;
        Vec2 hand;
        float alpha;
        int image;
    };
    // The hand sits 1 unit along the arm: at 45 degrees it is (3 + cos45, y + sin45).
    const float c45 = 0.70710678f;
    float last = 0;
    // At 0.25 the root has risen a quarter of its 2 units and the arm is half-way to its key at
    // 0.5. The arm has no later key, so the last row checks that it stays at 90 while root and
    // alpha keep moving.
    for (Case c : {Case{0, 0, 0, {4, 0}, 1, 0}, Case{0.25f, 0.5f, 45, {3 + c45, 0.5f + c45}, 0.75f, 0},
                   Case{0.5f, 1, 90, {3, 2}, 0.5f, 1}, Case{0.75f, 1.5f, 90, {3, 2.5f}, 0.25f, 1}}) {
        SCOPED_TRACE(c.t);
        // Advance takes elapsed time, not a position, so the rows must stay in ascending order.
        // The first row advances by 0 and checks the pose at the very start.
        s.Advance(c.t - last);
        last = c.t;
        EXPECT_NEAR(s.time(), c.t, 1e-6);
        ExpectNear(s.Bone("root")->translation(), {1, c.rootY}, "root");
        EXPECT_NEAR(s.Bone("arm")->rotationDegrees(), c.armDeg, 1e-3);
        ExpectNear(s.Bone("hand")->translation(), c.hand, "hand");
        EXPECT_NEAR(s.Slot("hand")->color.a, c.alpha, 1e-5);
        EXPECT_EQ(s.Slot("hand")->image, c.image);
        ExpectNear(s.Bone("hand")->scale(), {2, 2}, "scale inherited unchanged");
        EXPECT_TRUE(s.IsPlaying());
    }

    // Curves: ease-in-out is at its middle half-way and slow near the ends; a step holds until the next key.
    ASSERT_TRUE(s.Play("ease"));
    s.Advance(0.1f);
    // The curve is u * u * (3 - 2u). At u = 0.1 that is 0.01 * 2.8 = 0.028, which moves the arm
    // 0.112 of its 4 units, where a linear blend would already give 0.4.
    EXPECT_NEAR(s.Bone("arm")->translation().y, 4 * (0.01f * (3 - 0.2f)), 1e-4);
    EXPECT_NEAR(s.Bone("arm")->scale().x, 1, 1e-5);
    EXPECT_EQ(s.Slot("hand")->image, 0) << "slots not animated by 'ease' are back in setup";
    EXPECT_NEAR(s.Slot("hand")->color.g, 0, 1e-6);
    // This brings the time to 0.5, where the ease is at half of 4 and the scale key is reached: a
    // step takes its new value at the key's own time.
    s.Advance(0.4f);
    EXPECT_NEAR(s.Bone("arm")->translation().y, 2, 1e-4);
    EXPECT_NEAR(s.Bone("arm")->scale().x, 3, 1e-5);
    EXPECT_NEAR(s.Bone("arm")->rotationDegrees(), 0, 1e-4) << "rotation from 'wave' is gone";

    // The registration scale multiplies positions, not angles or scales.
    auto doubled = Fixture(2);
    ArmatureState d(doubled, doubled->FindArmature("Arm"));
    ExpectNear(d.Bone("arm")->translation(), {6, 0}, "scaled");
    d.Play("wave");
    d.Advance(0.5f);
    // Doubling puts the root at x = 2 with a rise of 2 by half-time, the arm 4 further right, and
    // the hand 2 straight above it: (6, 4).
    ExpectNear(d.Bone("hand")->translation(), {6, 2 + 2}, "scaled, rotated");
}

TEST(ArmaturePose, OnceEndsAndHoldsLastPoseLoopsAndStop) {
    auto data = Fixture();
    ArmatureState s(data, data->FindArmature("Arm"));
    ASSERT_TRUE(s.Play("wave", 1));
    // Sixty additions of a rounded 1/60 need not sum to exactly 1, yet the animation has to be
    // over on the sixtieth step and not one later.
    for (int i = 0; i < 59; ++i) s.Advance(1.0f / 60);
    EXPECT_TRUE(s.IsPlaying());
    s.Advance(1.0f / 60);  // frame 60: exactly one second
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsPlaying("wave"));
    EXPECT_EQ(s.animationName(), "wave");
    ExpectNear(s.Bone("root")->translation(), {1, 2}, "holds the last pose");
    s.Advance(5);
    EXPECT_NEAR(s.time(), 1, 1e-6);

    ASSERT_TRUE(s.Play("wave", 2));
    // 1.5 seconds is one full pass plus half of the second, and the reported time is the position
    // within the pass.
    s.Advance(1.5f);
    EXPECT_TRUE(s.IsPlaying("wave"));
    EXPECT_NEAR(s.time(), 0.5f, 1e-5) << "second pass from the start";
    s.Advance(0.5f);
    EXPECT_FALSE(s.IsPlaying());

    // A play count of 0 loops without end. One large step may cross several passes: 10.25 drops
    // ten of them and leaves 0.25.
    ASSERT_TRUE(s.Play("wave", 0));
    s.Advance(10.25f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 1e-4);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    s.Advance(0.5f);
    EXPECT_NEAR(s.time(), 0.25f, 1e-4) << "stopped where it was";
    ExpectNear(s.Bone("root")->translation(), {1, 0.5f}, "pose held");

    EXPECT_FALSE(s.Play("nope"));
    EXPECT_EQ(s.animationName(), "wave");
}

TEST(ArmatureData, BrokenDataFailsWithThePlaceNamed) {
    struct Case {
        std::string from, to, message;
    };
    std::string good = kFixture;
    // A row swaps one fragment of the valid rig for a broken one. For instance, the slot has two
    // images, so index 2 is the first past the end, and a key at time 2 lies beyond the duration
    // of 1.
    for (const Case& c : std::vector<Case>{
             {"\"format\": 1", "\"format\": 2", "format"},
             {"\"x\": 1, \"y\": 0}", "\"x\": 1, \"why\": 0}", "unknown key 'why'"},
             {"{\"name\": \"arm\", \"parent\": \"root\"", "{\"name\": \"arm\", \"parent\": \"hand\"",
              "listed before"},
             {"\"bone\": \"hand\"", "\"bone\": \"foot\"", "unknown bone 'foot'"},
             {"\"C/a\"", "\"a\"", "Collection/sprite"},
             {"{\"time\": 0.5, \"value\": 90}", "{\"time\": 0, \"value\": 90}", "times must increase"},
             {"{\"time\": 0.5, \"value\": 1}", "{\"time\": 0.5, \"value\": 2}", "image index"},
             {"{\"time\": 0.5, \"value\": 1}", "{\"time\": 0.5, \"value\": 1e20}", "expected an integer"},
             {"{\"time\": 0.5, \"value\": 1}", "{\"time\": 0.5, \"value\": 9000000000}", "out of range"},
             {"{\"time\": 1, \"value\": [0, 2]}", "{\"time\": 2, \"value\": [0, 2]}", "outside"},
             {"\"curve\": \"step\"", "\"curve\": \"wobbly\"", "unknown curve"},
             {"\"duration\": 1,\n       \"bones\": {\"arm\":  {",
              "\"duration\": 0,\n       \"bones\": {\"arm\":  {", "duration"},
             {"{\"arm\": {\"translate\"", "{\"leg\": {\"translate\"", "bone 'leg'"},
             {"\"format\": 1,", "\"format\": 1, ]", "JSON"},
         }) {
        std::string text = good;
        // The search stops at the first match, so a repeated fragment is broken at its earliest
        // place. The assertion catches a fragment that no longer matches the rig's text, before
        // unchanged valid text is parsed.
        auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        SkeletonData d;
        std::string error;
        EXPECT_FALSE(SkeletonData::Parse(text, 1, 1, d, error)) << c.to;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// --- the shipped data ---------------------------------------------------------------------------

class SkeletonTest : public ::testing::Test {
  protected:
    // Registrations and the time scale belong to the process, so a test can't count on finding
    // them empty or at 1. A scale of 0 left in place would freeze the animations here.
    void SetUp() override {
        Engine::Get().Reset();
        SkeletonFactory::Clear();
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        Engine::Get().Reset();
        SkeletonFactory::Clear();
        ResourceStore::Clear();
        Time::SetTimeScale(1);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
    }
    // Sprite names of a baked collection.
    static std::set<std::string> SpriteNames(const std::string& collection) {
        std::ifstream in(std::string(GLOMPER_DATA_DIR) + "/Collection/" + collection + ".json");
        std::set<std::string> out;
        // A collection that can't be opened yields an empty set, so the missing image is reported
        // by name instead of a parse exception ending the test.
        if (!in) return out;
        auto j = nlohmann::json::parse(in);
        for (auto& s : j["sprites"]) out.insert(s["name"].get<std::string>());
        return out;
    }
};

TEST_F(SkeletonTest, ShippedFacesHaveTheirAnimationsAndEveryImageExists) {
    struct Set {
        const char* path;
        std::vector<std::string> armatures;
        std::vector<std::string> animations;
    };
    for (const Set& set :
         {Set{"BoneData/Glomper/Glomper_Data",
              {"Glomper"},
              {"ChopMat", "ChopMat2-test", "LiecMat", "Freeze", "Chet-baylen"}},
          Set{"BoneData/Menu/Menu_Data", {"MenuGlomper", "MenuCaptive", "MenuBoss"}, {"Idle"}}}) {
        SCOPED_TRACE(set.path);
        SkeletonDataPtr data = SkeletonFactory::LoadData(set.path, 1.0f / 32, 1);
        ASSERT_NE(data, nullptr);
        for (auto& name : set.armatures) {
            const ArmatureData* arm = data->FindArmature(name);
            ASSERT_NE(arm, nullptr) << name;
            for (auto& anim : set.animations)
                EXPECT_NE(arm->FindAnimation(anim), nullptr) << name << " " << anim;
            for (auto& slot : arm->slots)
                for (auto& im : slot.images)
                    EXPECT_TRUE(SpriteNames(im.collection).count(im.sprite))
                        << im.collection << "/" << im.sprite;
        }
    }
}

TEST_F(SkeletonTest, BallFaceIsOneUnitWideAndItsAnimationsEndAndHold) {
    // Loading must come first: it registers the data under the name that BuildArmature takes as
    // its third argument.
    ASSERT_NE(SkeletonFactory::LoadData("BoneData/Glomper/Glomper_Data", 0.03125f, 1), nullptr);
    SceneObject* ball = SceneObject::Create("Ball");
    ball->transform().SetPosition(Vec3{5, 2, 0});
    Armature* face = SkeletonFactory::BuildArmature(ball, "Glomper", "Glomper");
    ASSERT_NE(face, nullptr);
    face->SetSortingLayer("Player", 2);

    Vec2 q[4];
    ASSERT_TRUE(face->SlotCorners(face->state().armature()->SlotIndex("body"), q));
    // 64 pixels at 2 per data unit are 32 units, and the scale of 1/32 makes them 1. Corner 0 is
    // the lower left one and corner 3 is on the right edge, so their average gives the centre x.
    EXPECT_NEAR(q[2].x - q[0].x, 1.0f, 1e-4) << "64 px body at 1/32 with 2 px per data unit";
    EXPECT_NEAR((q[0].x + q[3].x) / 2, 5, 1e-4);
    EXPECT_NEAR(q[0].y, 2 - 0.5f, 2e-3) << "the ball's centre on the bone (its tuft rises above)";

    // Every face animation plays once to its end, then reports not playing and holds.
    for (const char* anim : {"ChopMat", "ChopMat2-test", "LiecMat", "Freeze", "Chet-baylen"}) {
        SCOPED_TRACE(anim);
        ASSERT_TRUE(face->Play(anim));
        float duration = face->state().armature()->FindAnimation(anim)->duration;
        // Number of frames needed to reach the end. The small subtraction absorbs rounding: a
        // product of 30.0001 gives 30, not 31.
        int frames = static_cast<int>(std::ceil(duration * 60 - 1e-3));
        Frames(frames - 1);
        EXPECT_TRUE(face->IsPlaying(anim));
        Frames(1);
        EXPECT_FALSE(face->IsPlaying());
    }
    // The death face holds: crossed eyes, no pupils; a blink afterwards brings the living face back.
    const ArmatureData* arm = face->state().armature();
    // These read what the loop's last entry, "Chet-baylen", left behind, so the order of that list
    // matters. An image of -1 shows nothing.
    EXPECT_EQ(face->state().Slot("eyeL")->image, 3);
    EXPECT_EQ(face->state().Slot("pupilL")->image, -1);
    face->Play("ChopMat");
    Frames(1);
    EXPECT_EQ(face->state().Slot("eyeL")->image, 0);
    EXPECT_EQ(face->state().Slot("mouth")->image,
              arm->slots[static_cast<std::size_t>(arm->SlotIndex("mouth"))].image);

    // Drawing: one quad per shown slot, on the armature's layer and order.
    DrawList list;
    face->Emit(list);
    EXPECT_EQ(static_cast<int>(list.itemCount()), face->spriteCount());
    // Equality with the slot count relies on the blink having restored the pupils; a slot at -1
    // draws nothing and would leave the sprite count lower.
    EXPECT_EQ(face->spriteCount(), static_cast<int>(arm->slots.size()));

    // A stopped or paused game holds the face; unscaled armatures keep going.
    face->Play("ChopMat");
    // With a scale of 0, 200 frames add no time. Once the armature uses unscaled time, the same
    // 200 frames are 3.3 seconds, enough to end the animation.
    Time::SetTimeScale(0);
    Frames(200);
    EXPECT_TRUE(face->IsPlaying());
    face->unscaledTime = true;
    Frames(200);
    EXPECT_FALSE(face->IsPlaying());
}

TEST_F(SkeletonTest, SceneBuiltArmatureAndReleasedData) {
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Menu", "children": [
        {"name": "Ball", "components": [{"type": "Armature", "dataPath": "BoneData/Menu/Menu_Data",
          "armatureName": "MenuGlomper", "dataScale": 0.03125, "animation": "Idle", "playTimes": 0,
          "sortingLayerName": "UI", "sortingOrder": 3}]},
        {"name": "Boss", "components": [{"type": "Armature", "dataPath": "BoneData/Menu/Menu_Data",
          "armatureName": "MenuBoss", "dataScale": 0.03125, "animation": "Idle", "playTimes": 0}]}]}]})");
    auto result = SceneFile::Parse(doc, "menu");
    ASSERT_TRUE(result.ok()) << result.error;
    SceneObject* root = World::Get().Adopt(std::move(result.roots[0]));
    Armature* ball = root->FindChild("Ball")->GetComponent<Armature>();
    Armature* boss = root->FindChild("Boss")->GetComponent<Armature>();
    ASSERT_TRUE(ball->built());
    ASSERT_TRUE(boss->built());
    EXPECT_EQ(ball->sortingOrder, 3);
    EXPECT_EQ(SkeletonFactory::Find("Menu"), SkeletonFactory::LoadData("BoneData/Menu/Menu_Data", 0.03125f))
        << "one registration per data set";
    Frames(600);  // ten seconds of looping idle
    EXPECT_TRUE(ball->IsPlaying("Idle"));
    EXPECT_TRUE(boss->IsPlaying("Idle"));

    // Releasing the data leaves built armatures working; the next load registers it afresh.
    EXPECT_TRUE(SkeletonFactory::RemoveData("Menu"));
    EXPECT_FALSE(SkeletonFactory::RemoveData("Menu"));
    EXPECT_EQ(SkeletonFactory::Find("Menu"), nullptr);
    Frames(10);
    // Playing by name looks the animation up in the data, so this works only if the armature still
    // holds it after the registration is gone.
    EXPECT_TRUE(ball->Play("ChopMat"));
    // The reload also matters further down: with "Menu" registered, building "Nobody" fails on the
    // armature's name and not for want of data.
    EXPECT_NE(SkeletonFactory::LoadData("BoneData/Menu/Menu_Data"), nullptr);

    // Unknown names and paths that leave the data folder are refused.
    LogCapture log;
    EXPECT_EQ(SkeletonFactory::LoadData("../Menu/Menu_Data"), nullptr);
    EXPECT_EQ(SkeletonFactory::LoadData("/etc/passwd"), nullptr);
    EXPECT_EQ(SkeletonFactory::BuildArmature(root, "Nobody", "Menu"), nullptr);
    EXPECT_EQ(SkeletonFactory::BuildArmature(root, "MenuBoss", "Nothing"), nullptr);
    EXPECT_FALSE(ball->Play("Dance"));
    EXPECT_TRUE(log.Contains("no animation 'Dance'"));
}

}  // namespace
