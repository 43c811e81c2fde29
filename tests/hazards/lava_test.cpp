// Lava's look and its moment: the surface splashes and hisses when the ball drops through it, the hole
// under the surface still decides the loss, and every pool of a level draws with one material.
#include "game/core/level_effects.h"
#include "game/mechanisms/lava_surface.h"
#include "hazard_fixture.h"
#include "platform/render/polygon_fill.h"
#include "platform/toolkit/particles.h"

using namespace Tovelk::Game::Model;
using Tovelk::Glomper::Game::Manager::LevelEffects;
using Tovelk::Glomper::Game::Type::PlayerState;

namespace {
// Lava from x 4 to 10 with its surface at y = -1.2 (the fill's local 0), a glow above, the hole just under.
std::string Pool(const std::string& name, float x0, float x1) {
    const std::string xs0 = std::to_string(x0), xs1 = std::to_string(x1), mid = std::to_string((x0 + x1) / 2);
    // Points are relative to the object at y = -1.2, so the fill reaches from -6.2 up to 0 in the
    // world. The hole is 0.6 high and centred at -1.8, so its top is at -1.5, 0.3 below the
    // surface: a falling ball meets the lava first. Its width is fixed at 6, which matches the
    // spans used here, 4 to 10 and 20 to 26.
    return R"({"name": ")" + name + R"(", "position": [0, -1.2], "components": [
        {"type": "PolygonFill", "points": [[)" +
           xs0 + R"(, -5], [)" + xs0 + R"(, 1.2], [)" + xs1 + R"(, 1.2], [)" + xs1 +
           R"(, -5]], "fillTileSize": 1},
        {"type": "LavaSurface"}]},
      {"name": ")" +
           name + R"(Hole", "position": [)" + mid + R"(, -1.8], "components": [
        {"type": "BoxShapeComponent", "size": [6, 0.6]}, {"type": "Hole", "initBodyType": "static", "isSensor": true}]})";
}
}  // namespace

TEST_F(HazardTest, ABallDroppingIntoLavaSplashesOnceAndTheHoleStillDecidesTheLoss) {
    // The ball starts above the middle of the first pool. The second lies far to the side and must
    // count no splash.
    Load(Pool("Lava", 4, 10) + ",\n" + Pool("Lava2", 20, 26), "[7, 1.5]");
    auto* lava = Get<LavaSurface>("Lava");
    EXPECT_FLOAT_EQ(lava->surfaceY(), -1.2f);
    EXPECT_FLOAT_EQ(lava->left(), 4);
    EXPECT_FLOAT_EQ(lava->right(), 10);
    // Long enough to fall through the surface and into the hole, and to sink on afterwards without
    // a second splash.
    Frames(90);
    EXPECT_EQ(lava->splashes(), 1);
    EXPECT_EQ(Get<LavaSurface>("Lava2")->splashes(), 0);
    EXPECT_EQ(sounds["splash"], 1);
    EXPECT_EQ(sounds["fire"], 1);
    EXPECT_EQ(sounds["falling"], 1) << "the fall itself is the hole's, as before";
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    ASSERT_NE(LevelEffects::Instance(), nullptr);
    EXPECT_GT(LevelEffects::Instance()->emitter()->liveCount(), 0u) << "the splash is drawn";
}

TEST_F(HazardTest, LavaSplashesOnlyForABallCrossingItsSurfaceDownwardsWithinItsSpan) {
    Load(Pool("Lava", 4, 10), "[0, 3]");
    auto* lava = Get<LavaSurface>("Lava");
    b2Body* b = ball->fsBody->PhysicsBody();
    b->SetGravityScale(0);  // the test places the ball; no fall in between
    struct Step {
        engine::Vec2 at;
        int splashes;
        const char* what;
    };
    // The steps build on each other, since a splash needs the ball above the surface at -1.2 in
    // one step and below it in the next. The counts are running totals: 0.5 to -1.5 at x = 7 adds
    // one each time, -1.5 to -2.5 starts below and adds none, and x = 12 lies outside the span of
    // 4 to 10.
    const Step steps[] = {{{7, 0.5f}, 0, "above the surface"},
                          {{7, -1.5f}, 1, "through it"},
                          {{7, -2.5f}, 1, "sinking on: no second splash"},
                          {{7, 0.5f}, 1, "back above (a restart)"},
                          {{7, -1.5f}, 2, "and in again"},
                          {{12, 0.5f}, 2, "beside the pool"},
                          {{12, -1.5f}, 2, "below its height but outside its span"}};
    for (const Step& s : steps) {
        MoveBall(s.at);
        // One frame per position, so the lava sees each of them and compares it with the one
        // before.
        Frames(1);
        EXPECT_EQ(lava->splashes(), s.splashes) << s.what;
    }
}

TEST_F(HazardTest, EveryLavaPoolOfALevelDrawsWithOneSharedMaterial) {
    Load(Pool("Lava", 4, 10) + ",\n" + Pool("Lava2", 20, 26), "[0, 3]");
    auto* a = Find("Lava")->GetComponent<engine::PolygonFill>();
    auto* b = Find("Lava2")->GetComponent<engine::PolygonFill>();
    // Checked first, because two missing materials would also compare equal.
    ASSERT_NE(a->material(), nullptr);
    EXPECT_EQ(a->material(), b->material()) << "one batch for all the lava";
    EXPECT_EQ(a->material(), LavaSurface::SharedMaterial());
    // Read before the frames run; with a shared material this one value moves the surface of both
    // pools.
    const float t0 = a->material()->GetFloat("_Time");
    Frames(10);
    EXPECT_GT(a->material()->GetFloat("_Time"), t0) << "the surface moves with the game's time";
}
