#include "game/screens/hint_tip.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_manager.h"
#include "game/screens/hud_layout.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"

using engine::Rect;

namespace {
constexpr float kPadX = 0.45f, kPadY = 0.22f;  // plate around the text, world units
constexpr float kGap = 0.3f;                   // kept clear of the pill and the pause button
// Below this share of its size a line is split in two rather than shrunk further.
constexpr float kSmallest = 0.7f;
// A hint's place counts as in view this far inside the view's edges (a share of its size).
constexpr float kInset = 0.08f;
// Hiding the ball outweighs anything else a tip could hide.
constexpr int kBallWeight = 100;

Rect DrawnRect(engine::SceneObject* o) {
    Rect r{};
    if (!o) return r;
    for (engine::BaseSprite* s : o->GetComponentsInChildren<engine::BaseSprite>())
        if (s->gameObject().activeInHierarchy() && s->CurrentSprite()) {
            const Rect b = s->WorldBounds();
            if (r.width <= 0) {
                r = b;
                continue;
            }
            const float x0 = std::min(r.x, b.x), y0 = std::min(r.y, b.y);
            r = {x0, y0, std::max(r.x + r.width, b.x + b.width) - x0,
                 std::max(r.y + r.height, b.y + b.height) - y0};
        }
    return r;
}

// The text split at the space nearest its middle.
std::string TwoLines(const std::string& t) {
    if (t.find('\n') != std::string::npos) return t;
    const std::size_t mid = t.size() / 2;
    std::size_t best = std::string::npos;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == ' ' &&
            (best == std::string::npos || std::abs(static_cast<long>(i) - static_cast<long>(mid)) <
                                              std::abs(static_cast<long>(best) - static_cast<long>(mid))))
            best = i;
    if (best == std::string::npos) return t;
    std::string out = t;
    out[best] = '\n';
    return out;
}
}  // namespace

void HintTip::Start() {
    hints_ = engine::World::Get().FindComponents<LevelHint>();
    // What the hints talk about (a lever, a lift, a pulley's wheel) is as much to be left in sight.
    watched_ =
        HudLayout::Watched(HudLayout::kGoals | HudLayout::kHazards | HudLayout::kTools | HudLayout::kWheels);
    ball_ = engine::SceneObject::FindWithTag("Player");
    if (plate) plateAlpha_ = plate->color.a;
    if (label) labelAlpha_ = label->color.a;
    alpha_ = 0;
    appliedAlpha_ = -1;  // the scene's own colours are not yet faded
    ApplyAlpha();
    MeasureShown();
}

const LevelHint* HintTip::Pick() const {
    if (hints_.empty()) return nullptr;
    auto* gm = Tovelk::Glomper::Game::Manager::GameManager::Instance();
    if (gm && gm->gameState() != Tovelk::Glomper::Game::Type::GameState::PLAY) return nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    const Rect v = cam->WorldRect();
    const float ix = v.width * kInset, iy = v.height * kInset;
    // Of two in view, the one by the ball speaks.
    const engine::SceneObject* ball = ball_.get();
    const float mid = ball ? ball->transform().position().x : v.x + v.width / 2;
    const LevelHint* best = nullptr;
    float bestD = 0;
    for (const LevelHint* h : hints_) {
        if (!h->gameObject().activeInHierarchy()) continue;
        const engine::Vec3 p = h->transform().position();
        if (p.x < v.x + ix || p.x > v.x + v.width - ix || p.y < v.y + iy || p.y > v.y + v.height - iy)
            continue;
        const float d = std::abs(p.x - mid);
        if (!best || d < bestD) best = h, bestD = d;
    }
    return best;
}

void HintTip::Lay(const std::string& text) {
    laid_ = text;
    screenW_ = engine::Screen::width();
    screenH_ = engine::Screen::height();
    if (!label || !hudCamera) return;
    safe_ = hudCamera->SafeWorldRect();
    pill_ = DrawnRect(after), pause_ = DrawnRect(before);
    const float left = pill_.width > 0 ? pill_.x + pill_.width + kGap : safe_.x + kGap;
    const float right = pause_.width > 0 ? pause_.x - kGap : safe_.x + safe_.width - kGap;
    const float room = std::max(1.0f, right - left - 2 * kPadX);

    label->SetText(text);
    label->SetScale({textScale, textScale, 1});
    Rect t = label->LocalBounds();
    float k = t.width > room ? room / t.width : 1.0f;
    if (k < kSmallest && text.find('\n') == std::string::npos) {
        label->SetText(TwoLines(text));
        t = label->LocalBounds();
        k = std::min(1.0f, t.width > room ? room / t.width : 1.0f);
    }
    // Two lines stand in the row's height as well.
    const float rowH = pill_.height > 0 ? pill_.height : 1.2f;
    if (t.height * k > rowH * 1.4f) k = std::min(k, rowH * 1.4f / t.height);
    label->SetScale({textScale * k, textScale * k, 1});
    t = label->LocalBounds();
    size_ = {t.width + 2 * kPadX, std::max(rowH * 0.85f, t.height + 2 * kPadY)};
    textCentre_ = {t.x + t.width / 2, t.y + t.height / 2};
    if (plate) {
        // The plate's size per unit of `dimensions` (texels of its collection at its scale).
        const engine::Vec2 keep = plate->dimensions;
        plate->dimensions = {1, 1};
        const Rect unit = plate->LocalBounds();
        plate->dimensions = keep;
        if (unit.width > 0 && unit.height > 0)
            plate->dimensions = {size_.x / unit.width, size_.y / unit.height};
    }
    // The top row unless something to see or to dodge is under it and the row below is clear.
    const int top = Cover(0), below = top > 0 ? Cover(1) : 0;
    Place(top > 0 && below < top ? 1 : 0);
}

engine::Vec2 HintTip::SlotCentre(int slot) const {
    const float topEdge = safe_.y + safe_.height;
    if (slot == 0) {
        const float left = pill_.width > 0 ? pill_.x + pill_.width + kGap : safe_.x + kGap;
        const float right = pause_.width > 0 ? pause_.x - kGap : topEdge;
        const float rowY = pill_.width > 0 ? pill_.y + pill_.height / 2 : topEdge - 0.75f;
        // Two lines hang down from the top of the picture rather than poke out of it.
        return {(left + right) / 2, std::min(rowY, topEdge - kGap / 2 - size_.y / 2)};
    }
    float under = topEdge;
    if (pill_.width > 0) under = std::min(under, pill_.y);
    if (pause_.width > 0) under = std::min(under, pause_.y);
    return {safe_.x + safe_.width / 2, under - kGap - size_.y / 2};
}

void HintTip::Place(int slot) {
    slot_ = slot;
    const engine::Vec2 c = SlotCentre(slot);
    if (label)
        label->transform().SetPosition(
            {c.x - textCentre_.x, c.y - textCentre_.y, label->transform().position().z});
    if (plate) plate->transform().SetPosition({c.x, c.y, plate->transform().position().z});
    MeasureShown();
}

// The plate moves only here and in Lay, so where it shows is worked out once a placing, not every frame
// the framing asks.
void HintTip::MeasureShown() {
    shownValid_ = false;
    if (!plate || !hudCamera) return;
    const Rect view = hudCamera->WorldRect(), r = plate->WorldBounds();
    if (view.width <= 0 || view.height <= 0) return;
    shown_ = {(r.x - view.x) / view.width, (r.y - view.y) / view.height, r.width / view.width,
              r.height / view.height};
    shownValid_ = true;
}

int HintTip::Cover(int slot) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !hudCamera) return 0;
    const Rect hud = hudCamera->WorldRect(), view = cam->WorldRect();
    if (hud.width <= 0 || view.width <= 0) return 0;
    const engine::Vec2 c = SlotCentre(slot);
    // The plate grown by a margin, as a share of the screen.
    const Rect p{(c.x - size_.x / 2 - kGap - hud.x) / hud.width,
                 (c.y - size_.y / 2 - kGap - hud.y) / hud.height, (size_.x + 2 * kGap) / hud.width,
                 (size_.y + 2 * kGap) / hud.height};
    int n = 0;
    // The ball most of all: a jump up into the top row must not vanish behind the tip.
    if (const engine::SceneObject* ball = ball_.get()) {
        const engine::Vec3 b = ball->transform().position();
        if (HudLayout::OverlapArea(HudLayout::OnScreen({b.x - 0.5f, b.y - 0.5f, 1, 1}, view), p) > 0)
            n += kBallWeight;
    }
    for (const WatchedPiece& w : watched_)
        if (Rect r; w.Now(r) && HudLayout::OverlapArea(HudLayout::OnScreen(r, view), p) > 0) n += w.weight;
    return n;
}

bool HintTip::ShownRect(Rect& screen) const {
    if (alpha_ <= 0 || !shownValid_) return false;
    screen = shown_;
    return true;
}

void HintTip::ApplyAlpha() {
    if (alpha_ == appliedAlpha_) return;
    appliedAlpha_ = alpha_;
    if (plate) {
        engine::Color c = plate->color;
        c.a = plateAlpha_ * alpha_;
        plate->SetColor(c);
        plate->SetEnabled(alpha_ > 0);
    }
    if (label) {
        engine::Color c = label->color;
        c.a = labelAlpha_ * alpha_;
        label->SetColor(c);
        label->SetEnabled(alpha_ > 0);
    }
}

void HintTip::LateUpdate() {
    const LevelHint* want = Pick();
    float step = fadeSpeed * engine::Time::unscaledDeltaTime();
    // A tip that comes to hide something moves to the other row when that one is clear, or hides less
    // where this one hides the ball; with the ball under it in both rows it steps aside until it passes.
    bool yield = false;
    if (want && want == showing_ && !moving_) {
        const int here = Cover(slot_);
        if (here > 0) {
            const int there = Cover(1 - slot_);
            moving_ = there < here && (there == 0 || here >= kBallWeight);
            yield = !moving_ && here >= kBallWeight;
        }
    }
    if (moving_ || yield) step *= 2;
    // A new hint (or a move) waits for the old one to fade out; the same one fades back in.
    if (want && want == showing_ && !moving_ && !yield) {
        alpha_ = std::min(1.0f, alpha_ + step);
    } else if (alpha_ > 0) {
        alpha_ = std::max(0.0f, alpha_ - step);
    } else if (yield) {
        // Hidden, waiting for the ball to leave the row.
    } else if (moving_ && want == showing_) {
        moving_ = false;
        Place(1 - slot_);
    } else {
        moving_ = false;
        showing_ = want;
        if (want) Lay(want->text);
    }
    if (showing_ && (screenW_ != engine::Screen::width() || screenH_ != engine::Screen::height())) Lay(laid_);
    ApplyAlpha();
}

GLOMPER_REGISTER_COMPONENT(LevelHint, [](auto& t) { t.Field("text", &LevelHint::text); });
GLOMPER_REGISTER_COMPONENT(HintTip, [](auto& t) {
    t.Field("hudCamera", &HintTip::hudCamera)
        .Field("plate", &HintTip::plate)
        .Field("label", &HintTip::label)
        .Field("after", &HintTip::after)
        .Field("before", &HintTip::before)
        .Field("textScale", &HintTip::textScale)
        .Field("fadeSpeed", &HintTip::fadeSpeed);
});
