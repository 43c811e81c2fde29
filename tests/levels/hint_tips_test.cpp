// Hints are HUD tips: at every screen shape from 4:3 to 21:9 (and a notched phone) each level's hint text
// is laid inside the safe part of the picture, inside its plate, clear of the star pill and the pause
// button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/screens/hint_tip.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"
#include "support/engine_fixture.h"

using engine::Rect;

namespace {
// The level scenes of both families.
std::vector<std::string> Levels() {
    // Runs when the suite is instantiated, before any test, so a scene added to the folder gets
    // its own test without a change here.
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(GLOMPER_SOURCE_DIR) /
                                                             "assets" / "scenes")) {
        const std::string n = e.path().stem().string();
        // An rfind that may only match at position 0 is a prefix test. Level12.json passes as
        // Level12, while a file with another extension is left out even if its name fits.
        if (e.path().extension() == ".json" && (n.rfind("Level", 0) == 0 || n.rfind("Controller", 0) == 0))
            out.push_back(n);
    }
    // A directory is listed in no fixed order; sorting keeps the order of the tests the same from
    // one machine to the next.
    std::sort(out.begin(), out.end());
    return out;
}

struct Shape {
    int width, height;
    engine::Screen::Insets safe{};
};
// Width over height runs from 1.33 for the first shape to 2.37 for the third. Only the last has
// safe insets, so there the usable area is smaller than the screen.
const Shape kShapes[] = {{1024, 768}, {1136, 640}, {2560, 1080}, {2340, 1080, {96, 0, 96, 42}}};

// Joins the bounds of the sprites that are active and have a picture. A width of 0 marks that none
// has been taken yet, so the first one replaces the empty rectangle instead of stretching it from
// the origin. With bounds x 2 to 3 and x 5 to 6 the result is x 2, width 4.
Rect Drawn(engine::SceneObject* o) {
    Rect r{};
    for (engine::BaseSprite* s : o->GetComponentsInChildren<engine::BaseSprite>())
        if (s->gameObject().activeInHierarchy() && s->CurrentSprite()) {
            const Rect b = s->WorldBounds();
            if (r.width <= 0) r = b;
            const float x0 = std::min(r.x, b.x), y0 = std::min(r.y, b.y);
            r = {x0, y0, std::max(r.x + r.width, b.x + b.width) - x0,
                 std::max(r.y + r.height, b.y + b.height) - y0};
        }
    return r;
}
// The small margin absorbs rounding, so a rectangle that just touches the border from within still
// counts as inside.
bool Inside(const Rect& a, const Rect& b) {
    const float e = 1e-3f;
    return a.x >= b.x - e && a.y >= b.y - e && a.x + a.width <= b.x + b.width + e &&
           a.y + a.height <= b.y + b.height + e;
}
// The comparisons are strict, so rectangles sharing only an edge do not overlap: one ending at x 2
// and one starting there give 2 < 2, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class HintTips : public support::RealLevelTest<::testing::TestWithParam<std::string>> {
  protected:
    HintTips() : RealLevelTest("hint_tips") {}
    // Screen size and insets are static and would carry over into later tests, so they go back to
    // 1136 by 640 without insets.
    void TearDown() override {
        engine::Screen::SetSafeInsets({});
        engine::Screen::SetSize(1136, 640);
        RealLevelTest::TearDown();
    }
};
}  // namespace

TEST_P(HintTips, EveryHintFitsItsPlateInsideThePictureAtEveryShape) {
    for (const Shape& shape : kShapes) {
        // The scene is loaded afresh for each shape, with size and insets already in place, so it
        // starts up under the shape being tested.
        engine::Engine::Get().Reset();
        engine::Screen::SetSize(shape.width, shape.height);
        engine::Screen::SetSafeInsets(shape.safe);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(GetParam()));
        support::Frames(3);
        auto tips = engine::World::Get().FindComponents<HintTip>();
        auto hints = engine::World::Get().FindComponents<LevelHint>();
        // Skipping ends the whole test for this scene; the remaining shapes are not tried.
        if (hints.empty()) GTEST_SKIP() << GetParam() << " has no hints";
        ASSERT_EQ(tips.size(), 1u) << GetParam() << ": hints but no tip on the HUD";
        HintTip& tip = *tips.front();
        ASSERT_TRUE(tip.hudCamera && tip.plate && tip.label && tip.after && tip.before);
        const Rect safe = tip.hudCamera->SafeWorldRect();
        for (const LevelHint* h : hints) {
            // One tip shows all hints in turn, so the plate and label must be measured after this
            // call and before the next.
            tip.Lay(h->text);
            const Rect plate = tip.plate->WorldBounds();
            // The label's bounds are relative to its own origin while the plate's are in world
            // units, so the position is added first. A local x of -1 at position 3 becomes 2.
            const Rect t = tip.label->LocalBounds();
            const engine::Vec3 at = tip.label->transform().position();
            const Rect label{at.x + t.x, at.y + t.y, t.width, t.height};
            const std::string where = GetParam() + " at " + std::to_string(shape.width) + "x" +
                                      std::to_string(shape.height) + ": \"" + h->text + "\"";
            EXPECT_GT(label.width, 0) << where;
            EXPECT_TRUE(Inside(plate, safe)) << where << " runs off the picture";
            EXPECT_TRUE(Inside(label, plate)) << where << " spills out of its plate";
            EXPECT_FALSE(Overlap(plate, Drawn(tip.after))) << where << " covers the star pill";
            EXPECT_FALSE(Overlap(plate, Drawn(tip.before))) << where << " covers the pause button";
            // Readable: the text is at least half its normal size.
            EXPECT_GE(tip.label->scale.y, tip.textScale * 0.5f) << where;
        }
    }
}

// Makes one test per scene, named after it. GoogleTest accepts only letters, digits and
// underscores in such names and needs them unique, which binds how scene files may be called.
INSTANTIATE_TEST_SUITE_P(Levels, HintTips, ::testing::ValuesIn(Levels()),
                         [](const auto& info) { return info.param; });
