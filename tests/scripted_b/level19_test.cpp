// The fire-ball race: a fire ball burns a working flag once, a burnt flag neither sounds again nor wins,
// and a reached flag puts the fire out; a restart makes both whole.
#include "game/levels/level19.h"

#include "game/actors/fire_ball.h"
#include "game/actors/timer_count_controller.h"
#include "game/mechanisms/win_point.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_components.h"
#include "scripted_fixture.h"

using Tovelk::Game::Model::FireBall;
using Tovelk::Game::Model::WinPoint;
using Tovelk::Glomper::Game::Level::Level19;

namespace {
// No gravity: everything stays where the test puts it.
const char* kFlagAndFire = R"(
  {"name": "Goal", "position": [0, 0], "components": [
    {"type": "BoxShapeComponent", "size": [1, 4], "isSensor": true},
    {"type": "WinPoint", "initBodyType": "static", "isSensor": true}]},
  {"name": "Fire", "position": [6, 0], "components": [
    {"type": "CircleShapeComponent", "radius": 0.34, "isSensor": true},
    {"type": "FireBall", "initBodyType": "dynamic", "isSensor": true}]})";
// The three bodies listed are the ones the tests move or change, so a restart covers them. The
// ball itself comes from the fixture's scene.
const char* kLevel = R"({"type": "Level19", "fireBall": "Fire", "winPoint": "Goal",
                         "bodyNeedRestart": ["Ball", "Goal", "Fire"]})";
}  // namespace

class Level19Test : public scriptb::ScriptedTest {
  protected:
    // Loads the level as part of the set-up, with the ball 20 units from the flag and gravity
    // zero. The pointers belong to this scene: a test that calls TearDown must fetch them again
    // before using them.
    void SetUp() override {
        ScriptedTest::SetUp();
        Load(kLevel, kFlagAndFire, "[-20, 0]", "[0, 0]");
        flag = Get<WinPoint>("Goal");
        fire = Get<FireBall>("Fire");
        level = Get<Level19>("Level");
    }
    static void MoveTo(const std::string& path, float x, float y) {
        b2Body* b = BodyAt(path);
        b->SetTransform({x, y}, 0);
        // SetTransform does not wake a sleeping body, and Box2D does not update contacts between
        // bodies that are both asleep or static, so without this a moved body could sit on the
        // flag unnoticed.
        b->SetAwake(true);
    }
    WinPoint* flag = nullptr;
    FireBall* fire = nullptr;
    Level19* level = nullptr;
};

TEST_F(Level19Test, FireBurnsAWorkingFlagOnceAndAnAlreadyBurntFlagMakesNoSound) {
    for (bool burntBefore : {false, true}) {
        SCOPED_TRACE(burntBefore);
        TearDown();
        SetUp();
        if (burntBefore) flag->SetIsWork(false);
        // This point is inside the flag's box, which is 1 wide and 4 high around the origin.
        MoveTo("Fire", 0, 1);
        Frames(20);  // touching all along
        EXPECT_FALSE(flag->IsWork());
        // The overlap lasts for twenty frames, so a count of 1 shows that the burn sounds once and
        // not once per frame. A flag burnt beforehand gives 0.
        EXPECT_EQ(sounds["flagBurn"], burntBefore ? 0 : 1);
        EXPECT_TRUE(fire->isLive) << "burning the flag does not put the fire out";
    }
}

TEST_F(Level19Test, BurntFlagNeverWinsAndARestartMakesItWorkWithTheFireBack) {
    MoveTo("Fire", 0, 1);
    Frames(3);
    // The fire is moved off again so that the ball meets the burnt flag alone, and the fire is
    // still live when the restart comes.
    MoveTo("Fire", 6, 0);
    MoveTo("Ball", 0, 0);
    // Ninety frames leave time for a late win to show, not just for the first contact.
    Frames(90);
    EXPECT_FALSE(flag->isChecked);
    EXPECT_FALSE(level->timerWinRunning);
    EXPECT_TRUE(fire->isLive);

    Restart(level);
    EXPECT_TRUE(flag->IsWork());
    EXPECT_TRUE(Find("Fire")->activeSelf());
    EXPECT_TRUE(fire->isLive);
    // The restart covers the ball too, so it has to be placed on the flag anew.
    MoveTo("Ball", 0, 0);
    Frames(2);
    EXPECT_TRUE(flag->isChecked) << "a whole flag is reached again";
}

TEST_F(Level19Test, ReachedFlagPutsTheFireOutOnceAndIsNotBurntByAFireArrivingAfter) {
    MoveTo("Ball", 0, 0);
    Frames(2);
    ASSERT_TRUE(flag->isChecked);
    EXPECT_FALSE(fire->isLive);
    EXPECT_FALSE(Find("Fire")->activeSelf());
    EXPECT_EQ(sounds["helDeath"], 1);

    // A second fire ball reaching the reached flag leaves it whole.
    auto* other = engine::SceneObject::Create("Fire2");
    // The level's own fire is inactive by now, so a second one is built in code. The level's
    // fireBall field does not name it, and the ball that reached the flag does not put it out.
    other->transform().SetPosition(engine::Vec3{0, 1, 0});
    auto* shape = other->AddComponent<engine::CircleShapeComponent>();
    shape->radius = 0.34f;
    shape->isSensor = true;
    auto* f2 = other->AddComponent<FireBall>();
    f2->isSensor = true;
    Frames(10);
    EXPECT_TRUE(flag->IsWork());
    EXPECT_EQ(sounds["flagBurn"], 0);
    EXPECT_EQ(sounds["helDeath"], 1) << "the level's fire ball goes out once";

    // The second fire is not in bodyNeedRestart, so a restart would leave it where it is. It is
    // moved away first, because the flag can burn again once it is no longer reached.
    f2->fsBody->ExistingBody()->SetTransform({-6, 5}, 0);
    Restart(level);
    EXPECT_TRUE(fire->isLive);
    EXPECT_TRUE(Find("Fire")->activeSelf());
    EXPECT_FALSE(flag->isChecked);
}

TEST_F(Level19Test, RestartPlaysTheCountInAgainWithTheWorldFrozenAndTheFireBack) {
    // The base SetUp is called instead of the override, which would load the level without a
    // count-in. The flag pointer is not fetched again here, so this test must not use it.
    TearDown();
    ScriptedTest::SetUp();
    // The count-in state lasts 0.5 seconds and ends with the AnimationFinished event. Setting the
    // stop parameter moves the animator to Held, and clearing it goes back to Count, which is how
    // the count can play a second time.
    Load(R"({"type": "Level19", "fireBall": "Fire", "winPoint": "Goal", "timerCountController": "CountIn",
             "bodyNeedRestart": ["Ball", "Goal", "Fire"]})",
         std::string(kFlagAndFire) + R"(,
           {"name": "CountIn", "components": [
             {"type": "Animator", "parameters": [{"name": "stop"}],
              "states": [{"name": "Count", "length": 0.5, "endEvent": "AnimationFinished"}, {"name": "Held"}],
              "transitions": [{"from": "Count", "to": "Held", "conditions": [{"parameter": "stop", "value": true}]},
                              {"from": "Held", "to": "Count", "conditions": [{"parameter": "stop", "value": false}]}],
              "defaultState": "Count"},
             {"type": "TimerCountController"}]})",
         "[-20, 0]", "[0, 0]");
    auto* count = Get<Tovelk::Glomper::Game::Controller::TimerCountController>("CountIn");
    fire = Get<FireBall>("Fire");
    level = Get<Level19>("Level");
    ASSERT_TRUE(count && fire && level);
    Frames(150);  // count-in and fade over
    ASSERT_FALSE(count->counting());
    MoveTo("Ball", 0, 0);
    Frames(2);
    ASSERT_FALSE(fire->isLive);

    // Restart itself runs six frames, about 0.1 seconds, so the 0.5 second count is still going
    // when the next checks look at it.
    Restart(level);
    EXPECT_TRUE(count->counting()) << "the count-in plays again";
    EXPECT_TRUE(engine::PhysicsWorld::Current()->IsStopped());
    EXPECT_FALSE(ball->control);
    EXPECT_TRUE(Find("Fire")->activeSelf());
    EXPECT_TRUE(fire->isLive);
    // One more second is well past the end of the count, so the ball must have its control back.
    Frames(60);
    EXPECT_FALSE(count->counting());
    EXPECT_TRUE(ball->control);
}
