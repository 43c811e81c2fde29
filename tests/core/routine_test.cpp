/*
 * Runs coroutines on a component and reads the log they write to pin down the frame in which a
 * wait ends. StartRoutine runs a body up to its first wait at once; the rest happens inside
 * Engine::Frame. The tests step frames of 1/60 s by hand, so waiting times turn into exact frame
 * numbers.
 */
#include <gtest/gtest.h>

#include "platform/time/time.h"
#include "test_support.h"

using namespace engine;
using namespace enginetest;

namespace {
struct Runner : Component {
    std::vector<std::string> log;
    int endFrame = -1;
    Routine Countdown(float seconds) {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await WaitSeconds{seconds};
        endFrame = Time::frameCount();
        log.push_back("end@" + std::to_string(endFrame));
    }
    Routine Steps() {
        log.push_back("a");
        co_await WaitFrame{};
        log.push_back("b");
        co_await WaitEndOfFrame{};
        log.push_back("c");
        co_await WaitRealtime{0.05f};
        log.push_back("d");
    }
    // Has no end of its own, so it stops only if something outside stops it.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await WaitFrame{};
        }
    }
    Routine Parent() {
        // The child starts in frame 0, and 0.1 s is 6 frames, so it ends in frame 6. The parent is
        // resumed one frame later, in frame 7.
        RoutineHandle child = StartRoutine(Countdown(0.1f));
        co_await child;
        log.push_back("parent-after-child@" + std::to_string(Time::frameCount()));
        bool flag = false;
        int since = Time::frameCount();
        // Capturing locals by reference works here because they live in the coroutine's frame,
        // which outlasts the suspension.
        co_await WaitUntil{[&] { return flag = Time::frameCount() >= since + 3; }};
        log.push_back(flag ? "until" : "until-false");
    }
};
}  // namespace

TEST_F(EngineTest, ScaledCountdownStandsStillAtTimeScaleZeroAndEndsOnTheRightFrame) {
    auto* r = SceneObject::Create("R")->AddComponent<Runner>();
    Frames(1);  // frame 1
    r->StartRoutine(r->Countdown(0.5f));
    EXPECT_EQ(r->log, std::vector<std::string>{"begin@1"}) << "the first step runs at once";
    Frames(10);  // frames 2..11: 10/60 s
    Time::SetTimeScale(0);
    Frames(100);  // nothing passes
    EXPECT_EQ(r->endFrame, -1);
    Time::SetTimeScale(1);
    Frames(19);  // 29/60 s
    EXPECT_EQ(r->endFrame, -1);
    Frames(1);  // 30/60 s = 0.5 s
    // Started in frame 1, then 10 + 100 + 19 + 1 frames: 131. The 100 frames at scale zero move
    // the frame number but not the countdown.
    EXPECT_EQ(r->endFrame, 131);
}

TEST_F(EngineTest, WaitKindsResumeInTheirPhases) {
    auto* r = SceneObject::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->Steps());
    EXPECT_EQ(r->log, std::vector<std::string>{"a"});
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b", "c"})) << "end of frame follows in the same frame";
    Time::SetTimeScale(0);
    Frames(3);  // unscaled time still runs: 3/60 s = 0.05 s
    EXPECT_EQ(r->log.back(), "d");
}

TEST_F(EngineTest, AwaitingAnotherRoutineAndConditions) {
    auto* r = SceneObject::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->Parent());
    // The condition starts from frame 7 and holds from frame 10, so 12 frames are enough.
    Frames(12);
    ASSERT_GE(r->log.size(), 3u);
    EXPECT_EQ(r->log[1], "end@6");
    EXPECT_EQ(r->log[2], "parent-after-child@7");
    EXPECT_EQ(r->log.back(), "until");
}

TEST_F(EngineTest, RoutinesStopWithTheirComponentOrWhenTheObjectDeactivates) {
    SceneObject* o = SceneObject::Create("R");
    auto* r = o->AddComponent<Runner>();
    r->StartRoutine(r->Forever());
    // One tick at the start and one in each of two frames make three entries.
    Frames(2);
    EXPECT_EQ(r->log.size(), 3u);
    // Switching straight back on tells stopped routines from paused ones, which would tick again.
    o->SetActive(false);
    o->SetActive(true);
    Frames(3);
    EXPECT_EQ(r->log.size(), 3u) << "deactivation stops routines for good";

    r->StartRoutine(r->Forever());
    SceneObject::Destroy(r);
    Frames(1);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
    EXPECT_EQ(o->GetComponent<Runner>(), nullptr);
}
