/*
 * Runs tweens on whole engine frames of a fixed 1/60 s, so frame counts stand for time and 0.5 s
 * is 30 frames. A test starts a tween, chains its settings and callbacks, steps the engine, then
 * reads the values the callbacks stored or the scale of the object. Tweens, engine and time scale
 * are global, so the fixture resets them before and after each test. Callbacks hold references to
 * a test's local variables, so no tween may be stepped once the test body has returned.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // Comes first because a test may end with a tween still running, as the endless
        // back-and-forth one does, and its callbacks refer to variables that no longer exist.
        Tweens::CancelAll();
        Engine::Get().Reset();
        // A scale of 0 left over from another test would hold every scaled tween at its start.
        Time::SetTimeScale(1);
    }
    // Runs frames until `done` or the limit; returns the number of frames run.
    static int FramesUntil(const bool& done, int limit) {
        // Counts from 1, so the result is the number of the frame in which the callback set done.
        // The flag is taken by reference to see that change.
        for (int i = 1; i <= limit; ++i) {
            Engine::Get().Frame(1.0f / 60.0f);
            if (done) return i;
        }
        return -1;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
    }
};

TEST_F(TweenTest, PassCountEndsOnTheRightFrameWithTheEndValue) {
    struct Case {
        int loops;
        TweenLoop type;
        int endFrame;
        float endValue;
    };
    // 0.5 s passes at 60 frames per second; a back-and-forth pass count that is even ends where it began.
    for (Case c : {Case{1, TweenLoop::Restart, 30, 10}, Case{3, TweenLoop::Restart, 90, 10},
                   Case{2, TweenLoop::PingPong, 60, 0}, Case{3, TweenLoop::PingPong, 90, 10}}) {
        SCOPED_TRACE(testing::Message() << c.loops << " passes, type " << static_cast<int>(c.type));
        bool done = false;
        int completions = 0;
        // Outside the range 0 to 10, so a tween that never called its update cannot pass.
        float last = -1;
        Tweens::Value(nullptr, 0, 10, 0.5f)
            .Loops(c.loops, c.type)
            .OnUpdate([&](float v) { last = v; })
            .OnComplete([&] {
                done = true;
                ++completions;
            });
        EXPECT_EQ(FramesUntil(done, 200), c.endFrame);
        EXPECT_FLOAT_EQ(last, c.endValue);
        // Runs on past the end to show that completion fires once and that the finished tween has
        // been removed.
        Frames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Tweens::Count(), 0u);
    }
}

TEST_F(TweenTest, RestartLoopJumpsBackToTheStart) {
    std::vector<float> values;
    // One update per frame, so values[i] belongs to frame i + 1. Index 30 is frame 31, one frame
    // into the second pass: (1/60) / 0.5 = 1/30.
    Tweens::Value(nullptr, 0, 1, 0.5f).Loops(2).OnUpdate([&](float v) { values.push_back(v); });
    Frames(33);
    ASSERT_EQ(values.size(), 33u);
    EXPECT_NEAR(values[14], 0.5f, 1e-4);  // frame 15: half-way
    EXPECT_NEAR(values[30], 1 / 30.0f, 1e-4) << "second pass starts again from the start";
}

TEST_F(TweenTest, BackAndForthReversesAndNeverEnds) {
    std::vector<float> values;
    bool completed = false;
    Tweens::Value(nullptr, 0, 1, 0.5f)
        .PingPong()
        .OnUpdate([&](float v) { values.push_back(v); })
        .OnComplete([&] { completed = true; });
    Frames(600);
    ASSERT_EQ(values.size(), 600u);
    EXPECT_NEAR(values[29], 1, 1e-4);     // frame 30: at the far end
    EXPECT_NEAR(values[44], 0.5f, 1e-4);  // frame 45: half-way back
    EXPECT_LT(values[44], values[43]) << "moving back";
    EXPECT_NEAR(values[59], 0, 1e-4);  // frame 60: home again
    EXPECT_GT(values[64], values[63]) << "and out again";
    // The looser tolerance leaves room for rounding over 600 steps.
    EXPECT_NEAR(values[599], 0, 1e-3);  // ten round trips later, still in step
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::Count(), 1u);
}

TEST_F(TweenTest, ScaleTweenPulsesAnObjectBetweenItsScaleAndTheTarget) {
    SceneObject* button = SceneObject::Create("Play");
    // Each axis runs from the object's own scale of 1 to its target. Half-way, x is at 1.05, while
    // z, whose target is 0, is at 0.5.
    Tweens::Scale(button, {1.1f, 1.1f, 0}, 0.5f).PingPong();
    Frames(15);
    EXPECT_NEAR(button->transform().localScale().x, 1.05f, 1e-4);
    EXPECT_NEAR(button->transform().localScale().z, 0.5f, 1e-4);
    Frames(15);
    EXPECT_NEAR(button->transform().localScale().y, 1.1f, 1e-4);
    Frames(30);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4);
    EXPECT_TRUE(Tweens::IsTweening(button));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
    Time::SetTimeScale(0);
    float scaled = -1, unscaled = -1;
    bool scaledDone = false, unscaledDone = false;
    Tweens::Value(nullptr, 0, 1, 0.5f).OnUpdate([&](float v) { scaled = v; }).OnComplete([&] {
        scaledDone = true;
    });
    Tweens::Value(nullptr, 0, 1, 0.5f).Unscaled().OnUpdate([&](float v) { unscaled = v; }).OnComplete([&] {
        unscaledDone = true;
    });
    Frames(15);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    // The value is 0 and not the initial -1, so the update is still called while time stands
    // still.
    EXPECT_FLOAT_EQ(scaled, 0) << "a scaled tween holds at its start";
    Frames(15);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    Time::SetTimeScale(1);
    // A full 30 frames are needed, since the 30 run at scale 0 added nothing to the scaled tween.
    Frames(30);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTest, DestroyedOwnerOrTargetStopsTheTweenWithoutCompletion) {
    SceneObject* owner = SceneObject::Create("Owner");
    SceneObject* target = SceneObject::Create("Target");
    int updates = 0;
    bool completed = false;
    Tweens::Value(owner, 0, 1, 0.5f).OnUpdate([&](float) { ++updates; }).OnComplete([&] {
        completed = true;
    });
    Tweens::Scale(target, {2, 2, 2}, 0.5f).OnComplete([&] { completed = true; });
    Frames(5);
    SceneObject::Destroy(owner);
    SceneObject::Destroy(target);
    Frames(60);  // the objects are freed at the end of the frame: the tweens must not touch them after
    // Five updates come from the frames before the destroy, and one more is allowed for the frame
    // in which the owner goes away.
    EXPECT_LE(updates, 6);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, CancelByIdOrOwnerAndChainingFromCallbacks) {
    SceneObject* owner = SceneObject::Create("Owner");
    int a = 0, b = 0;
    TweenHandle ha = Tweens::Value(owner, 0, 1, 1).OnUpdate([&](float) { ++a; });
    Tweens::Value(owner, 0, 1, 1).OnUpdate([&](float) { ++b; });
    Frames(2);
    Tweens::Cancel(ha.id());
    Frames(2);
    // The first tween stops at 2 while the second goes on to 4, so cancelling by id spares others
    // of the same owner.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    Tweens::Cancel(owner);
    Frames(2);
    EXPECT_EQ(b, 4);
    EXPECT_FALSE(Tweens::IsTweening(owner));

    // A completion that starts the next tween, and an update that cancels its own tween.
    bool secondDone = false;
    // Declared ahead of the tween because its callback captures the handle by reference. The
    // handle is filled in before the first frame calls that callback.
    TweenHandle self;
    int selfUpdates = 0;
    Tweens::Value(nullptr, 0, 1, 0.1f).OnComplete([&] {
        Tweens::Value(nullptr, 1, 0, 0.1f).OnComplete([&] { secondDone = true; });
    });
    self = Tweens::Value(nullptr, 0, 1, 1).OnUpdate([&](float) {
        ++selfUpdates;
        self.Cancel();
    });
    // Two chained tweens of 0.1 s take about 12 frames, so 20 are enough for both.
    Frames(20);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(selfUpdates, 1);
}

TEST_F(TweenTest, DelayAndEase) {
    float v = -1;
    Tweens::Value(nullptr, 0, 1, 0.5f).Delay(0.25f).SetEase(Ease::InOutQuad).OnUpdate([&](float x) {
        v = x;
    });
    // The delay of 0.25 s is 15 frames, so this stops one frame short of it.
    Frames(14);
    EXPECT_FLOAT_EQ(v, -1) << "nothing during the delay";
    Frames(16);  // 0.25 s into the pass: half-way, and an in-out curve is at its middle there too
    EXPECT_NEAR(v, 0.5f, 1e-4);
    // The first half of the curve is 2 * t * t, so 0.25 gives 0.125.
    EXPECT_NEAR(Tweens::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
    // Without the clamp, 1 - (1 - t) * (1 - t) would fall back to 0 at t = 2.
    EXPECT_NEAR(Tweens::Evaluate(Ease::OutQuad, 2.0f), 1.0f, 1e-6) << "clamped";
}

}  // namespace
