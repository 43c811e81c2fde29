/*
 * Builds small scenes by hand and steps them to check that switches drive platforms and that
 * swings and spring pictures keep to their bodies. In the platform tests a PlatformController of
 * type STATE is given a switch object as its button and two limit objects; the switch's state
 * decides which limit it heads for. The fields are wired before the first Frames call, because the
 * controllers set themselves up from them then. Results are read from the transforms and from the
 * Box2D bodies behind them.
 */
#include "game/mechanisms/button.h"
#include "game/mechanisms/lever_controller.h"
#include "game/mechanisms/platform_controller.h"
#include "game/mechanisms/pulley_controller.h"
#include "game/mechanisms/spring_followers.h"
#include "mech_fixture.h"
#include "platform/toolkit/messages.h"

using namespace Tovelk::Glomper::Game::Controller;
using mechtest::MechTest;
using Tovelk::Glomper::Game::Type::MoveType;

namespace {
// Adds nothing to MechTest; it gives these tests a suite name of their own.
class ControllerTest : public MechTest {};
}  // namespace

TEST_F(ControllerTest, ALeverControllerDrivesAStatePlatformControllerEveryPhysicsStep) {
    engine::SceneObject* lo = Make("Lever", {-6, 2});
    // A box 1.2 high with its centre 0.6 up has its lower edge at the object's origin, so the
    // lever turns about its foot.
    AddBox(lo, {0.2f, 1.2f})->center = {0, 0.6f};
    auto* lb = lo->AddComponent<engine::PhysicsBodyComponent>();
    // A kinematic body ignores gravity and forces, so the lever turns only by the velocity the
    // test sets.
    lb->Type = engine::BodyType::Kinematic;
    auto* lever = lo->AddComponent<LeverController>();
    Revolute(lo, -40, 40, 0, 0);

    engine::SceneObject* po = Make("Platform", {0, 0});
    AddBox(po, {2, 0.25f});
    auto* pb = po->AddComponent<engine::PhysicsBodyComponent>();
    pb->Type = engine::BodyType::Kinematic;
    auto* p = po->AddComponent<PlatformController>();
    p->fsBody = pb;
    p->moveType = MoveType::STATE;
    p->InputSpeed = 4;
    // The button is the scene object, not its controller, so a lever and a plain button are wired
    // in the same way.
    p->button = lo;
    p->objectLimits = {Make("L0", {0, 0}), Make("L1", {3, 0})};
    Frames(1);
    EXPECT_FLOAT_EQ(p->minSpeed, 0.8f);
    // The limits come from the x of the two limit objects, as this platform is not set to
    // VERTICAL.
    EXPECT_EQ(p->limits, (std::vector<float>{0, 3}));
    Frames(30);
    // With the lever not yet thrown the platform must rest exactly on its first limit.
    EXPECT_FLOAT_EQ(po->transform().position().x, 0);

    // The factor turns degrees into radians: 40 degrees a second is about 0.698. Sixty frames, one
    // second at sixty a second, carry the lever from upright to its 40 degree end.
    lb->ExistingBody()->SetAngularVelocity(40 * 0.017453292f);
    Frames(60);
    EXPECT_TRUE(lever->state);
    // One sound for one change of state, although the lever goes on being read on every step.
    EXPECT_EQ(Played("lever"), 1);
    lb->ExistingBody()->SetAngularVelocity(0);
    // Three units at speed 4 take 0.75 seconds, so 120 frames leave ample time to slow down and
    // settle.
    Frames(120);
    EXPECT_NEAR(po->transform().position().x, 3, 0.05f);
    // Exact zero: the platform has to stop at the limit and not keep hunting around it.
    EXPECT_EQ(pb->ExistingBody()->GetLinearVelocity(), b2Vec2(0, 0));
}

// A bodiless model button switched by scene messages (as an animator's events do) is a switch a controller
// platform follows: it stays put while released, goes to its far limit while pressed and back on release,
// and the button's handlers hear each change.
TEST_F(ControllerTest, APlainButtonPressedByMessageDrivesAPlatformController) {
    engine::SceneObject* so = Make("Switch", {0, 5});
    auto* button = so->AddComponent<Tovelk::Game::Model::Button>();
    // Set before the first frame, so the button starts without building a body; the check after
    // the frames below confirms it.
    button->existedBody = false;
    std::vector<bool> heard;
    button->SetHandleState([&heard](bool s) { heard.push_back(s); });

    engine::SceneObject* po = Make("Shutter", {0, 0});
    AddBox(po, {0.5f, 2});
    auto* pb = po->AddComponent<engine::PhysicsBodyComponent>();
    pb->Type = engine::BodyType::Kinematic;
    auto* p = po->AddComponent<PlatformController>();
    p->fsBody = pb;
    p->moveType = MoveType::STATE;
    // Makes the limits come from y, here 0 and 2; both limit objects share x 0.
    p->direction = Tovelk::Glomper::Game::Type::Direction::VERTICAL;
    p->InputSpeed = 4;
    p->button = so;
    p->objectLimits = {Make("Down", {0, 0}), Make("Up", {0, 2})};
    Frames(60);
    EXPECT_FLOAT_EQ(po->transform().position().y, 0) << "a released button holds the platform down";
    EXPECT_FALSE(so->GetComponent<engine::PhysicsBodyComponent>()) << "a bodiless button builds no body";

    EXPECT_EQ(engine::SendMessage(*so, "Press"), 1);
    EXPECT_TRUE(button->state);
    Frames(120);
    EXPECT_NEAR(po->transform().position().y, 2, 0.05f);
    EXPECT_TRUE(button->state) << "nothing but a message changes a plain button";

    EXPECT_EQ(engine::SendMessage(*so, "Release"), 1);
    Frames(120);
    EXPECT_NEAR(po->transform().position().y, 0, 0.05f);
    // One call for each change, in order, and none for the released state the button starts in.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ControllerTest, SwingControllerDampsItsBodyAndKeepsItsPose) {
    engine::SceneObject* o = Make("Swing", {1, 2}, 30);
    AddBox(o, {2, 0.3f});
    o->AddComponent<engine::PhysicsBodyComponent>();
    auto* swing = o->AddComponent<SwingController>();
    Frames(1);
    // The test never sets fsBody: the controller has to find the body on its own object in the
    // first frame. The ASSERT guards the uses below.
    ASSERT_TRUE(swing->fsBody);
    EXPECT_FLOAT_EQ(swing->fsBody->ExistingBody()->GetAngularDamping(), 2);
    EXPECT_FLOAT_EQ(swing->InitPosition().x, 1);
}

// Both followers copy the pose of a plain object that is given no physics body here. The pictures
// start at the origin unturned, so x 2, y 3 and 20 degrees can only come from following it.
TEST_F(ControllerTest, SpringPicturesFollowTheirBody) {
    engine::SceneObject* body = Make("Truck", {2, 3}, 20);
    engine::SceneObject* coil = Make("Coil", {0, 0});
    engine::SceneObject* pic = Make("Pic", {0, 0});
    auto* f = Make("Follow", {0, 0})->AddComponent<SpringTruckController>();
    f->baseObject = body;
    f->linearSpring = coil;
    f->spring = pic;
    auto* air = Make("Air", {0, 0})->AddComponent<AirMoveSpring>();
    air->baseObject = body;
    air->springObject = pic;
    Frames(1);
    EXPECT_FLOAT_EQ(coil->transform().position().x, 2);
    EXPECT_FLOAT_EQ(pic->transform().position().y, 3);
    EXPECT_NEAR(pic->transform().eulerZ(), 20, 1e-4f);
}
