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
// One axis of a rectangle: where it starts and how far it reaches.
struct Span {
    float at, size;
};
Span Along(const Rect& r, int axis) {
    return axis == 0 ? Span{r.x, r.width} : Span{r.y, r.height};
}
float Of(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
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

void HudClearance::Place(Axis& a, int axis, Vec2 base, Vec2 size, Vec2 ball, float lo, float hi) const {
    a.axis = axis;
    a.from = Of(base, axis), a.extent = Of(size, axis), a.ball = Of(ball, axis);
    const float limit = (axis == 0 ? kMaxShareX : kMaxShareY) * a.extent;
    a.shift.clear();
    a.low.clear();
    for (float d : a.tries) {
        if (std::abs(d) > limit) continue;
        const float c = Clamp(a.from + d, lo, hi), shift = c - a.from, low = c - a.extent / 2;
        // Tries the bounds bring to the same place weigh the same: the first stands for them all.
        bool known = false;
        for (std::size_t t = 0; t < a.shift.size() && !known; ++t)
            known = a.shift[t] == shift && a.low[t] == low;
        if (known) continue;
        a.shift.push_back(shift);
        a.low.push_back(low);
    }
    const std::size_t tries = a.shift.size(), pieces = world_.size();
    a.measured.assign(tries, 0);
    a.out.resize(tries);
    a.inView.assign(tries * pieces, 0);
    a.near.assign(tries * pieces * words_, 0);
}

void HudClearance::Measure(Axis& a, std::size_t t) const {
    if (a.measured[t]) return;
    a.measured[t] = 1;
    const float v = a.low[t], extent = a.extent, inset = kBallInset * extent;
    a.out[t] =
        std::max({0.0f, v + inset - (a.ball - kBallRadius), (a.ball + kBallRadius) - (v + extent - inset)});
    const std::size_t pieces = world_.size();
    for (std::size_t i = 0; i < pieces; ++i) {
        const Span r = Along(world_[i].rect, a.axis);
        if (!(r.at < v + extent && v < r.at + r.size)) continue;
        a.inView[t * pieces + i] = 1;
        const float on = (r.at - v) / extent, onSize = r.size / extent;
        for (std::size_t h = 0; h < near_.size(); ++h)
            if (const Span n = Along(near_[h], a.axis); on < n.at + n.size && n.at < on + onSize)
                a.near[(t * pieces + i) * words_ + h / 64] |= 1ull << (h % 64);
    }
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
    // the piece on each side (a shift moves the HUD's place in the world with the view). No shift comes
    // first: it is the view the others are weighed against.
    xs_.tries.clear();
    ys_.tries.clear();
    xs_.Add(0), xs_.Add(last_.x), ys_.Add(0), ys_.Add(last_.y);
    for (const Live& l : world_) {
        const Rect& r = l.rect;
        if (!Overlaps(r, baseView)) continue;
        const Rect on = HudLayout::OnScreen(r, baseView);
        for (const Rect& n : near_) {
            if (!Overlaps(on, n)) continue;
            const Rect h{baseView.x + n.x * size.x, baseView.y + n.y * size.y, n.width * size.x,
                         n.height * size.y};
            constexpr float kClear = 0.01f;
            xs_.Add(r.x + r.width + kClear - h.x);
            xs_.Add(r.x - kClear - (h.x + h.width));
            ys_.Add(r.y + r.height + kClear - h.y);
            ys_.Add(r.y - kClear - (h.y + h.height));
        }
    }
    words_ = (near_.size() + 63) / 64;
    Place(xs_, 0, base, size, ball, range.xMin, range.xMax);
    Place(ys_, 1, base, size, ball, range.yMin, range.yMax);

    // Whether the HUD hides a fair share of the ball, as HudLayout::Covering has it: the ball's square as a
    // share of the screen, against each HUD piece.
    const float ballW = 2 * kBallRadius / size.x, ballH = 2 * kBallRadius / size.y;
    const float ballShare = HudLayout::kCoveredShare * ballW * ballH;
    auto hidden = [&](std::size_t x, std::size_t y) {
        const float bx = (ball.x - kBallRadius - xs_.low[x]) / size.x;
        const float by = (ball.y - kBallRadius - ys_.low[y]) / size.y;
        for (const HudPiece& p : hud_) {
            const Rect& r = p.rect;
            const float w = std::min(bx + ballW, r.x + r.width) - std::max(bx, r.x);
            const float h = std::min(by + ballH, r.y + r.height) - std::max(by, r.y);
            if (w > 0 && h > 0 && w * h > ballShare) return true;
        }
        return false;
    };
    const std::size_t pieces = world_.size();
    Measure(xs_, 0), Measure(ys_, 0);
    const float baseOut = std::max(xs_.out[0], ys_.out[0]);
    const bool baseHidden = hidden(0, 0);

    // The ball first: kept as well inside the picture as without the shift; then the pieces cleared; then
    // the smallest shift, with a pull towards last frame's so the view does not flip between escapes.
    // Last frame's shift is weighed first: it mostly still clears, and every shift longer than it then
    // loses on its length alone. The order of the tries settles a tie, as if they were weighed in turn.
    std::size_t bestX = 0, bestY = 0;
    float bestScore = INFINITY;
    auto weigh = [&](std::size_t x, std::size_t y) {
        const bool earlier = x < bestX || (x == bestX && y < bestY);
        const auto loses = [&](float score) { return score > bestScore || (score == bestScore && !earlier); };
        const Vec2 s{xs_.shift[x], ys_.shift[y]};
        const float move = Length(s) + 0.5f * Length({s.x - last_.x, s.y - last_.y});
        if (loses(move)) return;
        Measure(xs_, x), Measure(ys_, y);
        int covered = 0;
        for (std::size_t i = 0; i < pieces; ++i) {
            const std::size_t xi = x * pieces + i, yi = y * pieces + i;
            // Pushing a piece the player sees whole out of the picture hides it as the HUD would.
            if (!xs_.inView[xi] || !ys_.inView[yi]) {
                if (seen_[i]) covered += world_[i].weight;
                continue;
            }
            for (std::size_t k = 0; k < words_; ++k)
                if (xs_.near[xi * words_ + k] & ys_.near[yi * words_ + k]) {
                    covered += world_[i].weight;
                    break;
                }
        }
        const float pieceScore = 1000.0f * static_cast<float>(covered);
        float score = pieceScore + move;
        if (loses(score)) return;
        if (std::max(xs_.out[x], ys_.out[y]) > baseOut + 1e-4f || (!baseHidden && hidden(x, y)))
            score = (pieceScore + 1e6f) + move;
        if (!loses(score)) bestScore = score, bestX = x, bestY = y;
    };
    const auto lastX = std::find(xs_.shift.begin(), xs_.shift.end(), last_.x);
    const auto lastY = std::find(ys_.shift.begin(), ys_.shift.end(), last_.y);
    if (lastX != xs_.shift.end() && lastY != ys_.shift.end())
        weigh(lastX - xs_.shift.begin(), lastY - ys_.shift.begin());
    for (std::size_t x = 0; x < xs_.shift.size(); ++x)
        for (std::size_t y = 0; y < ys_.shift.size(); ++y) weigh(x, y);
    const Vec2 best{xs_.shift[bestX], ys_.shift[bestY]};  // no shift, the first try, is always there
    return last_ = best;
}

}  // namespace Tovelk::Glomper::Game::Camera
