// Water and the model ball: AIR/WATER from the two hooks each step, the splash only while the body's
// user tag is empty, and two waters that each clear only their own record.
#include "game/actors/player.h"
#include "game/core/level_manager.h"
#include "game/mechanisms/water_component.h"
#include "physics_fixture.h"

using namespace engine;
using physicstest::PhysicsTest;
using Tovelk::Game::Model::Player;
using Tovelk::Glomper::Game::Manager::LevelManager;
using Tovelk::Glomper::Game::Type::PlayerCondition;

namespace {
// Two pools side by side, the left from x = -10 to 0 and the right from 0 to 10, both from y = -5
// up to 0. The ball starts in the left one, and SetUp's single frame is enough for that water to
// record it.
class WaterTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        level = Make("Level", {0, 0})->AddComponent<LevelManager>();
        splash = Make("Splash", {0, 0});
        // The template stays inactive in the scene; only its copies are meant to show.
        splash->SetActive(false);
        left = AddWater("Left", {-5, 0});
        right = AddWater("Right", {5, 0});
        SceneObject* ball = Make("Ball", {-5, -2});
        ball->SetTag("Player");
        ball->AddComponent<CircleShapeComponent>()->radius = 0.5f;
        // Without gravity the ball stays where a test puts it, so which water holds it depends
        // only on the position given.
        ball->AddComponent<PhysicsBodyComponent>()->gravityScale = 0;
        player = ball->AddComponent<Player>();
        // Linked before the first frame, because the waters already act on the player in that
        // frame.
        level->player = player;
        Frames(1);
        body = player->fsBody->ExistingBody();
    }
    WaterComponent* AddWater(const char* name, Vec2 pos) {
        auto* w = Make(name, pos)->AddComponent<WaterComponent>();
        // The corners are relative to the water object: at (-5, 0) they span x from -10 to 0.
        w->StartPoint = {-5, -5};
        w->EndPoint = {5, 0};  // surface at y = 0
        w->splashTemplate = splash;
        return w;
    }
    // Teleports the ball and runs one step so that both waters can react. SetTransform does not
    // wake a sleeping body, hence SetAwake, and the speed is cleared so that motion from an
    // earlier placement does not carry it on.
    void PlaceBall(Vec2 p) {
        body->SetTransform({p.x, p.y}, 0);
        body->SetLinearVelocity({0, 0});
        body->SetAwake(true);
        Frames(1);
    }
    // Copies are recognised by the template's name among the root objects, so the template itself
    // must be excluded.
    int Splashes() const {
        int n = 0;
        for (SceneObject* r : World::Get().roots())
            if (r->name() == "Splash" && r != splash) ++n;
        return n;
    }
    LevelManager* level = nullptr;
    SceneObject* splash = nullptr;
    WaterComponent *left = nullptr, *right = nullptr;
    Player* player = nullptr;
    b2Body* body = nullptr;
};
}  // namespace

TEST_F(WaterTest, FirstEntryBeforeLandingKeepsTheSceneTagAndMakesNoSplash) {
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(player->condition, PlayerCondition::WATER);
    EXPECT_EQ(player->water, &left->gameObject());
    // The body took its tag from the scene object. It is not empty, so the water leaves it alone
    // and makes no splash.
    EXPECT_EQ(UserTag(body), "Player");
    EXPECT_EQ(Splashes(), 0);
}

TEST_F(WaterTest, EntryWithAnEmptyTagSplashesOnceAtTheBallBelowTheSurface) {
    SetUserTag(body, "");  // as after standing on land
    PlaceBall({-6.5f, -1});
    ASSERT_EQ(Splashes(), 1);
    EXPECT_EQ(UserTag(body), "water");
    for (SceneObject* r : World::Get().roots())
        if (r->name() == "Splash" && r != splash) {
            EXPECT_NEAR(r->transform().position().x, -6.5f, 0.05f);
            // The splash takes its x from the ball but its height from the water: 0.3 below the
            // surface at 0, although the ball is at y = -1.
            EXPECT_FLOAT_EQ(r->transform().position().y, -0.3f);
            // The copy must be switched on, since the template it was made from is inactive.
            EXPECT_TRUE(r->activeSelf());
        }
    PlaceBall({-6, -2});
    EXPECT_EQ(Splashes(), 1) << "the tag stays until the ball lands";
}

// Both waters look at the same player every step, so each may reset the state only if
// player->water names its own object. Otherwise the left water would wipe out what the right one
// has just recorded.
TEST_F(WaterTest, EachWaterClearsOnlyTheStateItRecorded) {
    PlaceBall({5, -2});  // into the right water
    EXPECT_EQ(player->water, &right->gameObject());
    EXPECT_EQ(player->condition, PlayerCondition::WATER);
    PlaceBall({20, 5});  // out of both: the right one clears its own record
    EXPECT_NE(player->condition, PlayerCondition::WATER);

    // A record naming something else is left alone by both waters.
    player->condition = PlayerCondition::WATER;
    // The level object is neither water. The ball is outside both, yet the condition must stay as
    // set.
    player->water = &level->gameObject();
    PlaceBall({20, 5});
    EXPECT_EQ(player->condition, PlayerCondition::WATER);
}

// The water area is worked out from the object's position once and then kept, so moving the
// transform has no effect until UpdateNewPosition is called.
TEST_F(WaterTest, MovingTheWaterObjectNeedsUpdateNewPosition) {
    left->gameObject().transform().SetLocalPosition({-5, -20, 0});
    PlaceBall({-5, -2});
    EXPECT_EQ(player->water, &left->gameObject()) << "still where it was";
    EXPECT_EQ(player->condition, PlayerCondition::WATER);
    left->UpdateNewPosition();
    PlaceBall({-5, -2});
    EXPECT_NE(player->condition, PlayerCondition::WATER);
    b2AABB a = left->Area();
    // The moved object is at y = -20 and the upper corner is 0 above it, so the surface is now at
    // -20 and the ball at -2 is far above it.
    EXPECT_FLOAT_EQ(a.upperBound.y, -20);
}
