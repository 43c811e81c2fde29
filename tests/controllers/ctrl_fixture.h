#pragma once
// A controller-family level: the mechanism test level with a sprite ball registered as the level's ball.
#include "game/actors/player_controller.h"
#include "mechanisms/mech_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/body_component.h"
#include "platform/physics/colliders.h"
#include "platform/toolkit/sprite.h"

namespace ctrltest {

using Tovelk::Glomper::Game::Controller::PlayerController;
using Tovelk::Glomper::Game::Type::PlayerCondition;
using Tovelk::Glomper::Game::Type::PlayerState;

class CtrlTest : public mechtest::MechTest {
  protected:
    // A sprite ball of radius 0.48 with a living picture on a child, made the level's ball.
    template <typename Ball = PlayerController>
    Ball* SpriteBall(engine::Vec2 pos, bool levelBall = true) {
        engine::SceneObject* o = Make("Ball", pos);
        o->SetTag("Player");
        auto* c = o->AddComponent<engine::CircleShapeComponent>();
        c->radius = 0.48f;
        c->friction = 0.9f;
        o->AddComponent<engine::PhysicsBodyComponent>();
        auto* ball = o->AddComponent<Ball>();
        engine::SceneObject* pic = Make("Body", {0, 0});
        pic->SetParent(o, false);
        ball->refBody = pic->AddComponent<engine::Sprite>();
        if constexpr (std::is_same_v<Ball, PlayerController>)
            if (levelBall) level->playerController = ball;
        return ball;
    }
    // A plain object with a 3D box collider (what stars, flags, fall zones and cracks test against).
    static engine::SceneObject* Box3(const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
        engine::SceneObject* o = Make(name, pos);
        o->AddComponent<engine::BoxCollider>()->size = {size.x, size.y, 1};
        return o;
    }
    void Hold(std::uint8_t keys) { engine::Input::SetOverride(keys); }
};

}  // namespace ctrltest
