// The transition driver's state machine and the effects' order of steps, with a surface that records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/resource_manager.h"
#include "game/transitions/transitions.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

using namespace Tovelk::Game::Transition;

namespace {

// Owned by the fixture rather than the surface, so tests can still read it once the driver and its
// surface are gone. The maps keep the last value set under a name, while progress and steps keep
// their full order.
struct Record {
    std::string shader;
    std::vector<float> progress;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, engine::Vec4> vectors;
    engine::Color color;
    std::vector<std::string> steps;
};

// Draws nothing and needs no GL context: the calls that matter to the tests are written down, the
// others are empty.
class RecordingSurface : public TransitionSurface {
  public:
    explicit RecordingSurface(Record& r) : r_(r) {}
    void Prepare(const std::string& s) override {
        r_.shader = s;
        r_.steps.push_back("prepare");
    }
    // The active scene's name is read at the moment of the call, so the entry shows whether the
    // capture came before or after the scene switch: "old:TestA" is only possible while TestA is
    // still active.
    void CaptureOldScreen() override { r_.steps.push_back("old:" + engine::SceneManager::ActiveSceneName()); }
    void SetUpCamera() override { r_.steps.push_back("camera"); }
    void SetCameraClearNothing() override {}
    void CaptureNextScreen() override {
        r_.steps.push_back("next:" + engine::SceneManager::ActiveSceneName());
    }
    void SetFloat(const std::string& n, float v) override {
        // Progress goes into the list as well as the map, because tests check the whole curve and
        // not just where it ended.
        if (n == "_Progress") r_.progress.push_back(v);
        r_.floats[n] = v;
    }
    void SetInt(const std::string& n, int v) override { r_.ints[n] = v; }
    void SetVector(const std::string& n, engine::Vec4 v) override { r_.vectors[n] = v; }
    void SetColor(engine::Color c) override { r_.color = c; }
    void MakeMainTextureTransparent() override { r_.steps.push_back("transparent"); }
    void Release() override {}
    void UnloadUnused() override { r_.steps.push_back("cleanup"); }
    int screenWidth() const override { return 1136; }
    int screenHeight() const override { return 640; }

  private:
    Record& r_;
};

// Starts each test in TestA with a recording surface behind the driver. All surfaces in one test
// write to the same rec, so entries from an earlier driver stay until a test clears them.
class TransitionKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        // Installed before a test first calls instance(), so that the driver it creates records
        // instead of drawing.
        TransitionKit::SetSurfaceFactory(
            [this](TransitionKit&) { return std::make_unique<RecordingSurface>(rec); });
        engine::SceneManager::RegisterBuilder("TestA", [] { engine::SceneObject::Create("InA"); });
        engine::SceneManager::RegisterBuilder("TestB", [] { engine::SceneObject::Create("InB"); });
        engine::SceneManager::LoadSceneNow("TestA");
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        // The factory captured this fixture, so it must not stay installed after the fixture is
        // destroyed.
        TransitionKit::SetSurfaceFactory(nullptr);
    }
    void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Get().Frame(dt); }
    // Frames until the driver is gone; returns how many ran.
    int RunToEnd(int maxFrames, const std::function<void(int)>& each = nullptr) {
        // The driver is checked after each frame, so one that vanishes in the first frame gives 1.
        // A driver still alive at the limit gives -1, which fails the callers' lower bounds.
        for (int i = 0; i < maxFrames; ++i) {
            if (each) each(i);
            Frame();
            if (!TransitionKit::Current()) return i + 1;
        }
        return -1;
    }
    Record rec;
};

// The view is 10 units high, so y runs from -5 to 5. The aspect 2160 / 1080 is 2, which widens x
// to -10 to 10.
TEST(FullScreenQuad, SpansTheOrthographicViewOfAWideScreen) {
    FullScreenQuad q = BuildFullScreenQuad(2160, 1080);
    EXPECT_FLOAT_EQ(q.vertices[0].position.x, -10);
    EXPECT_FLOAT_EQ(q.vertices[0].position.y, -5);
    EXPECT_FLOAT_EQ(q.vertices[3].position.x, 10);
    EXPECT_FLOAT_EQ(q.vertices[3].position.y, 5);
    EXPECT_EQ(q.vertices[1].uv, (engine::Vec2{0, 1}));
    EXPECT_EQ(q.vertices[2].uv, (engine::Vec2{1, 0}));
    // Vertices 0 to 3 are bottom left, top left, bottom right and top right. The two triangles
    // share the diagonal 1-2 and are wound the same way, so both face the same side.
    EXPECT_EQ(q.triangles, (std::array<int, 6>{0, 1, 2, 3, 2, 1}));
}

// The expected values are the complete sequence that a one-second tick must set with frames of
// length dt.
struct TickCase {
    const char* name;
    bool reverse;
    float dt;
    std::vector<float> expected;
};
class TickTest : public TransitionKitTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickTest, ProgressFollowsTheSquareAndEndsExactly) {
    const TickCase c = GetParam();
    TransitionKit& kit = TransitionKit::instance();
    Frame(c.dt);  // the first step reads the frame time of the frame it starts in
    kit.StartRoutine(kit.tickProgressPropertyInMaterial(1.0f, c.reverse));
    // Eight frames are more than any case needs, so a tick that went on setting values after its
    // end would fail the size check.
    for (int i = 0; i < 8; ++i) Frame(c.dt);
    ASSERT_EQ(rec.progress.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(rec.progress[i], c.expected[i], 1e-6f) << i;
    // Compared without tolerance: the last value has to be exactly the end value, since other
    // tests search for 1.0f by equality.
    EXPECT_EQ(rec.progress.back(), c.reverse ? 0.0f : 1.0f);
}

// Forward values are elapsed time squared, such as 0.25 * 0.25 = 1/16, and reverse ones are 1
// minus that, so 15/16. With steps of 0.3 the fourth would reach 1.2 and is held at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickTest,
    ::testing::Values(TickCase{"Forward", false, 0.25f, {1.f / 16, 1.f / 4, 9.f / 16, 1}},
                      TickCase{"Reverse", true, 0.25f, {15.f / 16, 3.f / 4, 7.f / 16, 0}},
                      TickCase{"OvershootCapsAtEnd", false, 0.3f, {0.09f, 0.36f, 0.81f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Not even the end value is set, so an effect with no duration cannot count on progress having
// reached 1.
TEST_F(TransitionKitTest, ZeroDurationSetsNothing) {
    TransitionKit& kit = TransitionKit::instance();
    kit.StartRoutine(kit.tickProgressPropertyInMaterial(0, false));
    Frame();
    EXPECT_TRUE(rec.progress.empty());
}

TEST_F(TransitionKitTest, InstanceIsCreatedOnTheTransitionLayerAndSurvivesSceneLoads) {
    TransitionKit& kit = TransitionKit::instance();
    EXPECT_EQ(kit.gameObject().name(), "TransitionKit");
    EXPECT_EQ(kit.gameObject().layer(), 31);
    EXPECT_FLOAT_EQ(kit.transform().position().y, 99999);
    EXPECT_EQ(&TransitionKit::instance(), &kit);
    // Loading TestB replaces the scene the driver was created in, yet the same object must still
    // be current, or no transition could span a scene change.
    engine::SceneManager::LoadSceneNow("TestB");
    EXPECT_EQ(TransitionKit::Current(), &kit);
}

// A named wait needs two things at once, the scene being active and the ready flag being set. The
// steps below supply them one at a time.
TEST_F(TransitionKitTest, ReadinessBeforeTheSceneIsActiveDoesNotEndANamedWait) {
    TransitionKit& kit = TransitionKit::instance();
    kit.readyToNextScene = true;
    auto h = kit.StartRoutine(kit.waitForLevelToLoad("TestB"));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(h.IsRunning());
    engine::SceneManager::LoadSceneNow("TestB");
    // Cleared by hand so that the next frame sees TestB active without readiness, the other half
    // of the condition.
    kit.readyToNextScene = false;
    Frame();
    EXPECT_TRUE(h.IsRunning());
    kit.readyToNextScene = true;
    Frame();
    EXPECT_FALSE(h.IsRunning());
    // An empty name is an in-place restart: readiness alone ends it.
    kit.readyToNextScene = true;
    // No frame runs between the start and the check, so the routine must finish within its first
    // step.
    EXPECT_FALSE(kit.StartRoutine(kit.waitForLevelToLoad("")).IsRunning());
}

TEST_F(TransitionKitTest, RevealFreezesOldScreenLoadsWaitsForReadinessThenAnimates) {
    auto wind = std::make_shared<WindTransition>();
    wind->duration = 1;
    wind->size = 0.2f;
    wind->nextScene = "TestB";
    TransitionKit& kit = TransitionKit::instance();
    int completed = 0;
    kit.onTransitionComplete = [&] { ++completed; };
    // The surface is prepared inside this call: the shader name is checked before any frame has
    // run.
    kit.transitionWithDelegate(wind);
    EXPECT_EQ(rec.shader, "Tovelk/Transitions/Wind");
    for (int i = 0; i < 10; ++i) Frame();
    // Covered, scene B active, waiting: nothing animated yet.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TestB");
    EXPECT_TRUE(rec.progress.empty());
    EXPECT_FLOAT_EQ(rec.floats["_Size"], 0.2f);
    TransitionKit::Current()->readyToNextScene = true;  // the new scene's rendering checker
    // When this returns the driver is gone and kit no longer refers to a live object, so the
    // checks after it use rec and a new instance.
    int frames = RunToEnd(200);
    EXPECT_GE(frames, 59);  // one second at 60 frames per second
    EXPECT_LE(frames, 66);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rec.steps,
              (std::vector<std::string>{"prepare", "old:TestA", "camera", "next:TestB", "cleanup"}));
    EXPECT_EQ(rec.progress.back(), 1.0f);
    // A new driver starts with no callbacks.
    EXPECT_FALSE(TransitionKit::instance().onTransitionComplete);
}

TEST_F(TransitionKitTest, EffectsSetTheirOwnInputs) {
    auto circle = std::make_shared<CircleOpeningTransition>();
    circle->smoothstep = 0.5f;
    circle->opening = true;
    TransitionKit::instance().transitionWithDelegate(circle);
    // No next scene is named, so the effect reaches its end without the ready flag and leaves room
    // for a new driver.
    RunToEnd(100);
    EXPECT_FLOAT_EQ(rec.floats["_Smoothstep"], 0.5f);
    EXPECT_EQ(rec.ints["_Opening"], 1);
    EXPECT_EQ(rec.shader, "Tovelk/Transitions/CircleOpening");

    // Both passes write to the same rec, whose maps hold the latest value, so each pass reads back
    // its own direction.
    for (float dx : {1.0f, -1.0f}) {
        auto wipe = std::make_shared<DirectionalWipeTransition>();
        wipe->direction = {dx, 0, 0, 0};
        wipe->smoothness = 0.4f;
        TransitionKit::instance().transitionWithDelegate(wipe);
        RunToEnd(100);
        EXPECT_EQ(rec.vectors["_Direction"], (engine::Vec4{dx, 0, 0, 0}));
        EXPECT_FLOAT_EQ(rec.floats["_Smoothness"], 0.4f);
    }
}

TEST_F(TransitionKitTest, RestartFadeWaitsBlackUntilReadyThenClears) {
    auto fade = std::make_shared<FadeColorTransition>();  // black, 0.5 s, no next scene
    TransitionKit::instance().transitionWithDelegate(fade);
    // The restart finishes long before the first half ends.
    TransitionKit::Current()->readyToNextScene = true;
    std::vector<int> transparentAt;
    int frames = RunToEnd(200);
    // Fade in, one frame for the wait, fade out: about a second in all, no pause at black.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 66);
    EXPECT_EQ(rec.color, engine::Color::Black());
    ASSERT_GE(rec.progress.size(), 40u);
    // The first full value splits the run into its rise and fall. It belongs to both ranges below,
    // and repeated values at the top still count as sorted.
    auto top = std::find(rec.progress.begin(), rec.progress.end(), 1.0f);
    ASSERT_NE(top, rec.progress.end());
    EXPECT_TRUE(std::is_sorted(rec.progress.begin(), top + 1));
    EXPECT_TRUE(std::is_sorted(top, rec.progress.end(), std::greater<float>()));
    EXPECT_EQ(rec.progress.back(), 0.0f);
    EXPECT_NE(std::find(rec.steps.begin(), rec.steps.end(), "transparent"), rec.steps.end());
}

TEST_F(TransitionKitTest, FadeStaysCoveredWhileTheRestartRuns) {
    auto fade = std::make_shared<FadeColorTransition>();
    fade->fadedDelay = 0.1f;
    TransitionKit::instance().transitionWithDelegate(fade);
    // Two seconds are well past the 0.5 s fade and the 0.1 s hold, about 36 frames, so only the
    // missing ready flag can still keep the screen black.
    for (int i = 0; i < 120; ++i) Frame();
    ASSERT_TRUE(TransitionKit::Current());
    EXPECT_EQ(rec.progress.back(), 1.0f);  // black, holding
    TransitionKit::Current()->readyToNextScene = true;
    // Clearing takes 0.5 s, or about 30 frames, so a count above 25 shows that the second half ran
    // in full after the flag was set.
    EXPECT_GT(RunToEnd(100), 25);
    EXPECT_EQ(rec.progress.back(), 0.0f);
}

TEST_F(TransitionKitTest, TransitionHidesTheLoadingPanel) {
    auto* rm = engine::SceneObject::Create("LoadingPanel")->AddComponent<ResourceManager>();
    rm->Active();
    TransitionKit::instance().transitionWithDelegate(std::make_shared<FadeColorTransition>());
    EXPECT_TRUE(ResourceManager::isShow());  // still showing until the old screen is frozen
    Frame();
    // The manager must survive being hidden, because the panel is only switched off and not
    // destroyed.
    EXPECT_EQ(ResourceManager::Instance(), rm);
    EXPECT_FALSE(ResourceManager::isShow());
}

TEST_F(TransitionKitTest, UnscaledDriverStopsGameTimeAndRestoresIt) {
    TransitionKit& kit = TransitionKit::instance();
    kit.useUnscaledDeltaTime = true;
    auto circle = std::make_shared<CircleOpeningTransition>();
    kit.transitionWithDelegate(circle);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A tick that used scaled time would never advance at scale 0, and the result would be -1.
    EXPECT_GT(RunToEnd(100), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A fade with a hold still ends although game time stands still.
    TransitionKit& next = TransitionKit::instance();
    // The setting belongs to one driver, and the previous one is gone, so it has to be made again.
    next.useUnscaledDeltaTime = true;
    next.readyToNextScene = true;
    auto fade = std::make_shared<FadeColorTransition>();
    fade->fadedDelay = 0.1f;
    next.transitionWithDelegate(fade);
    TransitionKit::Current()->readyToNextScene = true;
    EXPECT_GT(RunToEnd(200), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace

namespace {

TEST_F(TransitionKitTest, KeptDriverIsOnlyHiddenAndServesTheNextTransition) {
    TransitionKit::keepTransitionKitInstance = true;
    TransitionKit& kit = TransitionKit::instance();
    kit.onTransitionComplete = [] {};
    kit.transitionWithDelegate(std::make_shared<WindTransition>());
    // Watches running() instead of using RunToEnd, because a kept driver is hidden at its end and
    // not destroyed.
    for (int i = 0; i < 60 && kit.running(); ++i) Frame();
    EXPECT_FALSE(kit.running());
    EXPECT_FALSE(kit.gameObject().activeSelf());
    EXPECT_EQ(&TransitionKit::instance(), &kit);
    // Emptied so that the last progress value checked below can only come from the second
    // transition.
    rec.progress.clear();
    kit.transitionWithDelegate(std::make_shared<WindTransition>());
    EXPECT_TRUE(kit.gameObject().activeSelf());
    for (int i = 0; i < 60 && kit.running(); ++i) Frame();
    EXPECT_EQ(rec.progress.back(), 1.0f);
    // The flag is static and would carry over into later tests. The checks above are EXPECTs,
    // which go on after a failure, so this line is still reached.
    TransitionKit::keepTransitionKitInstance = false;
}

}  // namespace
