// The ball's frame reads its contacts, its ground angle and its idle draw through shortcuts; each must give
// exactly what the long way gives, bit for bit, since replays hash the results.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "game/actors/player.h"
#include "game/core/game_random.h"

using namespace Tovelk::Game::Model;
using Tovelk::Glomper::Game::Manager::GameRandom;

namespace {
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The ground rule as written: the contact point's angle around the ball, within 75 degrees of straight down.
bool AngleRule(float dx, float dy) {
    return std::abs(std::atan2(dy, dx) * 57.29578f + 90) < 75;
}
}  // namespace

TEST(BallReading, ContactPointAndNormalMatchBox2DsWorldManifold) {
    // A ball against a tilted box, an edge, a chain, another ball and a box under it: circle, face-A and
    // face-B manifolds, with the ball as fixture A and as fixture B, at many poses.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    int checked[3] = {0, 0, 0};
    for (int round = 0; round < 1000; ++round) {
        b2World world({0, -10});
        b2BodyDef ground;
        ground.position.Set(u(rng) * 50, u(rng) * 50);
        ground.angle = u(rng) * 3;
        b2Body* g = world.CreateBody(&ground);
        b2PolygonShape box;
        box.SetAsBox(2 + u(rng), 0.5f + 0.2f * u(rng), {u(rng), u(rng)}, u(rng));
        g->CreateFixture(&box, 0);
        b2EdgeShape edge;
        edge.SetTwoSided({-3, -2}, {3, -2.5f});
        g->CreateFixture(&edge, 0);
        b2Vec2 chainPts[4] = {{-4, 2}, {-1, 1.5f}, {1, 1.8f}, {4, 2.2f}};
        b2ChainShape chain;
        chain.CreateChain(chainPts, 4, {-5, 2}, {5, 2});
        g->CreateFixture(&chain, 0);
        b2CircleShape rock;
        rock.m_p.Set(0, 4);
        rock.m_radius = 0.7f;
        g->CreateFixture(&rock, 0);

        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = g->GetWorldPoint({u(rng) * 3, u(rng) * 4});
        def.angle = u(rng) * 3;
        b2Body* ball = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.48f + 0.1f * u(rng);
        circle.m_p.Set(0.05f * u(rng), 0.05f * u(rng));
        ball->CreateFixture(&circle, 1);
        b2BodyDef boxDef = def;
        boxDef.position = g->GetWorldPoint({u(rng) * 3, u(rng) * 4});
        b2Body* crate = world.CreateBody(&boxDef);
        b2PolygonShape small;
        small.SetAsBox(0.4f, 0.3f);
        crate->CreateFixture(&small, 1);

        for (int step = 0; step < 3; ++step) {
            world.Step(1 / 60.0f, 8, 3);
            for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
                if (!c->IsTouching() || c->GetManifold()->pointCount == 0) continue;
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                b2Vec2 point, normal;
                ContactPointAndNormal(c, point, normal);
                ASSERT_TRUE(SameBits(point.x, wm.points[0].x) && SameBits(point.y, wm.points[0].y))
                    << "round " << round << " type " << c->GetManifold()->type;
                ASSERT_TRUE(SameBits(normal.x, wm.normal.x) && SameBits(normal.y, wm.normal.y))
                    << "round " << round << " type " << c->GetManifold()->type;
                ++checked[c->GetManifold()->type];
            }
        }
    }
    for (int type = 0; type < 3; ++type)
        EXPECT_GT(checked[type], 20) << "manifold type " << type << " barely seen";
}

TEST(BallReading, GroundAngleShortcutAgreesWithTheAngleRule) {
    // Every direction around the ball in steps far finer than the margins, at several distances, plus the
    // directions right at the 75-degree edges and the odd values.
    const float scales[] = {1e-30f, 1e-3f, 0.48f, 1, 7.5f, 1e20f};
    for (float scale : scales)
        for (int i = 0; i < 72000; ++i) {
            const double a = (i / 200.0 - 180) * 3.14159265358979 / 180;
            const float dx = static_cast<float>(std::cos(a) * scale),
                        dy = static_cast<float>(std::sin(a) * scale);
            ASSERT_EQ(IsGroundAngle(dx, dy), AngleRule(dx, dy))
                << "deg " << i / 200.0 - 180 << " scale " << scale;
        }
    for (double deg : {-15.0, -165.0, -15.1, -164.9, -14.9, -165.1, -15.0001, -164.9999})
        for (float scale : {0.5f, 1.0f, 3.0f}) {
            const double a = deg * 3.14159265358979 / 180;
            for (int ulps = -40; ulps <= 40; ++ulps) {
                const float dx = static_cast<float>(std::cos(a) * scale);
                float dy = static_cast<float>(std::sin(a) * scale);
                for (int k = 0; k < std::abs(ulps); ++k) dy = std::nextafter(dy, ulps < 0 ? -1e9f : 1e9f);
                ASSERT_EQ(IsGroundAngle(dx, dy), AngleRule(dx, dy)) << deg << " " << ulps;
            }
        }
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float den = std::numeric_limits<float>::denorm_min(), big = std::numeric_limits<float>::max();
    const float odd[] = {0.0f, -0.0f, inf, -inf, nan, den, -den, 3 * den, -4 * den, big, -big, 1, -1};
    for (float dx : odd)
        for (float dy : odd) EXPECT_EQ(IsGroundAngle(dx, dy), AngleRule(dx, dy)) << dx << ", " << dy;
}

TEST(BallReading, RangeDrawsWhatTheStandardDistributionDraws) {
    // Same numbers and the same generator state afterwards, over the spans the game asks for and the awkward
    // ones (one value, rejection-heavy spans, the full and near-full int range).
    struct Span {
        int lo, hi;
    };
    const Span spans[] = {{1, 10},
                          {1, 99},
                          {0, 2},
                          {5, 5},
                          {-7, 3},
                          {0, 1 << 30},
                          {0, 0x7fffffff},
                          {-(1 << 30), (1 << 30) + 12345},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
                          {std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()}};
    GameRandom::Seed(99);
    std::mt19937 reference(99);
    for (int round = 0; round < 3000; ++round)
        for (const Span& s : spans)
            ASSERT_EQ(GameRandom::Range(s.lo, s.hi),
                      std::uniform_int_distribution<int>(s.lo, s.hi)(reference))
                << s.lo << ".." << s.hi << " round " << round;
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(GameRandom::Engine()(), reference()) << "state differs after the draws";
    GameRandom::Seed(20261222u);
}

TEST(BallReading, TheGameGeneratorIsTheStandardMersenneTwister) {
    // Numbers over several refills from a few seeds, and the floats drawn from it.
    for (std::uint32_t seed : {0u, 1u, 20261222u, 0xffffffffu}) {
        Tovelk::Glomper::Game::Manager::Twister mine(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 624 * 5 + 17; ++i)
            ASSERT_EQ(mine(), reference()) << "seed " << seed << " draw " << i;
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(SameBits(unit(mine), unit(reference))) << "seed " << seed;
    }
    GameRandom::Seed(5);
    std::mt19937 reference(5);
    for (int i = 0; i < 700; ++i)
        ASSERT_TRUE(
            SameBits(GameRandom::Value(), std::uniform_real_distribution<float>(0.0f, 1.0f)(reference)));
    GameRandom::Seed(20261222u);
}
