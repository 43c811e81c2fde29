// A 200-body scene with joints (10 swinging chains of 10 links on revolute joints, and 100 crates settling
// on a floor), stepped through our layer (PhysicsWorld::Step: the Box2D step plus handlers, queued work and
// the objects following their bodies) and as a bare Box2D world built from the same data, in the same run.
// "ratio" is the figure to keep at or below 1.15.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/app/engine.h"
#include "platform/physics/body_component.h"
#include "platform/physics/joint_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_components.h"
#include "platform/scene/world.h"

namespace {
using namespace engine;

struct BodySpec {
    b2Vec2 pos;
    b2Vec2 half;
    bool dynamic;
};
struct JointSpec {
    int a, b;  // indices into bodies; -1 = the ground
    b2Vec2 anchor;
};
struct SceneSpec {
    std::vector<BodySpec> bodies;
    std::vector<JointSpec> joints;
};

SceneSpec MakeSpec() {
    SceneSpec s;
    s.bodies.push_back({{0, -1}, {80, 0.5f}, false});  // the floor
    // Ten chains of ten links, apart, starting sideways so that they swing for the whole run.
    for (int c = 0; c < 10; ++c) {
        float x = -70 + c * 12.0f;
        int prev = -1;
        for (int i = 0; i < 10; ++i) {
            s.bodies.push_back({{x + 0.5f + i, 20}, {0.5f, 0.1f}, true});
            int idx = static_cast<int>(s.bodies.size()) - 1;
            s.joints.push_back({prev, idx, {x + i, 20}});
            prev = idx;
        }
    }
    // A hundred crates dropped in a loose grid onto the floor: a settling pile with many contacts.
    for (int k = 0; k < 100; ++k)
        s.bodies.push_back(
            {{-12.0f + (k % 20) * 1.2f, 1.0f + (k / 20) * 1.2f + (k % 3) * 0.1f}, {0.4f, 0.4f}, true});
    return s;
}

// Our layer: scene objects with body, shape and joint components.
void BuildOurs(const SceneSpec& s) {
    std::vector<SceneObject*> objects;
    for (const BodySpec& b : s.bodies) {
        SceneObject* o = SceneObject::Create("Body");
        o->transform().SetLocalPosition({b.pos.x, b.pos.y, 0});
        o->AddComponent<BoxShapeComponent>()->size = {b.half.x * 2, b.half.y * 2};
        o->AddComponent<PhysicsBodyComponent>()->Type = b.dynamic ? BodyType::Dynamic : BodyType::Static;
        objects.push_back(o);
    }
    for (const JointSpec& j : s.joints) {
        SceneObject* ob = objects[j.b];
        auto* r = ob->AddComponent<RevoluteJointComponent>();
        if (j.a >= 0) r->ComponentA = objects[j.a];
        r->ComponentB = ob;
        Vec3 p = ob->transform().position();
        r->anchor = {j.anchor.x - p.x, j.anchor.y - p.y};
    }
    Engine::Get().Frame(1.0f / 60.0f);  // components start: bodies and joints are built
}

std::unique_ptr<b2World> BuildBare(const SceneSpec& s) {
    auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    std::vector<b2Body*> bodies;
    for (const BodySpec& b : s.bodies) {
        b2BodyDef d;
        d.type = b.dynamic ? b2_dynamicBody : b2_staticBody;
        d.position = b.pos;
        b2Body* body = w->CreateBody(&d);
        b2PolygonShape box;
        box.SetAsBox(b.half.x, b.half.y);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.friction = 0.2f;
        body->CreateFixture(&fd);
        bodies.push_back(body);
    }
    b2BodyDef gd;
    b2Body* ground = w->CreateBody(&gd);
    for (const JointSpec& j : s.joints) {
        b2RevoluteJointDef d;
        d.Initialize(j.a >= 0 ? bodies[j.a] : ground, bodies[j.b], j.anchor);
        w->CreateJoint(&d);
    }
    return w;
}

constexpr float kDt = 1.0f / 60.0f;

void BM_OurLayerStep(benchmark::State& state) {
    Engine::Get().Reset();
    BuildOurs(MakeSpec());
    PhysicsWorld* w = PhysicsWorld::Current();
    for (auto _ : state) w->Step(kDt);
    Engine::Get().Reset();
}
BENCHMARK(BM_OurLayerStep)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_BareBox2DStep(benchmark::State& state) {
    auto w = BuildBare(MakeSpec());
    for (auto _ : state) w->Step(kDt, 8, 3);
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Both worlds side by side, one step each in turn, so that they are timed in the same conditions.
void BM_PhysicsLayerOverBareRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::Get().Reset();
    SceneSpec spec = MakeSpec();
    BuildOurs(spec);
    PhysicsWorld* ours = PhysicsWorld::Current();
    auto bare = BuildBare(spec);
    double oursNs = 0, bareNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours->Step(kDt);
        auto t1 = Clock::now();
        bare->Step(kDt, 8, 3);
        auto t2 = Clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["ours_us"] = oursNs / 1000.0 / static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareNs / 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = bareNs > 0 ? oursNs / bareNs : 0;
    state.counters["bodies"] = static_cast<double>(ours->world()->GetBodyCount());
    state.counters["joints"] = static_cast<double>(ours->world()->GetJointCount());
    // The two worlds must be doing the same work: as many bodies still awake and contacts.
    auto awake = [](b2World* w) {
        int n = 0;
        for (b2Body* b = w->GetBodyList(); b; b = b->GetNext())
            n += b->IsAwake() && b->GetType() != b2_staticBody;
        return n;
    };
    state.counters["awake_ours"] = awake(ours->world());
    state.counters["awake_bare"] = awake(bare.get());
    state.counters["contacts_ours"] = ours->world()->GetContactCount();
    state.counters["contacts_bare"] = bare->GetContactCount();
    Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsLayerOverBareRatio)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
