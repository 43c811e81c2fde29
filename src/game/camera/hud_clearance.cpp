#include "game/camera/hud_clearance.h"

#include <algorithm>
#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/world.h"

namespace Tovelk::Glomper::Game::Camera {

using engine::Rect;
using engine::Vec2;

namespace {
// The HUD is found again this often (in frames), and whenever the screen changes: panels come and go,
// and a restart brings the stars back.
constexpr int kRefreshFrames = 30;
// How much of the view's width and height around the ball it must stay in.
constexpr float kBallInset = 0.12f;
constexpr float kBallRadius = 0.5f;
// A star or the goal counts for more than a lever or a lift when not everything can be cleared.
constexpr int kGoalWeight = 3;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const Rect& a, const Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}
float Clamp(float v, float lo, float hi) {
    return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2;
}
Vec2 Clamp(Vec2 c, const HudClearance::Range& r) {
    return {Clamp(c.x, r.xMin, r.xMax), Clamp(c.y, r.yMin, r.yMax)};
}
Rect View(Vec2 c, Vec2 size) {
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}
float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

void HudClearance::Use(std::vector<HudPiece> hud, std::vector<Rect> pieces) {
    hud_ = std::move(hud);
    targets_.clear();
    fixed_ = std::move(pieces);
    given_ = true;
}

void HudClearance::Refresh() {
    sinceRefresh_ = 0;
    screenW_ = engine::Screen::width();
    screenH_ = engine::Screen::height();
    hud_ = HudLayout::Pieces();
    if (hud_.empty()) return;  // nothing to frame around (yet): the pieces wait until there is
    // The tip and the level's pieces are there from the scene's load: the world is scanned for them once,
    // and after that only their pictures are measured again.
    // A piece destroyed since (a level that rebuilds its objects) sends the scan round again.
    const bool lost =
        std::any_of(targets_.begin(), targets_.end(), [](const WatchedPiece& t) { return !t.object.get(); });
    if (!found_ || lost) {
        auto tips = engine::World::Get().FindComponents<HintTip>();
        tip_ = tips.empty() ? nullptr : tips.front();
        targets_ = HudLayout::Watched(HudLayout::kGoals | HudLayout::kTools);
        found_ = true;
    } else {
        HudLayout::Remeasure(targets_);
    }
}

int HudClearance::Covered(Vec2 centre, Vec2 size) const {
    const Rect view = View(centre, size);
    int n = 0;
    for (std::size_t i = 0; i < world_.size(); ++i) {
        const Rect& r = world_[i].rect;
        // Pushing a piece the player sees whole out of the picture hides it as much as the HUD would (one
        // peeking in at an edge may go: the ball's way brings it back).
        if (!Overlaps(r, view)) {
            if (seen_.size() > i && seen_[i]) n += world_[i].weight;
            continue;
        }
        const Rect on = HudLayout::OnScreen(r, view);
        for (const Rect& h : near_)
            if (Overlaps(on, h)) {
                n += world_[i].weight;
                break;
            }
    }
    return n;
}

Vec2 HudClearance::Shift(Vec2 centre, Vec2 size, Vec2 ball, const Range& range) {
    if (!given_ && (++sinceRefresh_ >= kRefreshFrames || hud_.empty() ||
                    screenW_ != engine::Screen::width() || screenH_ != engine::Screen::height()))
        Refresh();
    if (hud_.empty() || size.x <= 0 || size.y <= 0) return last_ = {};
    const Vec2 base = Clamp(centre, range);
    // Only what some shift could bring into the picture counts; most frames that is nothing or little.
    const float gx = kMaxShareX * size.x + kMargin, gy = kMaxShareY * size.y + kMargin;
    const Rect baseView = View(base, size);
    const Rect reach{baseView.x - gx, baseView.y - gy, baseView.width + 2 * gx, baseView.height + 2 * gy};
    world_.clear();
    for (const Rect& r : fixed_) world_.push_back({r, kGoalWeight});
    for (const WatchedPiece& t : targets_)
        if (Rect r; t.Now(r) && Overlaps(r, reach)) world_.push_back({r, t.weight});
    if (world_.empty()) return last_ = {};

    // Kept a margin away from the HUD, not just from under it: the camera glides behind where it aims.
    near_.clear();
    const float mx = kMargin / size.x, my = kMargin / size.y;
    auto grow = [&](const Rect& r) {
        near_.push_back({r.x - mx, r.y - my, r.width + 2 * mx, r.height + 2 * my});
    };
    for (const HudPiece& p : hud_) grow(p.rect);
    if (Rect t; tip_ && tip_->ShownRect(t)) grow(t);
    seen_.clear();
    // Nothing under the HUD without a shift: none is best (any other costs its length and the pull from
    // last frame's shift more than none does), so the search below would only find zero.
    if (Covered(base, size) == 0) return last_ = {};
    for (const Live& l : world_) seen_.push_back(Inside(l.rect, baseView));

    // Escapes: for each piece under the HUD at the unshifted view, the shifts that put it just clear of
    // the piece on each side (a shift moves the HUD's place in the world with the view).
    std::vector<float> xs{0, last_.x}, ys{0, last_.y};
    const Rect view = View(base, size);
    for (const Live& l : world_) {
        const Rect& r = l.rect;
        if (!Overlaps(r, view)) continue;
        const Rect on = HudLayout::OnScreen(r, view);
        for (const Rect& n : near_) {
            if (!Overlaps(on, n)) continue;
            const Rect h{view.x + n.x * size.x, view.y + n.y * size.y, n.width * size.x, n.height * size.y};
            constexpr float kClear = 0.01f;
            xs.push_back(r.x + r.width + kClear - h.x);
            xs.push_back(r.x - kClear - (h.x + h.width));
            ys.push_back(r.y + r.height + kClear - h.y);
            ys.push_back(r.y - kClear - (h.y + h.height));
        }
    }
    // How far the ball's rectangle reaches out of the middle of the view, and whether the HUD hides it.
    auto ballCost = [&](Vec2 c) {
        const Rect v = View(c, size);
        const float ix = kBallInset * size.x, iy = kBallInset * size.y;
        float out =
            std::max({0.0f, v.x + ix - (ball.x - kBallRadius), (ball.x + kBallRadius) - (v.x + v.width - ix),
                      v.y + iy - (ball.y - kBallRadius), (ball.y + kBallRadius) - (v.y + v.height - iy)});
        const Rect b = HudLayout::OnScreen(
            {ball.x - kBallRadius, ball.y - kBallRadius, 2 * kBallRadius, 2 * kBallRadius}, v);
        return std::pair{out, HudLayout::Covering(b, hud_) != nullptr};
    };
    const auto [baseOut, baseHidden] = ballCost(base);

    Vec2 best{};
    float bestScore = INFINITY;
    for (float x : xs) {
        if (std::abs(x) > kMaxShareX * size.x) continue;
        for (float y : ys) {
            if (std::abs(y) > kMaxShareY * size.y) continue;
            const Vec2 c = Clamp(Vec2{base.x + x, base.y + y}, range);
            const Vec2 s{c.x - base.x, c.y - base.y};
            const auto [out, hidden] = ballCost(c);
            // The ball first: kept as well inside the picture as without the shift; then the pieces
            // cleared; then the smallest shift, with a pull towards last frame's so the view does not flip
            // between escapes.
            float score = 1000.0f * static_cast<float>(Covered(c, size));
            if (out > baseOut + 1e-4f || (hidden && !baseHidden)) score += 1e6f;
            score += Length(s) + 0.5f * Length({s.x - last_.x, s.y - last_.y});
            if (score < bestScore) bestScore = score, best = s;
        }
    }
    return last_ = best;
}

}  // namespace Tovelk::Glomper::Game::Camera
