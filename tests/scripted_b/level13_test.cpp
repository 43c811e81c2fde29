// The swing level: the goal, pinned at the foot of its pole to the swinging seat, stays upright on it.
#include "game/levels/level13.h"

#include <cmath>

#include "scripted_fixture.h"

namespace {
// A swing about (0, 5) let go at 40 degrees with its seat 3 below, and a top-heavy goal pinned on the seat.
const char* kSwingAndGoal = R"(
  {"name": "Swing", "position": [0, 5], "rotation": 40, "components": [
    {"type": "BoxShapeComponent", "size": [2, 0.3], "center": [0, -3]}, {"type": "Swing"},
    {"type": "RevoluteJointComponent", "ComponentB": "."}]},
  {"name": "Goal", "position": [1.8319, 2.8168], "rotation": 40, "components": [
    {"type": "BoxShapeComponent", "size": [0.4, 3], "center": [0, 1.5], "isSensor": true},
    {"type": "WinPoint", "initBodyType": "dynamic", "isSensor": true},
    {"type": "RevoluteJointComponent", "ComponentA": "Swing", "ComponentB": "."}]})";
}  // namespace

class Level13Test : public scriptb::ScriptedTest {};

TEST_F(Level13Test, GoalTurnsWithTheSwingWhileAGoalLeftAloneTopplesOnIt) {
    struct Case {
        const char* level;
        bool follows;
    };
    const Case cases[] = {{R"({"type": "Level13", "swing": "Swing", "winPoint": "Goal"})", true},
                          {R"({"type": "Level13", "swing": "Swing"})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        Load(c.level, kSwingAndGoal);
        float lowest = 10, highest = -10, apart = 0;
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            const float s = BodyAt("Swing")->GetAngle(), g = BodyAt("Goal")->GetAngle();
            lowest = std::min(lowest, s);
            highest = std::max(highest, s);
            apart = std::max(apart, std::fabs(g - s));
        }
        EXPECT_GT(highest - lowest, 0.5f) << "the swing did swing";
        if (c.follows)
            EXPECT_LT(apart, 0.05f);
        else
            EXPECT_GT(apart, 0.3f);
        // The goal stays on the seat either way (the pin holds its foot there).
        const b2Vec2 seat = BodyAt("Swing")->GetWorldPoint({0, -2.85f});
        EXPECT_NEAR(BodyAt("Goal")->GetPosition().x, seat.x, 0.05f);
        EXPECT_NEAR(BodyAt("Goal")->GetPosition().y, seat.y, 0.05f);
    }
}
