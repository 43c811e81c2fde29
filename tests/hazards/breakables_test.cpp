// Cracking, vanishing and fading floors under a real ball.
#include "game/mechanisms/crack.h"
#include "game/mechanisms/disappearance.h"
#include "game/mechanisms/hide_land.h"
#include "hazard_fixture.h"

using namespace Tovelk::Game::Model;
using Tovelk::Glomper::Game::Type::PlayerState;

namespace {
// A static floor of the given type under the ball at x = 0 (top at y = 0), and plain ground at x = 10.
std::string Floor(const std::string& type) {
    // The box is 0.5 high and centred at -0.25, which puts its top at 0. A ball of radius 0.48
    // therefore rests with its centre at y = 0.48, the height used in the tests.
    return R"({"name": "Floor", "position": [0, -0.25], "components": [
        {"type": "BoxShapeComponent", "size": [3, 0.5]},
        {"type": ")" +
           type + R"(", "initBodyType": "static"}]},
      {"name": "Safe", "position": [10, -0.25], "components": [
        {"type": "BoxShapeComponent", "size": [3, 0.5]},
        {"type": "PhysicsBodyComponent", "Type": "static"}]})";
}

// Frames until `broken` holds, at most `limit`; -1 if it never does.
template <typename Fn>
int FramesUntil(Fn broken, int limit) {
    // The condition is tested after each frame, so the result counts the frames that were needed
    // and is at least 1.
    for (int i = 1; i <= limit; ++i) {
        HazardTest::Frames(1);
        if (broken()) return i;
    }
    return -1;
}
}  // namespace

TEST_F(HazardTest, CrackGivesWayAfterASecondOfSummedContactAndIsWholeAgainAfterARestart) {
    Load(Floor("Crack"), "[0, 0.48]", "\"Floor\"");
    auto* crack = Get<Crack>("Floor");
    ASSERT_NE(crack->fsBody, nullptr);
    // 0.6 s on it, then a while elsewhere: the timer keeps what it had.
    ASSERT_GT(FramesUntil([&] { return crack->Timer() >= 0.6f; }, 60), 0);
    MoveBall({10, 0.48f});
    // About as long as the floor takes to break, so a timer that ran without contact would show
    // clearly.
    Frames(60);
    EXPECT_NEAR(crack->Timer(), 0.6f, 0.02f);
    EXPECT_FALSE(crack->isCrack);
    // Back on it: breaks after about 0.4 s more, not a whole second.
    MoveBall({0, 0.48f});
    const int more = FramesUntil([&] { return crack->isCrack; }, 60);
    // A timer that had started over would need about 60 frames, well past the upper limit.
    EXPECT_GE(more, 20);
    EXPECT_LE(more, 28);
    // Time for the body to leave the world and for the ball to drop below y = -1.
    Frames(40);
    EXPECT_EQ(crack->fsBody, nullptr);
    EXPECT_EQ(Find("Floor")->GetComponent<engine::PhysicsBodyComponent>(), nullptr) << "left the world";
    EXPECT_EQ(sounds["crack"], 1);
    EXPECT_LT(BallAt().y, -1) << "the ball fell through";

    Restart();
    ASSERT_NE(crack->fsBody, nullptr);
    EXPECT_FALSE(crack->isCrack);
    // Not exactly zero, since Restart runs 5 frames with the ball already on the floor.
    EXPECT_LT(crack->Timer(), 0.1f) << "counting again from zero (the ball restarts on it)";
    MoveBall({0, 0.6f});
    Frames(20);
    EXPECT_NEAR(BallAt().y, 0.48f, 0.05f) << "collidable again";
}

TEST_F(HazardTest, TwoTouchingContactsWearAFloorTwiceAsFast) {
    struct Case {
        const char* type;
        const char* shapes;
        int minFrames, maxFrames;
    };
    const char* one = R"({"type": "CircleShapeComponent", "radius": 0.48})";
    // Both circles belong to one ball and rest on the same floor, so each adds its own contact
    // time and the frame ranges below are about half as long.
    const char* two = R"({"type": "CircleShapeComponent", "radius": 0.3, "center": [-0.5, 0]},
                         {"type": "CircleShapeComponent", "radius": 0.3, "center": [0.5, 0]})";
    const Case cases[] = {{"Crack", one, 58, 66},
                          {"Crack", two, 29, 35},
                          {"Disappearance", one, 28, 35},
                          {"Disappearance", two, 14, 19}};
    for (const Case& c : cases) {
        // Comparing the pointers is enough here, because the cases hold the very pointers one and
        // two.
        SCOPED_TRACE(std::string(c.type) + (c.shapes == one ? " one contact" : " two contacts"));
        // Each case gets a new level, since the floor of the previous one is gone and its ball has
        // fallen.
        TearDown();
        SetUp();
        // The starting height equals the circle radius, so the ball touches the floor from the
        // start and no falling time enters the count.
        Load(Floor(c.type), c.shapes == one ? "[0, 0.48]" : "[0, 0.3]", "", c.shapes);
        auto* base = Get<BaseObject>("Floor");
        const int n = FramesUntil([&] { return base->fsBody == nullptr; }, 120);
        EXPECT_GE(n, c.minFrames);
        EXPECT_LE(n, c.maxFrames);
        EXPECT_EQ(ball->state, PlayerState::ALIVE) << "breaking ground does not kill";
    }
}

TEST_F(HazardTest, DisappearanceGoesAfterHalfASecondAndComesBackOnRestart) {
    Load(Floor("Disappearance"), "[0, 0.48]", "\"Floor\"");
    auto* d = Get<Disappearance>("Floor");
    // Just short of the half second; the 15 frames that follow take it past.
    Frames(25);
    EXPECT_FALSE(d->isDisapear);
    Frames(15);
    EXPECT_TRUE(d->isDisapear);
    Frames(30);
    EXPECT_EQ(sounds["disappear"], 1);
    EXPECT_LT(BallAt().y, 0) << "fell through";
    Restart();
    EXPECT_FALSE(d->isDisapear);
    ASSERT_NE(d->fsBody, nullptr);
    MoveBall({0, 0.6f});
    Frames(10);
    EXPECT_NEAR(BallAt().y, 0.48f, 0.05f);
}

TEST_F(HazardTest, HideLandFadesOutInTwentyStepsWhileTouchedKeepsCollidingAndFadesBack) {
    // The ball starts on the plain ground at x = 10, so the floor is untouched and must stay fully
    // visible.
    Load(Floor("HideLand"), "[10, 0.48]");
    auto* land = Get<HideLand>("Floor");
    Frames(2);
    EXPECT_TRUE(land->isVisible);
    EXPECT_EQ(land->Alpha(), 1);
    MoveBall({0, 0.48f});
    Frames(1);
    // Contact registers within a step; count the fading frames from there.
    int frames = 0;
    // The limit of 40 ends the loop even if the floor never fades, and the checks below then fail
    // instead of hanging.
    while (land->Alpha() > 0 && frames < 40) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(land->isVisible);
    EXPECT_EQ(land->Alpha(), 0);
    // 19 is accepted because the frame run before the loop may already have taken the first of the
    // 20 steps.
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 20);
    EXPECT_NEAR(BallAt().y, 0.48f, 0.05f) << "still solid while invisible";
    Frames(30);
    EXPECT_EQ(sounds["hideLand"], 1) << "touching it while invisible is silent";
    MoveBall({10, 0.48f});
    // A few frames more than the 20 steps needed to fade back in.
    Frames(25);
    EXPECT_TRUE(land->isVisible);
    EXPECT_EQ(land->Alpha(), 1);
    // The ball is still at x = 10, so this fade happens without any contact.
    land->forceInvisible = true;
    Frames(25);
    EXPECT_FALSE(land->isVisible);
    EXPECT_EQ(land->Alpha(), 0);
}
