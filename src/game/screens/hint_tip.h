#pragma once
// A level's hints as HUD tips. A `LevelHint` marks a place in the level with its text; while that place is
// in view, the HUD's `HintTip` shows the text on a plate in the top row, between the star pill and the
// pause button, fitted to the room there at every screen shape (shrunk, then split in two lines, never
// clipped), and fades it in and out. When the plate would hide the ball, a star, the goal, a hazard or a
// working piece (a lever, a lift, a pulley's wheel), it takes the row under the pill instead, if that one
// is clear. Hints never sit in the world, so they never hide behind a piece, print over a hazard or run off
// the edge of the view.
#include <string>

#include "game/screens/hud_layout.h"
#include "platform/scene/registry.h"

namespace engine {
class Camera;
class SlicedSprite;
class TextMesh;
}  // namespace engine

class LevelHint : public engine::Component {
    GLOMPER_COMPONENT(LevelHint)
  public:
    std::string text;
};

class HintTip : public engine::Component {
    GLOMPER_COMPONENT(HintTip)
  public:
    engine::Camera* hudCamera = nullptr;
    engine::SlicedSprite* plate = nullptr;
    engine::TextMesh* label = nullptr;
    // The room is right of `after` (the star pill) and left of `before` (the pause button).
    engine::SceneObject* after = nullptr;
    engine::SceneObject* before = nullptr;
    float textScale = 0.75f;  // the text's size when it fits
    float fadeSpeed = 5;      // alpha per second

    void Start() override;
    void LateUpdate() override;

    // The hint the view shows now: of those whose place is in the main camera's view, the nearest the ball;
    // null when none is, or when the game is not being played.
    const LevelHint* Pick() const;
    // Puts `text` on the plate at once, fitted to the room of the current screen (tests, the fade's swap).
    void Lay(const std::string& text);
    const LevelHint* showing() const { return showing_; }
    // Where the plate is on the screen (fractions, 0,0 bottom-left), while it shows at all.
    bool ShownRect(engine::Rect& screen) const;
    float alpha() const { return alpha_; }

  private:
    // Sets the plate's and the label's alpha when it changed since last set.
    void ApplyAlpha();
    void MeasureShown();
    // Where the plate's centre goes in a row: 0 the top row, 1 the row under it.
    engine::Vec2 SlotCentre(int slot) const;
    void Place(int slot);
    // What the plate would hide in a row: the ball, the stars, the goal, the hazards and the working pieces
    // under it, weighed.
    int Cover(int slot) const;
    std::vector<WatchedPiece> watched_;
    engine::Rect safe_{}, pill_{}, pause_{};
    engine::Vec2 size_{}, textCentre_{};
    int slot_ = 0;
    bool moving_ = false;
    std::vector<LevelHint*> hints_;
    engine::Ref<engine::SceneObject> ball_;
    const LevelHint* showing_ = nullptr;
    std::string laid_;
    float alpha_ = 0, appliedAlpha_ = -1;
    engine::Rect shown_{};  // the placed plate, as a share of the screen
    bool shownValid_ = false;
    int screenW_ = 0, screenH_ = 0;
    float plateAlpha_ = 1, labelAlpha_ = 1;
};
