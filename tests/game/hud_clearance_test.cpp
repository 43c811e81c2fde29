// The framing that keeps stars out from under the HUD: a piece under a corner is cleared with the ball kept
// inside the picture, a shift the bounds forbid gives way to the other axis, and a star the view shows
// whole is never pushed out of it.
#include "game/camera/hud_clearance.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;
using Tovelk::Glomper::Game::Camera::HudClearance;

namespace {
const Vec2 kSize{17.75f, 10};
// The pause button's corner and the A/B buttons', as fractions of the screen.
const std::vector<HudPiece> kHud{{"pause", {0.90f, 0.84f, 0.08f, 0.14f}},
                                 {"buttons", {0.78f, 0.02f, 0.2f, 0.3f}}};
const HudClearance::Range kOpen{-100, 100, -100, 100};

Rect View(Vec2 c) {
    return {c.x - kSize.x / 2, c.y - kSize.y / 2, kSize.x, kSize.y};
}
bool Hidden(const Rect& star, Vec2 centre) {
    return HudLayout::Covering(HudLayout::OnScreen(star, View(centre)), kHud) != nullptr;
}
bool Inside(const Rect& r, const Rect& v) {
    return r.x >= v.x && r.y >= v.y && r.x + r.width <= v.x + v.width && r.y + r.height <= v.y + v.height;
}
}  // namespace

TEST(HudClearance, ClearsAStarUnderACornerAndKeepsTheBallInThePicture) {
    struct Case {
        const char* what;
        Rect star;
        Vec2 ball;
        HudClearance::Range range;
    } cases[] = {
        {"under the pause button", {7.2f, 3.6f, 0.8f, 0.8f}, {0, 0}, kOpen},
        {"under the buttons", {6.0f, -4.2f, 0.8f, 0.8f}, {-2, -2}, kOpen},
        // The bounds hold the view where it is sideways: only an upward or downward shift is left.
        {"with the sides pinned", {7.2f, 3.6f, 0.8f, 0.8f}, {0, 0}, {0, 0, -100, 100}},
        // The bounds hold the view's height: only a sideways shift is left.
        {"with the height pinned", {6.0f, -4.2f, 0.8f, 0.8f}, {-2, -2}, {-100, 100, 0, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Hidden(c.star, {0, 0})) << c.what << ": the fixture must start covered";
        HudClearance clearance;
        clearance.Use(kHud, {c.star});
        const Vec2 s = clearance.Shift({0, 0}, kSize, c.ball, c.range);
        EXPECT_FALSE(Hidden(c.star, s)) << c.what << ": shift (" << s.x << ", " << s.y << ")";
        EXPECT_TRUE(Inside(c.star, View(s))) << c.what << ": the star left the picture";
        EXPECT_TRUE(Inside({c.ball.x - 0.5f, c.ball.y - 0.5f, 1, 1}, View(s))) << c.what;
        EXPECT_GE(s.x, c.range.xMin);
        EXPECT_LE(s.x, c.range.xMax);
        EXPECT_GE(s.y, c.range.yMin);
        EXPECT_LE(s.y, c.range.yMax);
    }
}

TEST(HudClearance, LeavesAClearViewAloneAndComesBackWhenTheStarIsGone) {
    HudClearance clearance;
    clearance.Use(kHud, {{0, 2, 0.8f, 0.8f}});
    EXPECT_EQ(clearance.Shift({0, 0}, kSize, {0, 0}, kOpen), (Vec2{0, 0}));

    HudClearance covered;
    covered.Use(kHud, {{7.2f, 3.6f, 0.8f, 0.8f}});
    EXPECT_NE(covered.Shift({0, 0}, kSize, {0, 0}, kOpen), (Vec2{0, 0}));
    covered.Use(kHud, {});  // taken
    EXPECT_EQ(covered.Shift({0, 0}, kSize, {0, 0}, kOpen), (Vec2{0, 0}));
}

TEST(HudClearance, NeverLosesTheBallOrAStarInViewToClearAnother) {
    // Clearing the star would need the view to move right past the ball at the left edge.
    HudClearance ballFirst;
    const Rect star{7.2f, 3.6f, 0.8f, 0.8f};
    ballFirst.Use(kHud, {star});
    const Vec2 ball{-7.0f, 0};
    const Vec2 s = ballFirst.Shift({0, 0}, kSize, ball, {-100, 100, 0, 0});
    EXPECT_LE(s.x, 0.01f) << "the ball would be pushed out of the middle of the picture";

    // The only escapes push a second star, seen whole at the opposite edge, out of the picture.
    HudClearance both;
    const Rect other{-8.6f, 3.6f, 0.8f, 0.8f};
    both.Use(kHud, {star, other});
    const Vec2 t = both.Shift({0, 0}, kSize, {0, 0}, {-100, 100, 0, 0});
    EXPECT_TRUE(Inside(other, View(t))) << "shift (" << t.x << ", " << t.y << ")";
}
