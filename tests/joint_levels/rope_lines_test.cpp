// Rope lines of the joint-drawing levels: width from the screen, one solid and one dotted line per
// distance joint made once and re-pointed every frame, the three strands of a pulley.
#include "game/levels/level12.h"
#include "game/levels/level5.h"
#include "game/levels/level6.h"
#include "joint_level_fixture.h"
#include "platform/physics/body_component.h"

using namespace Tovelk::Glomper::Game::Level;

namespace {
// Two weights swinging from a static beam: one on a distance joint, one on a rope; a third body on a
// revolute joint that is not drawn.
const char* kHanging = R"(
  {"name": "Beam", "position": [0, 6], "components": [{"type": "PhysicsBodyComponent", "Type": "static"}]},
  {"name": "WeightA", "position": [2, 3], "components": [
    {"type": "PhysicsBodyComponent"}, {"type": "CircleShapeComponent", "radius": 0.3},
    {"type": "DistanceJointComponent", "ComponentA": "Beam", "ComponentB": "."}]},
  {"name": "WeightB", "position": [-3, 4], "components": [
    {"type": "PhysicsBodyComponent"}, {"type": "CircleShapeComponent", "radius": 0.3},
    {"type": "RopeComponent", "ComponentA": "Beam", "ComponentB": "."}]},
  {"name": "Wheel", "position": [8, 6], "components": [
    {"type": "PhysicsBodyComponent"}, {"type": "CircleShapeComponent", "radius": 0.3},
    {"type": "RevoluteJointComponent", "ComponentB": "."}]})";

// Reads the simulated body, not the scene object, so the result is the position after the latest
// physics step. The path must name an object that already has a body, since nothing here checks
// for null.
engine::Vec2 BodyPosition(const char* path) {
    b2Vec2 p = engine::World::Get()
                   .FindPath(path)
                   ->GetComponent<engine::PhysicsBodyComponent>()
                   ->ExistingBody()
                   ->GetPosition();
    return {p.x, p.y};
}
}  // namespace

TEST(JointLineWidth, FollowsTheScreenHeight) {
    struct Case {
        int height, width;
    };
    // The heights sit on both sides of each threshold: 639 still gives 6 and 640 gives 12, then
    // the width changes again at 1080 and 1440.
    for (Case c : {Case{480, 6}, Case{639, 6}, Case{640, 12}, Case{720, 12}, Case{1079, 12}, Case{1080, 22},
                   Case{1439, 22}, Case{1440, 32}, Case{2560, 32}})
        EXPECT_EQ(JointLineWidth(c.height), c.width) << c.height << " px high";
}

TEST_F(JointLevelTest, EachLevelTakesItsLineWidthFromTheScreenWhenItStarts) {
    struct Case {
        const char* type;
        int height, width;
    };
    for (Case c : {Case{"Level5", 720, 12}, Case{"Level6", 1080, 22}, Case{"Level12", 2560, 32}}) {
        // Clears the previous level before the next is loaded. The screen size has to be set
        // before Load, because the level takes its width when it starts.
        engine::Engine::Get().Reset();
        engine::Screen::SetSize(c.height * 16 / 9, c.height);
        // The scene asks for a width of 3, which matches none of the expected values. A level that
        // kept its loaded field would therefore fail.
        Load(std::string(R"({"type": ")") + c.type + R"(", "lineWidth": 3})", R"({"name": "Nothing"})");
        nlohmann::ordered_json dump;
        Get<LevelBase>("Level")->OnDumpState(dump);
        EXPECT_EQ(dump["level"]["lineWidth"], c.width) << c.type << " on a screen " << c.height << " px high";
    }
}

TEST_F(JointLevelTest, Level5DrawsOneLinePairPerDistanceJointAndReusesItEveryFrame) {
    // Four slots for two drawable joints, so that some slots must stay empty.
    Load(R"({"type": "Level5", "maxDistanceLine": 4,
             "lineMaterial": {"texture": "Line/Solid"}, "dotedLineMaterial": {"texture": "Line/Dotted"}})",
         kHanging);
    auto* level = Get<Level5>("Level");
    const DistanceLineSlots& lines = level->lines();
    ASSERT_EQ(lines.Made(), 2) << "the distance joint and the rope; the revolute joint is not drawn";
    // These pointers are kept to compare identity later: equal addresses after many frames show
    // that the lines were re-pointed and not rebuilt.
    engine::VectorLine* solid0 = lines.solid[0].get();
    engine::VectorLine* dotted0 = lines.dotted[0].get();
    engine::VectorLine* solid1 = lines.solid[1].get();
    ASSERT_TRUE(solid0 && dotted0 && solid1);

    EXPECT_EQ(solid0->gameObject()->name(), "DistanceLine");
    EXPECT_EQ(dotted0->gameObject()->name(), "DotedDistanceLine");
    EXPECT_EQ(solid0->renderer()->sortingLayerName, "Platform");
    // The solid line is ordered at -1 and the dotted one at 0, so the dots are drawn over it. Both
    // follow the same two points.
    EXPECT_EQ(solid0->renderer()->sortingOrder, -1);
    EXPECT_EQ(dotted0->renderer()->sortingOrder, 0);
    EXPECT_EQ(dotted0->renderer()->textureScale, 2);
    EXPECT_EQ(solid0->renderer()->textureScale, 0);
    EXPECT_EQ(solid0->renderer()->widthPixels, 12) << "640 px headless screen";
    EXPECT_EQ(level->lineMaterial->color(), level->color);
    EXPECT_EQ(level->dotedLineMaterial->color(), level->color2);

    Frames(45);  // the weights swing
    EXPECT_EQ(lines.Made(), 2);
    EXPECT_EQ(lines.solid[0].get(), solid0) << "the slot's lines are kept, not made again";
    EXPECT_EQ(lines.dotted[0].get(), dotted0);
    EXPECT_EQ(lines.solid[1].get(), solid1);
    EXPECT_FALSE(lines.solid[2]) << "no line for joints that are not distance joints";

    // The lines follow the moving ends (drawn before the frame's physics step, so redraw for the bodies
    // as they are now): find the slot drawn for each weight and check its far end.
    level->DrawJoints();
    EXPECT_EQ(lines.solid[0].get(), solid0);
    engine::Vec2 a = BodyPosition("WeightA"), b = BodyPosition("WeightB");
    bool foundA = false, foundB = false;
    // Which joint gets which slot is not assumed. Each line must start at the beam, (0, 6), and
    // both weights must turn up as a far end in one slot or the other.
    for (int i = 0; i < 2; ++i) {
        const auto& pts = lines.solid[static_cast<std::size_t>(i)]->renderer()->points;
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_NEAR(pts[0].x, 0, 1e-4);
        EXPECT_NEAR(pts[0].y, 6, 1e-4);
        // The dotted line must have exactly the solid line's points, or the two would drift apart
        // on screen.
        EXPECT_EQ(lines.dotted[static_cast<std::size_t>(i)]->renderer()->points, pts);
        if (engine::Vec2::Distance(pts[1].xy(), a) < 1e-3f) foundA = true;
        if (engine::Vec2::Distance(pts[1].xy(), b) < 1e-3f) foundB = true;
    }
    EXPECT_TRUE(foundA && foundB) << "both lines end on their weights as they are now";
    // Without this, a weight stuck at its starting point would let a line that is never updated
    // pass the checks above.
    EXPECT_GT(engine::Vec2::Distance(a, {2, 3}), 0.1f) << "the weight did move";
}

TEST_F(JointLevelTest, DistanceJointsBeyondTheSlotsAreLeftUndrawn) {
    // Two joints qualify but there is one slot, so the second is skipped without growing the list
    // or failing.
    Load(R"({"type": "Level5", "maxDistanceLine": 1})", kHanging);
    Frames(3);
    EXPECT_EQ(Get<Level5>("Level")->lines().Made(), 1);
}

TEST_F(JointLevelTest, Level6DrawsThePulleysThreeStrandsOnceAndRepointsThem) {
    // The ground anchors sit at y 7 straight above the loads, at x -2 and 3. LoadA is given a
    // density of 2, which is what sets the pulley moving.
    Load(R"({"type": "Level6"})", R"(
      {"name": "LoadA", "position": [-2, 2], "components": [
        {"type": "PhysicsBodyComponent"}, {"type": "BoxShapeComponent", "size": [1, 0.3], "density": 2}]},
      {"name": "LoadB", "position": [3, 2], "components": [
        {"type": "PhysicsBodyComponent"}, {"type": "BoxShapeComponent", "size": [1, 0.3]}]},
      {"name": "Pulley", "components": [{"type": "PulleyJointComponent", "ComponentA": "LoadA", "ComponentB": "LoadB",
        "groundAnchorA": [-2, 7], "groundAnchorB": [3, 7]}]})");
    auto* level = Get<Level6>("Level");
    // Holds the strands as first made, to be compared by address after the loads have moved.
    engine::VectorLine* first[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(level->strand(i) && level->dottedStrand(i)) << "strand " << i;
        first[i] = level->strand(i);
        EXPECT_EQ(level->strand(i)->gameObject()->name(), "Line");
        EXPECT_EQ(level->strand(i)->renderer()->sortingOrder, -1);
        EXPECT_EQ(level->dottedStrand(i)->renderer()->sortingOrder, 0);
        EXPECT_EQ(level->dottedStrand(i)->renderer()->textureScale, 2);
    }
    EXPECT_EQ(level->lineMaterial->color(), level->color) << "coloured when the level starts";
    EXPECT_EQ(level->dotedLineMaterial->color(), level->color2);

    Frames(40);           // the heavier load sinks, the other rises
    level->DrawJoints();  // for the bodies as they are after the frame's step
    engine::Vec2 a = BodyPosition("LoadA"), b = BodyPosition("LoadB");
    // LoadA began at y 2, so this proves it sank by more than half a unit and the strands had to
    // follow it.
    EXPECT_LT(a.y, 1.5f);
    // Returns a copy of the points at the time of the call, so it must be used after DrawJoints to
    // see the new ends.
    auto pts = [&](int i) { return level->strand(i)->renderer()->points; };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(level->strand(i), first[i]);
    EXPECT_NEAR(pts(0)[0].x, -2, 1e-4);
    EXPECT_NEAR(pts(0)[0].y, 7, 1e-4);
    // Strands are numbered from 0 in code and from 1 in the messages. At the load's end only the
    // height is compared.
    EXPECT_NEAR(pts(0)[1].y, a.y, 1e-3) << "strand 1: ground anchor A down to load A";
    EXPECT_NEAR(pts(1)[0].x, 3, 1e-4);
    EXPECT_NEAR(pts(1)[1].y, b.y, 1e-3) << "strand 2: ground anchor B down to load B";
    // The last strand joins the two ground anchors and touches neither load, so its ends stay put
    // while the others move.
    EXPECT_NEAR(pts(2)[0].x, -2, 1e-4) << "strand 3 runs across the top";
    EXPECT_NEAR(pts(2)[1].x, 3, 1e-4);
    EXPECT_NEAR(pts(2)[1].y, 7, 1e-4);
    EXPECT_EQ(level->dottedStrand(0)->renderer()->points, pts(0));
}
