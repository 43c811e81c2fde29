// A playing animation is not posed again while its time stays where every timeline gives what it gave
// last time. Whatever is skipped must equal the pose worked out in full, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/skeleton/armature_state.h"

using namespace engine;

namespace {

// "hold": the arm moves, holds (a flat segment), jumps (a step) and then stays past its last key while
// its turn is flat from before its first key on; the hand's image switches twice. "tint" holds the hand's
// red at -0, which a blend turns into +0 (so not flat), then fades it. "still" keys one image only.
const char* kHold = R"({
  "format": 1, "name": "Hold", "texelsPerUnit": 1,
  "armatures": [{
    "name": "Arm",
    "bones": [ {"name": "root", "x": 1, "y": 0},
               {"name": "arm", "parent": "root", "x": 2, "y": 0, "rotation": 5} ],
    "slots": [ {"name": "hand", "bone": "arm", "images": ["C/a", "C/b"], "x": 0.5} ],
    "animations": [
      {"name": "hold", "duration": 1,
       "bones": {"arm": {"translate": [{"time": 0, "value": [0, 0]}, {"time": 0.25, "value": [1, 0.5]},
                                       {"time": 0.5, "value": [1, 0.5], "curve": "step"},
                                       {"time": 0.75, "value": [2, 0]}],
                         "rotate": [{"time": 0.1, "value": 30}, {"time": 0.4, "value": 30}]}},
       "slots": {"hand": {"image": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}, {"time": 0.6, "value": 0}]}}},
      {"name": "tint", "duration": 1,
       "slots": {"hand": {"color": [{"time": 0, "value": [-0.0, 1, 1, 1]}, {"time": 0.5, "value": [-0.0, 1, 1, 1]},
                                    {"time": 0.9, "value": [1, 1, 1, 0]}]}}},
      {"name": "still", "duration": 0.5,
       "slots": {"hand": {"image": [{"time": 0, "value": 1}]}}}
    ]
  }]
})";

bool SameBits(const void* a, const void* b, std::size_t n) {
    return std::memcmp(a, b, n) == 0;
}

// The pose as a full evaluation at the state's current time gives it.
void ExpectFullPose(const ArmatureState& got, const char* what) {
    ArmatureState full = got;
    full.Evaluate();
    for (std::size_t i = 0; i < got.boneWorld().size(); ++i)
        EXPECT_TRUE(SameBits(&got.boneWorld()[i], &full.boneWorld()[i], sizeof(Mat2D)))
            << what << " at " << got.time() << ", bone " << i;
    for (std::size_t i = 0; i < got.slots().size(); ++i) {
        const SlotPose &a = got.slots()[i], &b = full.slots()[i];
        EXPECT_TRUE(SameBits(&a.world, &b.world, sizeof(Mat2D)))
            << what << " at " << got.time() << ", slot " << i;
        EXPECT_TRUE(SameBits(&a.color, &b.color, sizeof(Color)))
            << what << " at " << got.time() << ", slot " << i;
        EXPECT_EQ(a.image, b.image) << what << " at " << got.time() << ", slot " << i;
    }
}

TEST(ArmatureSteadyPose, SkippedPosesEqualFullOnesThroughHoldsStepsLoopsAndRestarts) {
    auto data = std::make_shared<SkeletonData>();
    std::string error;
    ASSERT_TRUE(SkeletonData::Parse(kHold, 1, 1, *data, error)) << error;
    ArmatureState s(data, data->FindArmature("Arm"));
    ASSERT_TRUE(s.Play("hold", 0));
    // Uneven steps that land on, just before and just after keys, over several loops.
    const float steps[] = {1.0f / 60, 0.05f, 1.0f / 30, 0.0999f, 0.0002f, 1.0f / 144, 0.125f};
    for (int i = 0; i < 120; ++i) {
        s.Advance(steps[i % 7]);
        ExpectFullPose(s, "hold");
    }
    ASSERT_TRUE(s.Play("tint", 0));
    for (int i = 0; i < 25; ++i) {
        s.Advance(1.0f / 60);
        ExpectFullPose(s, "tint");
    }
    EXPECT_FALSE(std::signbit(s.slots()[0].color.r)) << "blended from the -0 key";

    // Switching inside a steady stretch, to another animation and back to the same one from its start.
    ASSERT_TRUE(s.Play("still", 0));
    EXPECT_EQ(s.slots()[0].image, 1);
    for (int i = 0; i < 40; ++i) {
        s.Advance(1.0f / 60);
        ExpectFullPose(s, "still");
    }
    ASSERT_TRUE(s.Play("hold", 1));
    EXPECT_EQ(s.slots()[0].image, 0);
    ExpectFullPose(s, "hold again");
    for (int i = 0; i < 70; ++i) {
        s.Advance(1.0f / 60);
        ExpectFullPose(s, "hold once");
    }
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.slots()[0].image, 0) << "ended on its last pose";
}

}  // namespace
