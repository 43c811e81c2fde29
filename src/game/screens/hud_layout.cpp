#include "game/screens/hud_layout.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/mechanisms/star.h"
#include "game/mechanisms/star_controller.h"
#include "game/screens/hud_anchor.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/toolkit/sprite.h"

using engine::Rect;

namespace {
Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0 && a.height <= 0) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

std::vector<HudPiece> HudLayout::Pieces() {
    std::vector<HudPiece> out;
    std::vector<HudAnchor*> anchors;
    if (auto* gm = Tovelk::Glomper::Game::Manager::GameManager::Instance()) {
        for (engine::SceneObject* o :
             {gm->refScoreText, gm->refPauseButton, gm->refDpad, gm->refControlButton})
            if (HudAnchor* a = o ? o->GetComponent<HudAnchor>() : nullptr) anchors.push_back(a);
    } else {
        anchors = engine::World::Get().FindComponents<HudAnchor>();
    }
    for (HudAnchor* a : anchors) {
        if (!a->gameObject().activeInHierarchy() || !a->hudCamera) continue;
        const Rect view = a->hudCamera->WorldRect();
        if (view.width <= 0 || view.height <= 0) continue;
        for (engine::Sprite* s : a->gameObject().GetComponentsInChildren<engine::Sprite>())
            if (s->gameObject().activeInHierarchy() && s->CurrentSprite())
                out.push_back({a->gameObject().Path(), OnScreen(s->WorldBounds(), view)});
    }
    return out;
}

Rect HudLayout::OnScreen(const Rect& r, const Rect& view) {
    return {(r.x - view.x) / view.width, (r.y - view.y) / view.height, r.width / view.width,
            r.height / view.height};
}

float HudLayout::OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

const HudPiece* HudLayout::Covering(const Rect& onScreen, const std::vector<HudPiece>& pieces) {
    for (const HudPiece& p : pieces)
        if (OverlapArea(onScreen, p.rect) > kCoveredShare * onScreen.width * onScreen.height) return &p;
    return nullptr;
}

Rect HudLayout::DrawnBounds(engine::SceneObject& o) {
    Rect r{};
    for (engine::Sprite* s : o.GetComponentsInChildren<engine::Sprite>())
        if (s->gameObject().activeInHierarchy() && s->CurrentSprite()) r = Union(r, s->WorldBounds());
    if (r.width <= 0 || r.height <= 0) {
        const engine::Vec3 w = o.transform().position();
        r = {w.x - 0.4f, w.y - 0.4f, 0.8f, 0.8f};
    }
    return r;
}

std::vector<engine::SceneObject*> HudLayout::StarObjects() {
    std::vector<engine::SceneObject*> out;
    for (auto* s : engine::World::Get().FindComponents<Tovelk::Game::Model::Star>())
        out.push_back(&s->gameObject());
    for (auto* s : engine::World::Get().FindComponents<Tovelk::Glomper::Game::Controller::StarController>())
        out.push_back(&s->gameObject());
    return out;
}
