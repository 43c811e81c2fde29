// The controller family's goals, hazards, breakables, projectiles and level script, each with the sprite
// ball they find by its rim points or its body.
#include "ctrl_fixture.h"
#include "game/actors/bullet_controller.h"
#include "game/levels/level20.h"
#include "game/mechanisms/crack_controller.h"
#include "game/mechanisms/flag_point_controller.h"
#include "game/mechanisms/hide_land_controller.h"
#include "game/mechanisms/killer_controller.h"
#include "game/mechanisms/level_script_controller.h"
#include "game/mechanisms/presser_controller.h"
#include "game/mechanisms/star_controller.h"
#include "platform/physics/body_data.h"
#include "platform/toolkit/animated_sprite.h"

using namespace ctrltest;
using namespace Tovelk::Glomper::Game::Controller;
using Tovelk::Glomper::Game::Type::GameState;

namespace {

// Each test builds one or more mechanisms around a ball, runs frames so that the components start,
// then drops or teleports the ball onto them and reads the outcome from the mechanism, the ball,
// the star count or the sounds played. The helpers supply a weightless ball, a way to move it, a
// star with its stand and a short animation. A ball's body is touched here only after a frame has
// run. Tests that loop over cases rebuild the whole level for each one, so no state carries over.
class CtrlMechTest : public CtrlTest {
  protected:
    // A ball floating without gravity, placed where a test wants it.
    PlayerController* StillBall(engine::Vec2 pos) {
        // The order matters: the body is used only once a frame has run, and since that frame may
        // already have pulled the ball down, its speed is cleared after gravity goes off.
        PlayerController* ball = SpriteBall(pos);
        Frames(1);
        ball->body->SetGravityScale(0);
        ball->body->SetLinearVelocity({0, 0});
        return ball;
    }
    // Moves body and transform together, so that neither is left at the old spot whichever one a
    // mechanism reads. The ball needs its body by now, so run a frame first.
    static void Place(PlayerController* ball, engine::Vec2 pos) {
        ball->body->SetTransform({pos.x, pos.y}, 0);
        ball->body->SetLinearVelocity({0, 0});
        ball->body->SetAwake(true);  // a sleeping body's contacts with static ones are not updated
        ball->transform().SetPosition(pos);
    }
    // The stand is a separate object with its own 3D box, reaching 0.4 to each side of the star's
    // position.
    template <typename T>
    T* StarAt(const std::string& name, engine::Vec2 pos) {
        engine::SceneObject* o = Make(name, pos);
        engine::SceneObject* stand = Box3(name + "Stand", pos, {0.8f, 0.8f});
        auto* s = o->AddComponent<T>();
        s->stand = stand;
        return s;
    }
    // At 10 frames a second the default 0.5 seconds gives 5 empty frames. The cast drops
    // fractions, so 0.25 seconds would give 2 frames and anything under 0.1 none.
    static engine::AnimatedSprite* Clip(engine::SceneObject* o, float seconds = 0.5f) {
        auto* a = o->AddComponent<engine::AnimatedSprite>();
        auto lib = std::make_shared<engine::AnimationLibrary>();
        engine::AnimationClip clip;
        clip.name = "Clip";
        clip.fps = 10;
        clip.frames.resize(static_cast<std::size_t>(seconds * 10));
        lib->clips.push_back(clip);
        a->SetLibrary(lib);
        return a;
    }
};

TEST_F(CtrlMechTest, StarsCountOnceEachAndTwoTouchedTogetherBothCount) {
    PlayerController* ball = StillBall({0, 5});
    // The stands' inner edges lie at x -0.2 and 0.2, so a ball of radius 0.48 placed at 0 reaches
    // 0.28 into both in the same step.
    auto* a = StarAt<StarController>("StarA", {-0.6f, 0});
    auto* b = StarAt<StarController>("StarB", {0.6f, 0});
    Frames(2);
    EXPECT_EQ(gm->NumberStar(), 0);
    Place(ball, {0, 0});
    Frames(1);
    EXPECT_TRUE(a->isTaken && b->isTaken);
    EXPECT_EQ(gm->NumberStar(), 2);
    Frames(10);
    EXPECT_EQ(gm->NumberStar(), 2);  // still touching: nothing more
    a->Untake();
    EXPECT_FALSE(a->isTaken);
    EXPECT_TRUE(a->stand->activeSelf());
}

TEST_F(CtrlMechTest, CheckInAndGoalMoveTheRestartPointToTheirFlagAndABurntGoalIgnoresTheBall) {
    PlayerController* ball = StillBall({0, 5});
    // Gives a checkpoint or a goal its flag, a unit box centred on the given point, and an end
    // position 2 above it. Being generic, it serves both controller types.
    auto flagged = [&](auto* c, engine::Vec2 at) {
        c->flag = Box3(c->gameObject().name() + "Flag", at, {1, 1});
        c->endPosition = Make(c->gameObject().name() + "Top", {at.x, at.y + 2});
        return c;
    };
    auto* cp = flagged(Make("CheckPoint", {4, 0})->AddComponent<CheckPointController>(), {4, 1});
    auto* goal = flagged(Make("Goal", {10, 0})->AddComponent<WinPointController>(), {10, 1});
    Frames(2);
    goal->SetIsWork(false);
    // The flag's box spans y 0.5 to 1.5, so a ball at 0.8 is inside it yet off its centre. That
    // difference lets the next check tell the flag's position from the ball's.
    Place(ball, {4, 0.8f});
    Frames(1);
    EXPECT_TRUE(cp->isChecked);
    EXPECT_EQ(ball->InitPosition(), b2Vec2(4, 1));  // the flag's start, not the ball's place
    Place(ball, {10, 0.8f});
    Frames(3);
    EXPECT_FALSE(goal->isChecked);
    EXPECT_EQ(Played("win"), 0);

    // The ball has not moved since the refused touch: switching the goal on is enough, with no new
    // arrival needed.
    goal->SetIsWork(true);
    Frames(1);
    EXPECT_TRUE(goal->isChecked);
    EXPECT_EQ(ball->InitPosition(), b2Vec2(10, 1));
    // Reset puts a reached flag at its end position; Uncheck lowers it again.
    cp->Reset();
    // The flag began at y 1 and its end position is 2 higher, hence 3.
    EXPECT_FLOAT_EQ(cp->flag->transform().position().y, 3);
    cp->Uncheck();
    EXPECT_FALSE(cp->isChecked);
    EXPECT_FLOAT_EQ(cp->flag->transform().position().y, 1);
}

TEST_F(CtrlMechTest, KillersKillByTheirColliderOrBodyAndAFallZoneKillsAfterTheFall) {
    // The last field is the state two frames after the touch; it sets the fall zone, which passes
    // through FALLING, apart from the killers that end the ball at once.
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject*)> build;
        PlayerState right_after;
    };
    const std::vector<Case> cases = {
        {"2D collider",
         [](engine::SceneObject* o) {
             o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
             o->AddComponent<KillerController>();
         },
         PlayerState::DEAD},
        {"body",
         [](engine::SceneObject* o) {
             AddBox(o, {1, 1});
             o->AddComponent<engine::PhysicsBodyComponent>()->Type = engine::BodyType::Static;
             o->AddComponent<KillerBodyController>();
         },
         PlayerState::DEAD},
        {"fall zone",
         [](engine::SceneObject* o) {
             o->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
             o->AddComponent<FallController>();
         },
         PlayerState::FALLING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level for each case, so an earlier ball or hazard cannot affect the next. Ending
        // on SetUp leaves the framework's own final TearDown something to tear down.
        TearDown();
        SetUp();
        PlayerController* ball = StillBall({0, 5});
        engine::SceneObject* hazard = Make("Hazard", {0.9f, 0});
        c.build(hazard);
        Frames(2);
        EXPECT_EQ(ball->state, PlayerState::ALIVE);
        Place(ball, {0, 0});  // the rim point at 0 degrees, (0.48, 0), is 0.02 inside
        Frames(2);
        EXPECT_EQ(ball->state, c.right_after);
        Frames(45);
        EXPECT_EQ(ball->state, PlayerState::DEAD);
        // Only the body case has this component. Its fixture must be a sensor, which reports the
        // touch without pushing the ball away.
        if (auto* b = hazard->GetComponent<engine::PhysicsBodyComponent>()) {
            EXPECT_TRUE(b->ExistingBody()->GetFixtureList()->IsSensor());
        }
    }
}

TEST_F(CtrlMechTest, VanishingGroundGoesAtTheFirstTouchAndCrackingGroundOnlyPlaysItsAnimation) {
    // Centred at -0.25 and 0.5 thick, the slab has its top at y 0; the cracking block shares that
    // height.
    engine::SceneObject* slab = Make("Slab", {0, -0.25f});
    AddBox(slab, {2, 0.5f});
    slab->AddComponent<engine::PhysicsBodyComponent>()->Type = engine::BodyType::Static;
    engine::AnimatedSprite* slabAnim = Clip(slab);
    auto* vanish = slab->AddComponent<DisappearController>();
    engine::SceneObject* crackObj = Make("Crack", {6, -0.25f});
    AddBox(crackObj, {2, 0.5f});
    // The 3D box is taller than the solid one: it reaches 0.1 above the surface, so a ball resting
    // on top overlaps it.
    crackObj->AddComponent<engine::BoxCollider>()->size = {2, 0.7f, 1};
    crackObj->AddComponent<engine::PhysicsBodyComponent>()->Type = engine::BodyType::Static;
    engine::AnimatedSprite* crackAnim = Clip(crackObj);
    auto* crack = crackObj->AddComponent<CrackController>();
    Ground(-3);

    PlayerController* ball = SpriteBall({0, 1});
    Frames(80);
    EXPECT_TRUE(vanish->isDisapear);
    // The body is disabled rather than destroyed, which is what lets Restore bring the same one
    // back.
    EXPECT_FALSE(slab->GetComponent<engine::PhysicsBodyComponent>()->ExistingBody()->IsEnabled());
    EXPECT_GT(slabAnim->CurrentFrame(), 0);         // its animation ran
    EXPECT_LT(ball->transform().position().y, -1);  // fell through
    EXPECT_EQ(Played("disappear"), 1);

    Place(ball, {6, 0.5f});
    ball->body->SetGravityScale(1);
    Frames(30);
    EXPECT_TRUE(crack->isCracked);
    // Resting height is the ball's radius above the top at y 0.
    EXPECT_NEAR(ball->transform().position().y, 0.48f, 0.02f);  // it still holds
    EXPECT_EQ(Played("crack"), 1);

    vanish->Restore();
    crack->Restore();
    EXPECT_TRUE(slab->GetComponent<engine::PhysicsBodyComponent>()->ExistingBody()->IsEnabled());
    EXPECT_FALSE(vanish->isDisapear || crack->isCracked || crackAnim->Playing());
}

TEST_F(CtrlMechTest, AFadingFloorLetsTheBallThroughFadesInTwentyStepsAndSoundsOnlyWhenItStartsToFade) {
    engine::SceneObject* o = Make("Hide", {0, 0});
    AddBox(o, {3, 0.5f});
    auto* body = o->AddComponent<engine::PhysicsBodyComponent>();
    body->Type = engine::BodyType::Static;
    o->AddComponent<engine::Sprite>();
    auto* hide = o->AddComponent<HideLandController>();
    hide->fsBody = body;
    PlayerController* ball = StillBall({0, 5});
    Frames(5);
    EXPECT_TRUE(body->ExistingBody()->GetFixtureList()->IsSensor());
    EXPECT_FLOAT_EQ(hide->Alpha(), 1);
    Place(ball, {0, 0});
    Frames(1);  // the touch shows from the step after the ball arrives
    Frames(20);
    // Twenty steps from 1 to 0 make an average of 0.05 a step.
    EXPECT_FLOAT_EQ(hide->Alpha(), 0);
    EXPECT_EQ(Played("hideLand"), 1);
    Frames(10);
    EXPECT_EQ(Played("hideLand"), 1);  // touched while invisible: silent
    Place(ball, {0, 5});
    // Five frames more than the fade needs; the exact 1 afterwards also shows that the alpha does
    // not climb past it.
    Frames(25);
    EXPECT_FLOAT_EQ(hide->Alpha(), 1);
}

TEST_F(CtrlMechTest, APresserBrakesTheBallStandingOnItAndTellsItsHandlersEveryStep) {
    Ground(-1);
    engine::SceneObject* o = Make("Presser", {0, 0});
    AddBox(o, {2, 0.3f});
    o->AddComponent<engine::PhysicsBodyComponent>();
    Prismatic(o, -0.3f, 0, 1, 6);
    auto* presser = o->AddComponent<PresserController>();
    int calls = 0;
    bool last = false;
    presser->SetHandleState([&](bool s) {
        ++calls;
        last = s;
    });
    PlayerController* ball = SpriteBall({0, 1.5f});
    Frames(60);
    EXPECT_TRUE(presser->state);
    EXPECT_TRUE(last);
    // Sixty frames ran, so one may pass before the first call. The sound, by contrast, plays once
    // for the whole press.
    EXPECT_GE(calls, 59);
    EXPECT_EQ(Played("presser2"), 1);
    ball->body->SetAngularVelocity(10);
    Frames(1);
    // The limit is 7.45; the usual slowing alone would leave 9.3 and fail.
    EXPECT_LT(ball->body->GetAngularVelocity(), 10 * 0.8f * 0.93f + 0.01f);  // braked, then slowed as usual
}

TEST_F(CtrlMechTest, ShotsAndStonesStopOnlyAtTheirTagsTakeTheirHealthOnceAndNeverPushTheBall) {
    struct Case {
        bool stone;
        const char* tag;
        bool stops;
    };
    // Shots and stones differ at "Finish", which stops a shot but lets a stone through.
    const std::vector<Case> cases = {{false, "Player", true},  {false, "Finish", true},
                                     {false, "Respawn", true}, {false, "Untagged", false},
                                     {true, "Player", true},   {true, "Finish", false},
                                     {true, "Respawn", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stone ? "stone at " : "shot at ") + c.tag);
        TearDown();
        SetUp();
        // Played counts from this list, so it is emptied to count the current case alone.
        sounds.clear();
        PlayerController* ball = StillBall({0, 0});
        engine::SceneObject* target = &ball->gameObject();
        if (std::string(c.tag) != "Player") {
            Place(ball, {20, 20});
            target = Make("Wall", {0, 0});
            target->SetTag(c.tag);
            AddBox(target, {1, 1});
            target->AddComponent<engine::PhysicsBodyComponent>()->Type = engine::BodyType::Static;
        }
        engine::SceneObject* p = Make("Projectile", {0, 3});
        // Stopping may destroy the projectile, and a plain pointer would then dangle; the
        // reference can be tested first. Destroyed and deactivated both count as gone below.
        const engine::Ref<engine::SceneObject> alive(p);
        p->AddComponent<engine::CircleShapeComponent>()->radius = 0.2f;
        auto* pb = p->AddComponent<engine::PhysicsBodyComponent>();
        if (c.stone) {
            p->AddComponent<Bullet2Controller>()->fsBody = pb;
        } else {
            p->AddComponent<BulletController>();
        }
        Frames(1);
        // From y 3 the projectile has 2.32 to travel before its 0.2 radius meets the ball's 0.48,
        // about 0.29 seconds at this speed.
        pb->ExistingBody()->SetLinearVelocity({0, -8});
        Frames(40);
        const bool gone = !alive || !alive->activeSelf();
        EXPECT_EQ(gone, c.stops);
        if (std::string(c.tag) == "Player") {
            // A shot leaves 91 and a stone 88; a second hit during the 40 frames would show as a
            // lower figure.
            EXPECT_FLOAT_EQ(ball->health, 100 - (c.stone ? 12.0f : 9.0f));
            EXPECT_NEAR(ball->body->GetLinearVelocity().y, 0, 1e-4f);
            EXPECT_EQ(Played("black_win"), 1);
        }
    }
}

TEST_F(CtrlMechTest, TheLevelScriptReportsTheDeathAndARestartBringsTheBallBackAtItsCheckIn) {
    Ground(0, 0, 60);
    auto* script = level->gameObject().AddComponent<LevelScriptController>();
    PlayerController* ball = SpriteBall({-5, 0.5f});
    // Far from the ball, so that it is not picked up by touch; the test marks it taken by hand.
    auto* star = StarAt<StarController>("Star", {20, 20});
    Frames(2);
    gm->SetGameState(GameState::PLAY);
    ball->SavePosition({3, 1, 0});  // as a check-in does
    star->isTaken = true;
    gm->SetNumberStar(1);
    ball->Kill();
    Frames(1);
    EXPECT_TRUE(level->timerLoseRunning);
    Frames(181);
    EXPECT_EQ(gm->gameState(), GameState::GAMEOVER);

    script->RestartControllers(false);  // what the game-over panel's restart asks for
    EXPECT_EQ(ball->state, PlayerState::ALIVE);
    // Exact comparison works because no frame runs between the restart and the check, so gravity
    // has not moved the ball.
    EXPECT_EQ(ball->body->GetPosition(), b2Vec2(3, 1));
    EXPECT_TRUE(star->isTaken);
    ball->Kill();
    script->RestartControllers(true);  // the pause or complete panel's: back to the start, stars again
    // The start is where the ball was created, and it survives the check-in saved over it earlier.
    EXPECT_EQ(ball->body->GetPosition(), b2Vec2(-5, 0.5f));
    EXPECT_FALSE(star->isTaken);
}

}  // namespace
