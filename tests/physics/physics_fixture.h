/*
 * Starts a test from a reset engine and moves it on in frames of a sixtieth of a second. The
 * builders only create objects and fill in fields; the Box2D body is made later, at its first read
 * or in its first frame. A test can therefore still change type, shape or pose after a builder
 * returns, but not once the body exists. Tests call the builders first, then Frames, then read the
 * bodies.
 */
#pragma once
// A clean engine with a physics world, and builders for the bodies the physics tests need.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/physics/body_component.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_components.h"
#include "platform/scene/world.h"

namespace physicstest {

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before Ensure, so that the world pointer belongs to the engine state the test
        // will use.
        engine::Engine::Get().Reset();
        world = &engine::PhysicsWorld::Ensure();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    static engine::SceneObject* Make(const std::string& name, engine::Vec2 pos, float rotation = 0) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform().SetLocalPosition({pos, 0});
        o->transform().SetLocalRotation(rotation);
        return o;
    }
    static engine::PhysicsBodyComponent* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                             engine::BodyType type, float density = 1, float rotation = 0) {
        engine::SceneObject* o = Make(name, pos, rotation);
        auto* s = o->AddComponent<engine::BoxShapeComponent>();
        s->size = size;
        s->density = density;
        auto* b = o->AddComponent<engine::PhysicsBodyComponent>();
        b->Type = type;
        return b;
    }
    static engine::PhysicsBodyComponent* Ball(const std::string& name, engine::Vec2 pos, float radius,
                                              engine::BodyType type, float density = 1) {
        engine::SceneObject* o = Make(name, pos);
        auto* s = o->AddComponent<engine::CircleShapeComponent>();
        s->radius = radius;
        s->density = density;
        auto* b = o->AddComponent<engine::PhysicsBodyComponent>();
        b->Type = type;
        return b;
    }
    // Borrowed, not owned: usable from SetUp until the reset in TearDown.
    engine::PhysicsWorld* world = nullptr;
};

}  // namespace physicstest
