// The collection manager's loading job: progress arithmetic, the ad wait, removal and registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_source.h"
#include "game/resources/resource_manager.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace {

// Runs the job as a routine of its own component, as a screen does.
class Caller : public engine::Component {};

// Gives each test a manager, a fake source and a separate component to run the job on. The
// percentages and finishes the manager reports land in percents and finished, which the tests read
// after stepping frames by hand, so engine time moves only in the steps a test asks for.
class LoadingJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        auto* panel = engine::SceneObject::Create("LoadingPanel");
        rm = panel->AddComponent<ResourceManager>();
        rm->SetSource(&source);
        caller = engine::SceneObject::Create("Screen")->AddComponent<Caller>();
        // Has to precede the two assignments below, because it drops the loadedPercent and
        // loadedFinish handlers along with checkingAds.
        rm->ClearAllEvent();
        rm->loadedPercent = [this](int p) { percents.push_back(p); };
        rm->loadedFinish = [this] {
            ++finished;
            finishFrame = engine::Time::frameCount();
        };
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Get().Frame(dt); }
    // Stops at the first finish or after maxFrames, and returns the frame count in both cases, so
    // callers look at finished to tell the two apart.
    int RunUntilFinished(int maxFrames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames && !finished; ++i) Frame(dt);
        return engine::Time::frameCount();
    }

    FakeSource source;
    ResourceManager* rm = nullptr;
    Caller* caller = nullptr;
    std::vector<int> percents;
    int finished = 0, finishFrame = -1;
};

TEST_F(LoadingJobTest, OneAlreadyLoadedCollectionGivesThirdsAndFinishesOnce) {
    rm->gameCollections["UICollection"] = nullptr;  // already there (the value does not matter)
    std::vector<float> bar;
    caller->StartRoutine(rm->LoadingJob({"MainCollection", "UICollection", "FontCollection"}, 0));
    EXPECT_TRUE(ResourceManager::isShow());
    RunUntilFinished(100);
    // Two more frames give a job that reports its finish twice the chance to show it.
    Frame();
    Frame();
    EXPECT_EQ(finished, 1);
    // The existing one is not requested again; paths carry the prefix.
    EXPECT_EQ(source.requested,
              (std::vector<std::string>{"Collection/MainCollection", "Collection/FontCollection"}));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    // Truncated thirds appear in order, with intermediate values while the other two load.
    auto has = [&](int v) { return std::find(percents.begin(), percents.end(), v) != percents.end(); };
    // Each of the three collections is worth 33.33, so the sums 33.33 and 66.67 are cut to 33 and
    // 66.
    EXPECT_TRUE(has(33) && has(66));
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GT(percents.size(), 3u);  // intermediate values were reported
}

TEST_F(LoadingJobTest, InstantLoadsReportOnlyTheThirds) {
    rm->gameCollections["B"] = nullptr;
    // Zero polls needed makes isDone() true before progress() is ever read, so no value between
    // the thirds is expected.
    source.framesPerLoad = 0;
    caller->StartRoutine(rm->LoadingJob({"A", "B", "C"}, 0));
    RunUntilFinished(20);
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100}));
    EXPECT_EQ(finished, 1);
}

TEST_F(LoadingJobTest, DelayComesBeforeEveryCollection) {
    source.framesPerLoad = 0;
    caller->StartRoutine(rm->LoadingJob({"A", "B", "C"}, 1.0f));
    double start = engine::Time::time();
    // 400 frames are about 6.7 seconds, ample for three waits of one second each; the small
    // tolerance below absorbs rounding in the summed time.
    RunUntilFinished(400);
    EXPECT_EQ(finished, 1);
    EXPECT_GE(engine::Time::time() - start, 3.0 - 1e-6);
}

// With no collection to work through, the job reports neither a percentage nor a finish, so a
// caller must not wait for loadedFinish after passing an empty list.
TEST_F(LoadingJobTest, EmptyListNeverFinishes) {
    caller->StartRoutine(rm->LoadingJob({}, 0));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(percents.empty());
}

TEST_F(LoadingJobTest, ManyCollectionsStillEndOnExactlyHundred) {
    // Seven shares do not sum to 100 in floats; the job must still finish.
    source.framesPerLoad = 0;
    caller->StartRoutine(rm->LoadingJob({"1", "2", "3", "4", "5", "6", "7"}, 0));
    RunUntilFinished(50);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(percents.back(), 100);
}

// One ad scenario; the two bounds are engine time, measured from the start of the job to its
// finish.
struct AdCase {
    const char* name;
    int readyAfterFrames;  // -1: never
    int loadFrames;
    float minSeconds, maxSeconds;
};

class AdWaitTest : public LoadingJobTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdWaitTest, EndsOnReadinessOrTimeOutWhicheverFirstButNotBeforeTheLoads) {
    const AdCase c = GetParam();
    source.framesPerLoad = c.loadFrames;
    int checks = 0, adsActions = 0;
    rm->checkingAds = [&] {
        ++checks;
        // A value of 0 grants the ad on the first check, 3 would grant it on the fourth, and -1
        // leaves hasAds untouched.
        if (c.readyAfterFrames >= 0 && checks > c.readyAfterFrames) rm->hasAds = true;
    };
    engine::LogCapture log;
    double start = engine::Time::time();
    caller->StartRoutine(rm->LoadingJobWithAds(
        {"A", "B"}, 0, [&] { ++adsActions; }, 0.5f, 5.0f));
    // No frame has run yet, so the ads action must happen inside StartRoutine itself, before the
    // job first waits.
    EXPECT_EQ(adsActions, 1);
    RunUntilFinished(2000);
    const double took = engine::Time::time() - start;
    EXPECT_EQ(finished, 1);
    EXPECT_GE(took, c.minSeconds);
    EXPECT_LE(took, c.maxSeconds);
    EXPECT_EQ(log.Contains("Has Ads"), c.readyAfterFrames >= 0);
    EXPECT_EQ(log.Contains("TimeOut"), c.readyAfterFrames < 0);
    // Between jobs the ad wait is idle.
    int before = checks;
    Frame();
    Frame();
    EXPECT_EQ(checks, before);
}

// The third case has two loads of 200 polls; read once a frame at 60 frames a second they need
// about 400 / 60 = 6.7 seconds, longer than the 5 second time-out, so the loads decide the end.
INSTANTIATE_TEST_SUITE_P(Cases, AdWaitTest,
                         ::testing::Values(AdCase{"ReadyAtOnceEndsWithTheLoads", 0, 2, 0.5f, 0.75f},
                                           AdCase{"NeverReadyEndsAtTimeOut", -1, 2, 5.0f, 5.1f},
                                           AdCase{"NeverReadySlowLoadsEndWithTheLoads", -1, 200, 6.9f, 7.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingJobTest, RemovingUnknownCollectionDoesNothingAndUnloadSweeps) {
    engine::LogCapture log;
    rm->RemoveCollection("Nothing");
    rm->RemoveCollection(std::vector<std::string>{"A", "B"});
    EXPECT_FALSE(log.Contains("Remove Collection"));
    // A null entry still counts as present: it is removed and logged, but it has no textures to
    // queue.
    rm->gameCollections["A"] = nullptr;
    rm->RemoveCollection("A");
    EXPECT_TRUE(log.Contains("Remove Collection: A"));
    EXPECT_FALSE(log.Contains("DestroyImmediate"));  // an unset entry has no textures
    EXPECT_TRUE(rm->gameCollections.empty());
    // A null in the queue is logged and dropped with the rest, and the sweep still runs once.
    rm->needRemove.push_back(nullptr);
    rm->UnloadTextures();
    EXPECT_TRUE(log.Contains("item null"));
    EXPECT_TRUE(rm->needRemove.empty());
    EXPECT_EQ(source.sweeps, 1);
}

TEST_F(LoadingJobTest, SecondManagerDestroysItselfAndKeepsTheFirst) {
    rm->gameCollections["Keep"] = nullptr;
    // The Ref turns false once the duplicate is destroyed, which a raw pointer could not show.
    engine::Ref<ResourceManager> dup = engine::SceneObject::Create("Other")->AddComponent<ResourceManager>();
    Frame();
    EXPECT_EQ(ResourceManager::Instance(), rm);
    EXPECT_FALSE(dup);
    EXPECT_EQ(rm->gameCollections.count("Keep"), 1u);
}

TEST_F(LoadingJobTest, DeactiveHidesPanelAndClearAllEventDropsHandlers) {
    caller->StartRoutine(rm->LoadingJob({"A"}, 0));
    EXPECT_TRUE(ResourceManager::isShow());
    rm->Deactive();
    EXPECT_FALSE(ResourceManager::isShow());
    rm->ClearAllEvent();
    EXPECT_FALSE(rm->loadedFinish);
    EXPECT_FALSE(rm->loadedPercent);
    EXPECT_FALSE(rm->checkingAds);
}

}  // namespace
