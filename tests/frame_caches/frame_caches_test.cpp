// What the per-frame code keeps between frames instead of working it out again: known world positions,
// the animator's resolved names and track targets, and the parts of an armature pose that did not move.
// Each kept value must follow every change that would have changed the recomputed one.
#include <gtest/gtest.h>

#include <cstring>

#include "game/screens/hud_anchor.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/skeleton/armature_state.h"
#include "platform/time/time.h"
#include "platform/toolkit/animator.h"

using namespace engine;

namespace {

class FrameCachesTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override {
        Engine::Get().Reset();
        Screen::SetSize(1136, 640);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
    }
};

// The world position worked out from the parents' local transforms, without anything kept.
Vec3 Recomputed(const Transform& t) {
    Transform* p = t.parent();
    if (!p) return t.localPosition();
    Vec2 w = p->TransformPoint(t.localPosition().xy());
    return {w, Recomputed(*p).z + t.localPosition().z};
}

TEST_F(FrameCachesTest, KnownWorldPositionsFollowEveryChangeAboveThem) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", b);
    SceneObject* other = SceneObject::Create("Other");
    a->transform().SetLocalPosition({1, 2, 3});
    b->transform().SetLocalPosition({2, 0, 1});
    c->transform().SetLocalPosition({0, 1, 1});
    other->transform().SetLocalPosition({-5, 5, 0});
    struct Step {
        const char* what;
        void (*change)(SceneObject* a, SceneObject* b, SceneObject* c, SceneObject* other);
    } steps[] = {
        {"grandparent moves",
         [](auto* a, auto*, auto*, auto*) {
             a->transform().SetLocalPosition({4, -1, 2});
         }},
        {"grandparent turns", [](auto* a, auto*, auto*, auto*) { a->transform().SetLocalRotation(30); }},
        {"grandparent scales",
         [](auto* a, auto*, auto*, auto*) {
             a->transform().SetLocalScale({2, 0.5f, 1});
         }},
        {"parent placed in world",
         [](auto*, auto* b, auto*, auto*) {
             b->transform().SetPosition(Vec3{7, 7, 7});
         }},
        {"parent turned in world", [](auto*, auto* b, auto*, auto*) { b->transform().SetRotation(-45); }},
        {"parent moves to another object, world kept",
         [](auto*, auto* b, auto*, auto* other) { b->SetParent(other, true); }},
        {"new grandparent moves",
         [](auto*, auto*, auto*, auto* other) { other->transform().SetLocalRotation(90); }},
        {"parent moves back, local kept", [](auto* a, auto* b, auto*, auto*) { b->SetParent(a, false); }},
        {"object itself leaves for the root",
         [](auto*, auto*, auto* c, auto*) { c->SetParent(nullptr, false); }},
        {"object goes under another tree",
         [](auto*, auto*, auto* c, auto* other) { c->SetParent(other, false); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Ask first, so every position along the tree is known when the change comes.
        for (SceneObject* o : {a, b, c, other}) (void)o->transform().position();
        s.change(a, b, c, other);
        for (SceneObject* o : {a, b, c, other}) {
            Vec3 got = o->transform().position(), want = Recomputed(o->transform());
            EXPECT_EQ(got, want) << o->name();
        }
    }
}

// Renderers place their corners through the world axes worked out once per object: they must land where
// placing each point through the tree would, for rotated, scaled and mirrored parents alike.
TEST_F(FrameCachesTest, WorldAxesPlacePointsAsTheTreeDoes) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* mid = SceneObject::Create("Mid", root);
    SceneObject* leaf = SceneObject::Create("Leaf", mid);
    root->transform().SetLocalPosition({3, -2, 0});
    root->transform().SetLocalRotation(30);
    root->transform().SetLocalScale({2, 0.5f, 1});
    mid->transform().SetLocalPosition({-1, 4, 0});
    mid->transform().SetLocalRotation(-75);
    mid->transform().SetLocalScale({-1, 1.5f, 1});
    leaf->transform().SetLocalPosition({0.25f, 0.5f, 0});
    leaf->transform().SetLocalRotation(190);
    for (SceneObject* o : {root, mid, leaf}) {
        const Transform::Axes axes = o->transform().WorldAxes();
        for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-2.5f, 3.25f}}) {
            const Vec2 want = o->transform().TransformPoint(p), got = axes(p);
            EXPECT_NEAR(got.x, want.x, 1e-4f) << o->name();
            EXPECT_NEAR(got.y, want.y, 1e-4f) << o->name();
        }
    }
}

TEST_F(FrameCachesTest, KnownWorldPositionsFollowATreeAdoptedUnderAnotherObject) {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    auto root = std::make_unique<SceneObject>("Loose");
    root->transform().SetLocalPosition({1, 1, 0});
    auto* child = new SceneObject("Child");
    child->SetParent(root.get(), false);
    child->transform().SetLocalPosition({0, 2, 0});
    EXPECT_EQ(child->transform().position(), (Vec3{1, 3, 0})) << "known while detached";
    World::Get().Adopt(std::move(root), holder);
    EXPECT_EQ(child->transform().position(), (Vec3{11, 3, 0}));
}

TEST_F(FrameCachesTest, HudAnchorsMoveWhenTheScreenOrTheirCameraChanges) {
    SceneObject* camera = SceneObject::Create("HudCamera");
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = 5;
    SceneObject* button = SceneObject::Create("Button");
    button->transform().SetLocalPosition({0, 0, 3});
    auto* anchor = button->AddComponent<HudAnchor>();
    anchor->hudCamera = cam;
    anchor->anchor = {1, 1};
    anchor->offset = {-1, -1};
    Screen::SetSize(1000, 500);
    struct Step {
        const char* what;
        void (*change)(SceneObject* camera, Camera* cam);
        Vec3 want;
    } steps[] = {
        {"placed at start", [](SceneObject*, Camera*) {}, {9, 4, 3}},
        {"nothing changed", [](SceneObject*, Camera*) {}, {9, 4, 3}},
        {"square screen", [](SceneObject*, Camera*) { Screen::SetSize(500, 500); }, {4, 4, 3}},
        {"camera moved",
         [](SceneObject* c, Camera*) {
             c->transform().SetLocalPosition({10, 0, 0});
         },
         {14, 4, 3}},
        {"camera zoomed", [](SceneObject*, Camera* k) { k->orthographicSize = 2; }, {11, 1, 3}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(camera, cam);
        Frames(1);
        EXPECT_EQ(button->transform().position(), s.want);
    }
}

// A star-like animator: an idle bob on a child, a "Take" state that hides it, names resolved once.
Animator* Bobber(SceneObject* o) {
    auto* anim = o->AddComponent<Animator>();
    anim->parameters = {{"Take", false}};
    AnimatorState idle{"Idle", "", {{"./Stand", "position", {0, 0, 0, 1, 0, 1}}}, 2, true, 1, {}, ""};
    AnimatorState take{"Take", "", {{"./Stand", "active", {0, 0}}}, 0.5f, false, 1, {}, ""};
    anim->states = {idle, take};
    anim->transitions = {{"Any", "Take", {{"Take", true}}, false},
                         {"Take", "Idle", {{"Take", false}}, false}};
    return anim;
}

TEST_F(FrameCachesTest, AnimatorTracksFindTheirTargetAgainWhenTheChildIsReplacedOrRenamed) {
    SceneObject* star = SceneObject::Create("Star");
    SceneObject* stand = SceneObject::Create("Stand", star);
    Bobber(star);
    Frames(30);  // half a second into the bob
    EXPECT_NEAR(stand->transform().localPosition().y, 0.5f, 1e-3f);

    // The child goes and another of the same name takes its place.
    SceneObject::Destroy(stand);
    SceneObject* second = SceneObject::Create("Stand", star);
    Frames(1);
    EXPECT_GT(second->transform().localPosition().y, 0.5f) << "the new child is animated";

    // Renamed away: the animator looks for a "Stand" again and finds the one that now has the name.
    SceneObject* third = SceneObject::Create("Other", star);
    second->SetName("Old");
    third->SetName("Stand");
    const float oldY = second->transform().localPosition().y;
    Frames(1);
    EXPECT_EQ(second->transform().localPosition().y, oldY) << "no longer the target";
    EXPECT_GT(third->transform().localPosition().y, 0.5f);
}

TEST_F(FrameCachesTest, AnimatorListsReplacedAfterItRanAreResolvedAgain) {
    SceneObject* star = SceneObject::Create("Star");
    SceneObject* stand = SceneObject::Create("Stand", star);
    Animator* anim = Bobber(star);
    Frames(2);
    ASSERT_EQ(anim->currentState(), "Idle");
    ASSERT_TRUE(anim->SetBool("Take", true));
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Take");
    EXPECT_FALSE(stand->activeSelf());

    // New lists in another order, with a parameter in front: names, not old positions, decide.
    anim->parameters = {{"Other", true}, {"Take", false}};
    AnimatorState rest{"Rest", "", {}, 1, true, 1, {}, ""};
    AnimatorState idle{"Idle", "", {{"./Stand", "active", {0, 1}}}, 1, true, 1, {}, ""};
    anim->states = {rest, idle};
    anim->transitions = {{"Rest", "Idle", {{"Take", false}}, false},
                         {"Idle", "Rest", {{"Take", true}}, false}};
    ASSERT_TRUE(anim->Play("Rest"));
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(stand->activeSelf());
    ASSERT_TRUE(anim->SetBool("Take", true));
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Rest");
}

// The animator skips its transitions while the state, its end and the parameters stay as they were at
// the last look that fired nothing: each of the three changing on its own must still fire one.
TEST_F(FrameCachesTest, AnimatorTransitionsFireOnEveryChangeAfterQuietFrames) {
    SceneObject* star = SceneObject::Create("Star");
    SceneObject::Create("Stand", star);
    Animator* anim = Bobber(star);
    Frames(10);
    ASSERT_EQ(anim->currentState(), "Idle");

    anim->parameters[0].value = true;  // written in place, not through SetBool
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Take");
    Frames(5);
    EXPECT_EQ(anim->currentState(), "Take") << "\"Take\" is still held";
    anim->parameters[0].value = false;
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");

    // Only the clip's end changes: the after-end transition still fires.
    SceneObject* flag = SceneObject::Create("Flag");
    auto* once = flag->AddComponent<Animator>();
    once->states = {{"Raise", "", {}, 0.5f, false, 1, {}, ""}, {"Up", "", {}, 1, true, 1, {}, ""}};
    once->transitions = {{"Raise", "Up", {}, true}};
    Frames(20);
    EXPECT_EQ(once->currentState(), "Raise") << "before the 0.5 s clip ends";
    Frames(20);
    EXPECT_EQ(once->currentState(), "Up") << "after the clip ended";
}

// Two bones; "move" keys the child, "blink" keys only the slot's image.
const char* kFace = R"({
  "format": 1, "name": "Face", "texelsPerUnit": 1,
  "armatures": [{
    "name": "Face",
    "bones": [ {"name": "root", "x": 1, "y": 0}, {"name": "eye", "parent": "root", "x": 2, "y": 1, "rotation": 10} ],
    "slots": [ {"name": "eye", "bone": "eye", "images": ["C/a", "C/b"], "x": 0.5} ],
    "animations": [
      {"name": "move", "duration": 1,
       "bones": {"eye": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}],
                         "translate": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [3, 0]}]}}},
      {"name": "blink", "duration": 1,
       "slots": {"eye": {"image": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}}}
    ]
  }]
})";

bool SameBits(const Mat2D& a, const Mat2D& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(FrameCachesArmature, PosesKeptFromTheLastFrameEqualFreshOnesBitForBit) {
    auto data = std::make_shared<SkeletonData>();
    std::string error;
    ASSERT_TRUE(SkeletonData::Parse(kFace, 1, 1, *data, error)) << error;
    const ArmatureData* arm = data->FindArmature("Face");
    ArmatureState kept(data, arm);
    const ArmatureState setup(data, arm);
    auto expectSame = [](const ArmatureState& got, const ArmatureState& want, const char* what) {
        for (std::size_t i = 0; i < want.boneWorld().size(); ++i)
            EXPECT_TRUE(SameBits(got.boneWorld()[i], want.boneWorld()[i])) << what << ", bone " << i;
        for (std::size_t i = 0; i < want.slots().size(); ++i) {
            EXPECT_TRUE(SameBits(got.slots()[i].world, want.slots()[i].world)) << what << ", slot " << i;
            EXPECT_EQ(got.slots()[i].image, want.slots()[i].image) << what << ", slot " << i;
        }
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(kept.Play("move", 0));
        kept.Advance(0.25f);
        ArmatureState fresh(data, arm);
        fresh.Play("move", 0);
        fresh.Advance(0.25f);
        expectSame(kept, fresh, "moving");

        // A slot-only animation puts every bone back in its setup place and keeps it there.
        ASSERT_TRUE(kept.Play("blink", 0));
        expectSame(kept, setup, "blink starts");
        kept.Advance(0.25f);
        kept.Advance(0.5f);
        EXPECT_EQ(kept.slots()[0].image, 1);
        for (std::size_t i = 0; i < setup.boneWorld().size(); ++i)
            EXPECT_TRUE(SameBits(kept.boneWorld()[i], setup.boneWorld()[i])) << "blinking, bone " << i;
    }
}

}  // namespace
