// The animator keeps, per state, views of its tracks' target names and the track list they came from:
// a list given new storage must be resolved again, never read through the old one.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/world.h"
#include "platform/toolkit/animator.h"

using namespace engine;

namespace {

class AnimatorTracksTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
    }
};

TEST_F(AnimatorTracksTest, ATrackListReplacedWithOneOfTheSameSizeMovesTheNewTarget) {
    SceneObject* star = SceneObject::Create("Star");
    SceneObject* stand = SceneObject::Create("Stand", star);
    SceneObject* other = SceneObject::Create("Other", star);
    auto* anim = star->AddComponent<Animator>();
    anim->states = {{"Idle", "", {{"./Stand", "position", {0, 0, 0, 1, 0, 1}}}, 2, true, 1, {}, ""}};
    Frames(30);
    ASSERT_NEAR(stand->transform().localPosition().y, 0.5f, 1e-3f);

    // As many tracks as before, in new storage, aimed elsewhere: the old list's memory is gone.
    std::vector<AnimatorTrack> tracks{{"./Other", "position", {0, 0, 0, 1, 0, 1}}};
    anim->states[0].tracks = std::move(tracks);
    const float standY = stand->transform().localPosition().y;
    Frames(1);
    EXPECT_EQ(stand->transform().localPosition().y, standY) << "no longer animated";
    EXPECT_GT(other->transform().localPosition().y, 0.5f);

    // The same again for a state that is entered later (its plan was built for the old list).
    anim->states.push_back({"Hide", "", {{"./Stand", "active", {0, 1}}}, 1, true, 1, {}, ""});
    ASSERT_TRUE(anim->Play("Hide"));
    std::vector<AnimatorTrack> hide{{"./Other", "active", {0, 0}}};
    anim->states[1].tracks = std::move(hide);
    Frames(1);
    EXPECT_TRUE(stand->activeSelf());
    EXPECT_FALSE(other->activeSelf());
}

}  // namespace
