/*
 * Glides a camera along a level's view points as the ball moves right or left, with a fading shake
 * laid on top. Start copies the view points and derives the view size and the range for the
 * centre. Each LateUpdate first takes off the last shake, then looks up focus and height for the
 * ball's x, turns them into a goal inside the bounds, and glides there. The backgrounds are slid
 * next and the new shake comes last; this order keeps the shake out of both the glide and the
 * backgrounds' offsets.
 */
#include "game/camera/camera_scrolling.h"

#include <algorithm>

#include "game/actors/player.h"
#include "game/camera/smooth_damp.h"
#include "game/core/level_manager.h"
#include "game/levels/level_bounds.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/time/time.h"
#include "platform/toolkit/sprite.h"

namespace Tovelk::Game::Camera {

using engine::Vec2;
using engine::Vec3;

// The height does not depend on the screen, only the width does: 640 at 64 pixels per unit is 10
// units high, and 1920 x 1080 makes it about 17.8 wide.
Vec2 CameraScrolling::VisibleSize(int nativeHeight, float pixelsPerUnit, int screenW, int screenH) {
    float h = static_cast<float>(nativeHeight) / pixelsPerUnit;
    float w = static_cast<float>(nativeHeight) / static_cast<float>(screenH) * static_cast<float>(screenW) /
              pixelsPerUnit;
    return {w, h};
}

std::size_t CameraScrolling::SearchViewPoints(const std::vector<Vec3>& points, float x, float& focusX,
                                              float& levelY) {
    std::size_t i = 0;
    while (i < points.size() && !(points[i].x > x)) ++i;
    if (i < points.size() && i > 0) {
        const Vec3& a = points[i - 1];
        const Vec3& b = points[i];
        float t = (x - a.x) / (b.x - a.x);
        focusX = a.z + t * (b.z - a.z);
        levelY = a.y + t * (b.y - a.y);
    }
    return i;
}

// fx is the ball's place across the view, from 0 at the left, and levelY is the view's bottom
// edge. With width 20 and fx 0.25, a ball at 30 puts the centre at 35: the left edge is at 25 and
// the ball a quarter of the way in.
Vec2 CameraScrolling::Centre(const Frame& f, float x, float fx, float levelY) {
    float xMin = f.boundsXMin + f.width / 2, xMax = f.boundsXMax - f.width / 2;
    float yMin = f.boundsYMin + f.height / 2, yMax = f.boundsYMax - f.height / 2;
    float xp = std::min(std::max(x, f.boundsXMin + f.width * fx), f.boundsXMax - f.width * (1 - fx));
    float yp = std::min(std::max(levelY, f.boundsYMin), f.boundsYMax);
    // A level narrower than the view keeps the view centred on it instead of flipping between the edges.
    auto clamp = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2; };
    return {clamp(xp + (0.5f - fx) * f.width, xMin, xMax), clamp(yp + f.height / 2, yMin, yMax)};
}

// Spreads the sprite's spare width over the camera's travel. A sprite 30 wide in a view 20 wide
// has 10 to spare: the offset is 5 at xMin, 0 halfway and -5 at xMax. The limit takes the absolute
// value because a sprite narrower than the view makes the spare width negative.
float CameraScrolling::BackgroundOffset(float spriteWidth, float cameraWidth, float cameraX, float xMin,
                                        float xMax) {
    float extra = spriteWidth - cameraWidth;
    if (xMax - xMin <= 0) return 0;  // a level as wide as the view: the background stays centred
    float offset = extra / 2 - (cameraX - xMin) / (xMax - xMin) * extra;
    float lim = std::abs(extra / 2);
    return std::clamp(offset, -lim, lim);
}

void CameraScrolling::Start() {
    engine::SceneObject* player = engine::SceneObject::FindWithTag("Player");
    engine::SceneObject* bounds = engine::SceneObject::FindWithTag("LevelBounds");
    target_ = player;
    levelBounds_ = bounds ? bounds->GetComponent<Glomper::Game::Level::LevelBounds>() : nullptr;
    if (levelBounds_) viewPoints_ = levelBounds_->viewPoints;
    // A view point's z is the focus there, not a depth: it is read from the local z the designer wrote.
    points_.clear();
    for (auto* t : viewPoints_) points_.push_back({t->position().x, t->position().y, t->localPosition().z});

    int nativeHeight = 640;
    float ppu = 64;
    if (auto* sc = GetComponent<engine::SpriteCamera>())
        nativeHeight = sc->nativeHeight, ppu = sc->pixelsPerUnit;
    Vec2 size = VisibleSize(nativeHeight, ppu, engine::Screen::width(), engine::Screen::height());
    cameraWidth_ = size.x;
    cameraHeight_ = size.y;
    if (levelBounds_) {
        xMin_ = levelBounds_->boundsXMin + cameraWidth_ / 2;
        xMax_ = levelBounds_->boundsXMax - cameraWidth_ / 2;
        yMin_ = levelBounds_->boundsYMin + cameraHeight_ / 2;
        yMax_ = levelBounds_->boundsYMax - cameraHeight_ / 2;
    }
    if (auto* lm = Glomper::Game::Manager::LevelManager::Instance(); lm && player)
        lm->player = player->GetComponent<Model::Player>();
    if (back1 && engine::Screen::width() / engine::Screen::height() >= 2)
        back1->transform().SetLocalScale({1.2f, 1, 0});
}

void CameraScrolling::LateUpdate() {
    engine::SceneObject* target = target_.get();
    // Leaving here also skips ApplyShake, so a running shake's time stands still.
    if (viewPoints_.empty() || !target || !levelBounds_) return;
    // Undo last frame's shake exactly, so the follow below sees the position it set.
    if (shaken_ && transform().position() == shown_) transform().SetPosition(rest_);
    shaken_ = false;
    Vec3 p = transform().position();
    float x = target->transform().position().x;
    std::size_t i = SearchViewPoints(points_, x, focusX, levelY_);
    count_ = static_cast<int>(i);
    if (i == 0) {  // left of the first view point: nothing to interpolate from
        ApplyShake();
        return;
    }
    Frame f{levelBounds_->boundsXMin,
            levelBounds_->boundsXMax,
            levelBounds_->boundsYMin,
            levelBounds_->boundsYMax,
            cameraWidth_,
            cameraHeight_};
    Vec2 c = Centre(f, x, focusX, levelY_);
    if (keepHudClear) {
        const Vec3 b = target->transform().position();
        const Vec2 s =
            clearance_.Shift(c, {cameraWidth_, cameraHeight_}, {b.x, b.y}, {xMin_, xMax_, yMin_, yMax_});
        c = {c.x + s.x, c.y + s.y};
    }
    // The camera keeps its own depth; a view point's z never reaches it.
    Vec3 goal{c.x, c.y, p.z};
    if (!framed_) {
        // The first framing is exact, so the opening picture is already inside the bounds.
        transform().SetPosition(goal);
        framed_ = true;
    } else {
        transform().SetPosition(SmoothDamp(p, goal, velocity_, 0.1f, engine::Time::deltaTime()));
    }
    if (back1) Slide(back1Sprite_, back1);
    if (back2) Slide(back2Sprite_, back2);
    ApplyShake();
}

void CameraScrolling::Shake(float amount, float seconds) {
    if (amount <= 0 || seconds <= 0) return;
    // A weaker shake does not cut a stronger one short in reach: 0.4 with half its time left still
    // reaches 0.2, so a new 0.1 starts at 0.2. The duration is always the new one. Asking
    // shaking() first avoids dividing by a zero shakeTotal_.
    shakeAmount_ = std::max(amount, shaking() ? shakeAmount_ * shakeLeft_ / shakeTotal_ : 0.0f);
    shakeLeft_ = shakeTotal_ = seconds;
}

void CameraScrolling::ApplyShake() {
    if (shakeLeft_ <= 0) return;
    // Unscaled time lets the shake run out even while game time is slowed or stopped.
    shakeLeft_ -= engine::Time::unscaledDeltaTime();
    // On the last frame nothing is written, which leaves the camera on the follow's own position.
    if (shakeLeft_ <= 0) return;
    const float reach = shakeAmount_ * shakeLeft_ / shakeTotal_;
    std::uniform_real_distribution<float> d(-1, 1);
    rest_ = transform().position();
    Vec3 q{rest_.x + d(shakeRng_) * reach, rest_.y + d(shakeRng_) * reach, rest_.z};
    // Keep the shaken view inside the bounds on each axis that has room.
    if (xMax_ >= xMin_) q.x = std::clamp(q.x, std::min(rest_.x, xMin_), std::max(rest_.x, xMax_));
    // The limits are stretched to take in rest_, so a camera already outside the range is not
    // pulled in by the shake.
    if (yMax_ >= yMin_) q.y = std::clamp(q.y, std::min(rest_.y, yMin_), std::max(rest_.y, yMax_));
    transform().SetPosition(q);
    // Read back instead of copied from q: LateUpdate compares with ==, and a transform may return
    // a slightly rounded position.
    shown_ = transform().position();
    shaken_ = true;
}

void CameraScrolling::Slide(engine::BaseSprite*& sprite, engine::SceneObject* back) {
    if (!back) return;
    if (!sprite) sprite = back->GetComponent<engine::BaseSprite>();
    if (!sprite) return;
    // The sprite's bounds are taken before scaling, so a widened background counts its extra
    // width: 20 units at scale 1.2 are 24.
    float width = sprite->LocalBounds().width * back->transform().localScale().x;
    Vec3 lp = back->transform().localPosition();
    lp.x = BackgroundOffset(width, cameraWidth_, transform().position().x, xMin_, xMax_);
    back->transform().SetLocalPosition(lp);
}

void CameraScrolling::OnDumpState(nlohmann::ordered_json& root) const {
    Vec3 p = transform().position();
    root["camera"] = {
        {"x", p.x},         {"y", p.y},       {"width", cameraWidth_}, {"height", cameraHeight_},
        {"focusX", focusX}, {"count", count_}};
}

GLOMPER_REGISTER_COMPONENT(CameraScrolling, [](auto& t) {
    // focusX is only a starting value: the view-point search overwrites it once the ball is
    // between two points.
    t.Field("focusX", &CameraScrolling::focusX)
        .Field("back1", &CameraScrolling::back1)
        .Field("back2", &CameraScrolling::back2)
        .Field("keepHudClear", &CameraScrolling::keepHudClear);
});

}  // namespace Tovelk::Game::Camera
