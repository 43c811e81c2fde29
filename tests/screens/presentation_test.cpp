// How screens show things: the loading bar's eased value and the touch pad that steps aside for the
// keyboard and a controller.
#include <SDL.h>

#include "game/screens/loading_bar_view.h"
#include "game/screens/touch_controls.h"
#include "platform/input/input.h"
#include "platform/render/sdl/sdl_events.h"
#include "screens_fixture.h"

namespace {
constexpr float kShare = 0.35f, kTime = 0.9f, kRate = 6.0f;

// Runs the shown value for `seconds` at 60 frames per second with the manager reporting `reported`.
float RunBar(float shown, float reported, float seconds, float& waited) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        waited += 1.0f / 60;
        shown = LoadingBarView::Step(shown, reported, waited, 1.0f / 60, kShare, kTime, kRate);
    }
    return shown;
}
}  // namespace

TEST(LoadingBarView, MovesFromTheFirstFramesStaysBelowTheNextReportAndNeverGoesBack) {
    float waited = 0;
    const float early = RunBar(0, 0, 0.1f, waited);
    EXPECT_GT(early, 0.0f) << "the bar moves while the first collection still waits";
    const float settled = RunBar(early, 0, 5, waited);
    EXPECT_LE(settled, kShare + 1e-4f) << "it never claims more than a share of what is left";
    EXPECT_GT(settled, 0.3f);
    // A report below what is shown holds the bar; a higher one pulls it up; full is full at once.
    waited = 0;
    const float held = RunBar(settled, 0.2f, 0.5f, waited);
    EXPECT_GE(held, settled);
    waited = 0;
    const float pulled = RunBar(held, 0.66f, 1, waited);
    EXPECT_GT(pulled, 0.66f);
    EXPECT_LT(pulled, 1.0f);
    EXPECT_EQ(LoadingBarView::Step(pulled, 1, 0, 1.0f / 60, kShare, kTime, kRate), 1.0f);
}

namespace {
bool ControlsHidden() {
    nlohmann::ordered_json root;
    for (TouchControls* c : engine::World::Get().FindComponents<TouchControls>()) c->OnDumpState(root);
    return root["hud"]["controlsHidden"].get<bool>();
}
void Send(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN) e.key.keysym.sym = SDLK_RIGHT;
    engine::sdl::FeedControls(e);
}
}  // namespace

TEST_F(ScreensTest, TouchPadHidesForKeysAndControllersAndComesBackOnTouch) {
    engine::Input::Reset();
    ASSERT_TRUE(OpenScene("Level1"));
    Frames(3);
    EXPECT_FALSE(ControlsHidden()) << "shown until something else is used";
    const std::pair<Uint32, bool> steps[] = {{SDL_KEYDOWN, true},
                                             {SDL_FINGERDOWN, false},
                                             {SDL_CONTROLLERBUTTONDOWN, true},
                                             {SDL_MOUSEBUTTONDOWN, false}};
    for (auto [event, hidden] : steps) {
        Send(event);
        Frames(1);
        EXPECT_EQ(ControlsHidden(), hidden) << "after event " << event;
    }
    engine::Input::Reset();
}
