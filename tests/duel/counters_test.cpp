/*
 * Loads a small scene with a count-in and checks that the physics world stands still until the
 * clip's end event, and that a word then appears and fades. Frames are a fixed sixtieth of a
 * second, so waiting times are plain frame counts. The timer tests go through LoadTimer, which
 * must run before counter or animator is used; the last test builds the same scene around another
 * controller and looks it up itself.
 */
#include "duel_fixture.h"
#include "game/actors/fight_count_controller.h"
#include "game/actors/timer_count_controller.h"
#include "game/resources/observers.h"
#include "platform/toolkit/animator.h"
#include "platform/toolkit/text_mesh.h"

using Tovelk::Glomper::Game::Controller::FightCountController;
using Tovelk::Glomper::Game::Controller::TimerCountController;

namespace {
// Entries without an enclosing array, so they can be joined by commas into the list that Load
// builds. The floor's top lies at -0.25 + 0.5 / 2 = 0, and the crate hangs clear of it to show
// whether gravity acts.
constexpr const char* kFloor = R"({"name": "Floor", "position": [0, -0.25], "components": [
    {"type": "BoxShapeComponent", "size": [20, 0.5]}, {"type": "PhysicsBodyComponent", "Type": "static"}]},
  {"name": "Crate", "position": [3, 4], "components": [
    {"type": "BoxShapeComponent", "size": [0.5, 0.5]}, {"type": "PhysicsBodyComponent", "Type": "dynamic"}]})";

// A one-second count-in that calls `counter`'s end event, held by "stop" as the duel scenes do.
std::string CountIn(const std::string& counter, const std::string& word) {
    // `word` is a whole key and value, because the two controllers name that field differently. It
    // must not be empty, as a comma stands before it.
    return R"({"name": "Count", "components": [
      {"type": "Animator", "parameters": [{"name": "stop"}],
       "states": [{"name": "Count", "length": 1, "endEvent": "AnimationFinished"}, {"name": "Stopped"}],
       "transitions": [{"from": "Count", "to": "Stopped", "conditions": [{"parameter": "stop", "value": true}]},
                       {"from": "Stopped", "to": "Count", "conditions": [{"parameter": "stop", "value": false}]}]},
      {"type": ")" +
           counter + R"(", )" + word + R"(}]},
     {"name": "Go", "components": [{"type": "TextMesh"}, {"type": "TextMeshObserver", "text": "GO", "color": [1, 0, 0, 0]}]})";
}

class CountInTest : public DuelTest {
  protected:
    void LoadTimer() {
        Load(R"({"type": "LevelBase"})",
             std::string(kFloor) + ",\n" + CountIn("TimerCountController", R"("Go": "Go")"));
        counter = Get<TimerCountController>("Count");
        animator = Get<engine::Animator>("Count");
        ASSERT_TRUE(counter && animator);
    }
    float WordAlpha() const { return Get<TextMeshObserver>("Go")->color.a; }
    TimerCountController* counter = nullptr;
    engine::Animator* animator = nullptr;
};
}  // namespace

TEST_F(CountInTest, NothingMovesAndTheBallIsNotSteeredUntilTheEndEvent) {
    LoadTimer();
    const engine::Vec2 crate = PosOf("Crate"), at = PosOf("Ball");
    Hold(engine::kRight | engine::kButtonA);
    Frames(50);  // frames drawn, the count-in still running
    EXPECT_TRUE(WorldStopped());
    EXPECT_FALSE(ball->control);
    EXPECT_EQ(PosOf("Crate").y, crate.y) << "no body moves";
    EXPECT_EQ(PosOf("Ball").x, at.x);
    EXPECT_EQ(WordAlpha(), 0) << "the word waits for the end";

    // With the frame inside Load this makes 66, or 1.1 s; the wait before it ended at 51 frames,
    // 0.85 s, still inside the clip.
    Frames(15);  // past the one-second clip
    EXPECT_FALSE(WorldStopped());
    EXPECT_TRUE(ball->control);
    Frames(30);
    EXPECT_LT(PosOf("Crate").y, crate.y - 0.5f) << "gravity acts";
    EXPECT_GT(PosOf("Ball").x, at.x + 0.2f) << "the ball rolls under the held pad";
}

TEST_F(CountInTest, TheWordFadesRedOverOneAndAHalfSecondsThenTheAnimationHolds) {
    LoadTimer();
    counter->AnimationFinished();
    const engine::Color start = Get<TextMeshObserver>("Go")->color;
    EXPECT_EQ(start, (engine::Color{1, 0, 0, 1}));
    // Half of the fade, so alpha is about 0.5. One frame takes off 1/90, roughly 0.011, so the
    // tolerance leaves room for one frame either way.
    Frames(45);  // 0.75 s
    EXPECT_NEAR(WordAlpha(), 0.5f, 0.02f);
    EXPECT_EQ(Get<TextMeshObserver>("Go")->color.r, 1);
    EXPECT_FALSE(animator->GetBool("stop"));
    Frames(50);
    EXPECT_EQ(WordAlpha(), 0);
    EXPECT_TRUE(animator->GetBool("stop"));
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Stopped");
}

TEST_F(CountInTest, ResetFreezesAgainAndReplaysTheCountInAfterOrDuringTheFade) {
    // The fade takes 90 frames: 120 lets it finish and the animator stop, 30 cuts it while the
    // word is still visible.
    for (int fadeFrames : {120, 30}) {
        LoadTimer();
        Frames(65);
        ASSERT_FALSE(WorldStopped());
        Frames(fadeFrames);
        counter->Reset();
        EXPECT_TRUE(WorldStopped()) << fadeFrames;
        EXPECT_FALSE(ball->control);
        EXPECT_EQ(WordAlpha(), 0) << "a cut fade leaves no word behind";
        Frames(3);
        EXPECT_EQ(animator->currentState(), "Count") << fadeFrames;
        // 43 frames since the reset, 0.72 s; a clip resumed near its end would be over by now.
        Frames(40);
        EXPECT_TRUE(WorldStopped()) << "the count-in runs again from its start";
        Frames(25);
        EXPECT_FALSE(WorldStopped()) << fadeFrames;
        EXPECT_TRUE(ball->control);
        engine::Engine::Get().Reset();
    }
}

TEST_F(CountInTest, FightCounterStopsTheWorldButLeavesTheBallsControl) {
    Load(R"({"type": "LevelBase"})",
         std::string(kFloor) + ",\n" + CountIn("FightCountController", R"("Fight": "Go")"));
    auto* fight = Get<FightCountController>("Count");
    ASSERT_TRUE(fight);
    Frames(10);
    EXPECT_TRUE(WorldStopped());
    EXPECT_TRUE(ball->control);
    int frames = 10;
    // The limit ends the loop if the world never starts, and the check below then fails with 80.
    while (WorldStopped() && frames < 80) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 2) << "the one-second count-in";
    Frames(45);  // 0.75 s into the fade
    EXPECT_NEAR(Get<engine::TextMesh>("Go")->color.a, 0.5f, 0.02f);
}
