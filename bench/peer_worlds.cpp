// The worlds the LÖVE peer (bench/peers) builds too: level 2 with the ball rolling right, and 10 to 5,000
// crates dropped onto a floor, each timed as a whole headless frame of the game (update, physics, late
// update). bench/peers/compare.sh runs this and the peer and prints the ratios; with GLOMPER_PEER_EXPORT
// set to a file, the level 2 row also writes its Box2D world there as a Lua table for the peer to load.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/physics/body_component.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_components.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace {
using namespace engine;
constexpr int kFrames = 600;

// The crate layout both sides build: a floor, and crates in rows of 50 above it, slightly staggered.
void BuildCrates(int n) {
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetLocalPosition({0, -1, 0});
    floor->AddComponent<BoxShapeComponent>()->size = {200, 1};
    floor->AddComponent<PhysicsBodyComponent>()->Type = BodyType::Static;
    for (int k = 0; k < n; ++k) {
        SceneObject* o = SceneObject::Create("Crate");
        o->transform().SetLocalPosition(
            {-30.0f + (k % 50) * 1.2f, 1.0f + (k / 50) * 1.2f + (k % 3) * 0.1f, 0});
        o->AddComponent<BoxShapeComponent>()->size = {0.8f, 0.8f};
        o->AddComponent<PhysicsBodyComponent>()->Type = BodyType::Dynamic;
    }
}

double FrameMicros(int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.0f / 60.0f);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_PeerCrates(benchmark::State& state) {
    double us = 0;
    for (auto _ : state) {
        Engine::Get().Reset();
        BuildCrates(static_cast<int>(state.range(0)));
        Engine::Get().Frame(1.0f / 60.0f);  // bodies are built
        us += FrameMicros(kFrames);
    }
    state.counters["frame_us"] = us / static_cast<double>(state.iterations());
    Engine::Get().Reset();
}
BENCHMARK(BM_PeerCrates)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Level 2's bodies and fixtures as a Lua table (positions in world units, as the peer uses them).
void ExportWorld(b2World& w, const std::string& path) {
    std::ofstream out(path);
    out << "return {\n";
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        const char* type = b->GetType() == b2_staticBody      ? "static"
                           : b->GetType() == b2_kinematicBody ? "kinematic"
                                                              : "dynamic";
        out << "  {type=\"" << type << "\", x=" << b->GetPosition().x << ", y=" << b->GetPosition().y
            << ", angle=" << b->GetAngle() << ", vx=" << b->GetLinearVelocity().x
            << ", vy=" << b->GetLinearVelocity().y << ", w=" << b->GetAngularVelocity() << ", fixtures={\n";
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            out << "    {density=" << f->GetDensity() << ", friction=" << f->GetFriction()
                << ", restitution=" << f->GetRestitution()
                << ", sensor=" << (f->IsSensor() ? "true" : "false");
            const b2Shape* s = f->GetShape();
            if (s->GetType() == b2Shape::e_circle) {
                auto* c = static_cast<const b2CircleShape*>(s);
                out << ", kind=\"circle\", r=" << c->m_radius << ", cx=" << c->m_p.x << ", cy=" << c->m_p.y;
            } else if (s->GetType() == b2Shape::e_polygon) {
                auto* p = static_cast<const b2PolygonShape*>(s);
                out << ", kind=\"polygon\", points={";
                for (int i = 0; i < p->m_count; ++i)
                    out << p->m_vertices[i].x << "," << p->m_vertices[i].y << ",";
                out << "}";
            } else if (s->GetType() == b2Shape::e_chain) {
                auto* c = static_cast<const b2ChainShape*>(s);
                out << ", kind=\"chain\", points={";
                for (int i = 0; i < c->m_count; ++i)
                    out << c->m_vertices[i].x << "," << c->m_vertices[i].y << ",";
                out << "}";
            } else if (s->GetType() == b2Shape::e_edge) {
                auto* e = static_cast<const b2EdgeShape*>(s);
                out << ", kind=\"chain\", points={" << e->m_vertex1.x << "," << e->m_vertex1.y << ","
                    << e->m_vertex2.x << "," << e->m_vertex2.y << ",}";
            }
            out << "},\n";
        }
        out << "  }},\n";
    }
    out << "}\n";
}

void BM_PeerLevel2(benchmark::State& state) {
    double us = 0;
    for (auto _ : state) {
        Engine::Get().Reset();
        Prefs::SetFile((std::filesystem::temp_directory_path() / "glomper_bench_peer_prefs.json").string());
        if (!SceneManager::LoadSceneNow("Level2")) {
            state.SkipWithError("Level2 did not load");
            return;
        }
        Input::SetOverride(kRight);
        for (int i = 0; i < 10; ++i) Engine::Get().Frame(1.0f / 60.0f);
        if (const char* path = std::getenv("GLOMPER_PEER_EXPORT"); path && PhysicsWorld::Current())
            ExportWorld(*PhysicsWorld::Current()->world(), path);
        // The ball meets the first spikes after some 2.5 s: time the rolling before that.
        us += FrameMicros(120);
    }
    Input::SetOverride(std::nullopt);
    state.counters["frame_us"] = us / static_cast<double>(state.iterations());
    Engine::Get().Reset();
}
BENCHMARK(BM_PeerLevel2)->Iterations(5)->Unit(benchmark::kMillisecond);
}  // namespace
