/*
 * Works out which shares of the screen the HUD's pictures take and where the level's stars, goals,
 * tools and hazards are, so that the two can be compared. OnScreen turns a world rectangle into
 * shares of its own camera's view, which makes rectangles from the HUD camera and the main camera
 * comparable in OverlapArea. Watched searches the world and stores a rectangle relative to the
 * object's position for each piece; WatchedPiece::Now adds the current position without walking
 * the sprites again.
 */
#include "game/screens/hud_layout.h"

#include <algorithm>
#include <set>
#include <string>

#include "game/core/game_manager.h"
#include "game/mechanisms/flag_point_controller.h"
#include "game/mechanisms/lever.h"
#include "game/mechanisms/lever_controller.h"
#include "game/mechanisms/magnet.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/platform_controller.h"
#include "game/mechanisms/pulley.h"
#include "game/mechanisms/star.h"
#include "game/mechanisms/star_controller.h"
#include "game/mechanisms/win_point.h"
#include "game/screens/hud_anchor.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/toolkit/sprite.h"

using engine::Rect;

namespace {
// An empty `a` gives `b` back, so a running union can start from Rect{}. `b` is not tested and
// must be a real rectangle. Example: {0,0,2,1} with {1,2,3,1} gives {0,0,4,3}.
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
    // With a game manager its four HUD references are enough; without one the whole world is
    // searched for anchors.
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
        // OnScreen divides by these two.
        if (view.width <= 0 || view.height <= 0) continue;
        std::string name;  // the anchor's path, built once for all its pictures
        for (engine::Sprite* s : a->gameObject().GetComponentsInChildren<engine::Sprite>())
            if (s->gameObject().activeInHierarchy() && s->CurrentSprite()) {
                if (name.empty()) name = a->gameObject().Path();
                out.push_back({name, OnScreen(s->WorldBounds(), view)});
            }
    }
    return out;
}

// In a view {-8,-5,16,10} the rectangle {4,3,2,1} becomes {0.75,0.8,0.125,0.1}. Nothing is
// clamped: a place outside the view falls outside 0..1. The view's sides must not be zero.
Rect HudLayout::OnScreen(const Rect& r, const Rect& view) {
    return {(r.x - view.x) / view.width, (r.y - view.y) / view.height, r.width / view.width,
            r.height / view.height};
}

float HudLayout::OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides must be positive: for rectangles apart on both axes, two negatives would multiply
    // into a false area. Touching edges count as no overlap.
    return w > 0 && h > 0 ? w * h : 0;
}

// Gives the first piece in list order that hides more than the allowed share, not the one hiding
// the most. Pieces are tested singly, so two small overlaps do not add up. The pointer leads into
// `pieces` and lasts only as long as that vector is unchanged.
const HudPiece* HudLayout::Covering(const Rect& onScreen, const std::vector<HudPiece>& pieces) {
    for (const HudPiece& p : pieces)
        if (OverlapArea(onScreen, p.rect) > kCoveredShare * onScreen.width * onScreen.height) return &p;
    return nullptr;
}

Rect HudLayout::DrawnBounds(engine::SceneObject& o) {
    Rect r{};
    for (engine::Sprite* s : o.GetComponentsInChildren<engine::Sprite>())
        if (s->gameObject().activeInHierarchy() && s->CurrentSprite()) r = Union(r, s->WorldBounds());
    // With no picture drawn, a 0.8 box centred on the object stands in: at (5,2) it is
    // {4.6,1.6,0.8,0.8}.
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

// A piece bigger than kLargest (a long deck) is left to the level's layout.
void HudLayout::Measure(WatchedPiece& w, engine::SceneObject& o) {
    const engine::Vec3 p = o.transform().position();
    const Rect r = DrawnBounds(o);
    // Kept relative to the position so that Now can follow a moving piece: bounds {4.5,1.5,1,1} at
    // (5,2) store {-0.5,-0.5,1,1}, and at (8,2) Now gives {7.5,1.5,1,1}. A turn or a new picture
    // shows only after Remeasure.
    w.local = {r.x - p.x, r.y - p.y, r.width, r.height};
}

void HudLayout::Remeasure(std::vector<WatchedPiece>& pieces) {
    for (WatchedPiece& w : pieces)
        if (engine::SceneObject* o = w.object.get()) Measure(w, *o);
}

bool WatchedPiece::Now(Rect& world) const {
    const engine::SceneObject* o = object.get();
    // The object is tested before the flag is read, because `taken` points into a component on
    // that object. On false, `world` is left as it was.
    if (!o || !o->activeInHierarchy() || (taken && *taken)) return false;
    // One side over the limit is enough to drop a capped piece; goals are added uncapped and count
    // at any size.
    if (capped && (local.width > HudLayout::kLargest || local.height > HudLayout::kLargest)) return false;
    const engine::Vec3 p = o->transform().position();
    world = {p.x + local.x, p.y + local.y, local.width, local.height};
    return true;
}

std::vector<WatchedPiece> HudLayout::Watched(unsigned kinds) {
    namespace Model = Tovelk::Game::Model;
    namespace Ctrl = Tovelk::Glomper::Game::Controller;
    // The list is a snapshot: pieces added to the world later are missing until Watched is called
    // again.
    std::vector<WatchedPiece> out;
    auto add = [&](engine::SceneObject& o, const bool* taken, int weight, bool capped) {
        WatchedPiece w{&o, taken, {}, weight, capped};
        Measure(w, o);
        out.push_back(w);
    };
    auto& world = engine::World::Get();
    if (kinds & kGoals) {
        // Goals weigh 3 against 1 for the other kinds, so in HintTip's sum hiding one star is
        // worse than hiding two levers.
        for (auto* s : world.FindComponents<Model::Star>()) add(s->gameObject(), &s->isTaken, 3, false);
        for (auto* s : world.FindComponents<Ctrl::StarController>())
            add(s->gameObject(), &s->isTaken, 3, false);
        for (auto* g : world.FindComponents<Model::WinPoint>()) add(g->gameObject(), nullptr, 3, false);
        for (auto* g : world.FindComponents<Ctrl::WinPointController>())
            add(g->gameObject(), nullptr, 3, false);
    }
    if (kinds & kTools) {
        for (auto* l : world.FindComponents<Model::Lever>()) add(l->gameObject(), nullptr, 1, true);
        for (auto* l : world.FindComponents<Ctrl::LeverController>()) add(l->gameObject(), nullptr, 1, true);
        for (auto* m : world.FindComponents<Model::Magnet>()) add(m->gameObject(), nullptr, 1, true);
        for (auto* p : world.FindComponents<Model::Platform>()) add(p->gameObject(), nullptr, 1, true);
    }
    if (kinds & kWheels) {
        // A pulley and a platform may list the same wheel; the set keeps it from being weighed
        // twice.
        std::set<engine::SceneObject*> seen;
        auto wheels = [&](const std::vector<engine::SceneObject*>& of) {
            for (engine::SceneObject* w : of)
                if (w && seen.insert(w).second) add(*w, nullptr, 1, true);
        };
        for (auto* p : world.FindComponents<Model::Pulley>()) wheels(p->wheels);
        for (auto* p : world.FindComponents<Model::Platform>()) wheels(p->wheels);
        for (auto* p : world.FindComponents<Ctrl::PlatformController>()) wheels(p->wheels);
    }
    if (kinds & kHazards) {
        // By type name: the kinds are many and only their pictures matter here.
        static const std::set<std::string> kTypes = {"Spike",    "KillerController",  "KillerBodyController",
                                                     "Axe",      "AxeController",     "Hammer",
                                                     "FireBall", "FireBallController"};
        // An object carrying two of these types, such as a killer and an axe, is still added once.
        std::set<engine::SceneObject*> seen;
        for (engine::Component* c : world.FindComponents<engine::Component>())
            if (kTypes.count(c->TypeName()) && seen.insert(&c->gameObject()).second)
                add(c->gameObject(), nullptr, 1, true);
    }
    return out;
}
