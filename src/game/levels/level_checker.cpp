/*
 * Loads a level scene, runs it for two frames and collects findings about what would keep a player
 * from finishing it or seeing its pieces. The checks share state: the bounds, the camera's path
 * and whether a level script of its own is present, so their order in Run matters. For each piece
 * the camera is placed where it would be with the ball there, and the piece is tested against the
 * bounds, the view and the HUD. Named collections and sprites are looked up in the data files. The
 * command at the end prints the findings and turns them into an exit code.
 */
#include "game/levels/level_checker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "game/camera/camera_scrolling.h"
#include "game/core/game_config.h"
#include "game/levels/level_bounds.h"
#include "game/screens/hud_layout.h"
#include "platform/app/app.h"
#include "platform/app/engine.h"
#include "platform/io/paths.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

namespace Tovelk::Glomper::Game::Level {
namespace {

// The shape the HUD is checked at: the phones' 16:9.
constexpr int kCheckWidth = 1136, kCheckHeight = 640;
// Pieces the player has to reach, by component type.
const std::map<std::string, const char*> kPieces = {{"Star", "star"},
                                                    {"StarController", "star"},
                                                    {"CheckPointAds", "check-in point"},
                                                    {"CheckPointController", "check-in point"},
                                                    {"WinPoint", "goal"},
                                                    {"FlagPointController", "goal"},
                                                    {"WinPointController", "goal"}};

// Every object that carries a component, once, in the world's order.
std::vector<SceneObject*> ObjectsWithComponents() {
    std::vector<SceneObject*> out;
    std::set<SceneObject*> seen;
    // The world lists components, so an object with three of them comes up three times; insert
    // reports true only the first time, and the vector keeps that order, which the set of pointers
    // would lose.
    for (engine::Component* c : engine::World::Get().FindComponents<engine::Component>())
        if (seen.insert(&c->gameObject()).second) out.push_back(&c->gameObject());
    return out;
}

// One instance serves one scene: findings, bounds, path and the plainLevel_ flag build up during
// Run and aren't cleared, so a second Run on the same object would mix results.
class Checker {
  public:
    explicit Checker(std::string scene) : scene_(std::move(scene)) {}

    std::vector<LevelFinding> Run() {
        // A scene that fails this check or doesn't load ends the run with that one finding, since
        // the later checks need a live world.
        if (std::string error = engine::SceneManager::Check(scene_); !error.empty()) {
            Add("(file)", error);
            return findings_;
        }
        // Set before loading, so the HUD takes its places for this size from the first frame.
        engine::Screen::SetSize(kCheckWidth, kCheckHeight);
        if (!engine::SceneManager::LoadSceneNow(scene_)) {
            Add("(file)", "does not load (see the log)");
            return findings_;
        }
        // A couple of frames: components start, sprites bind, the HUD takes its places.
        for (int i = 0; i < 2; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
        // CheckBounds and CheckScript go before CheckPieces, which reads the bounds_ found by the
        // one and the plainLevel_ set by the other.
        CheckBounds();
        CheckScript();
        CheckPieces();
        CheckCollections();
        return findings_;
    }

  private:
    void Add(const std::string& path, const std::string& problem) {
        findings_.push_back({scene_, path, problem});
    }

    void CheckBounds() {
        auto all = engine::World::Get().FindComponents<LevelBounds>();
        if (all.empty()) {
            // A camera that stays put (the duel's arena) needs no bounds; a follow camera does.
            engine::Camera* cam = engine::Camera::main();
            // The two follow cameras are recognised by their type names, among the components on
            // the main camera's object.
            bool follows = false;
            if (cam)
                for (auto& c : cam->gameObject().components())
                    follows = follows || std::string(c->TypeName()) == "CameraScrolling" ||
                              std::string(c->TypeName()) == "CameraController";
            // A scene without a main camera is reported here too. On this path bounds_ stays null,
            // and the later checks must cope with that.
            if (follows || !cam) Add("(scene)", "no LevelBounds: the follow camera has no limits");
            return;
        }
        bounds_ = all.front();
        const float w = bounds_->boundsXMax - bounds_->boundsXMin,
                    h = bounds_->boundsYMax - bounds_->boundsYMin;
        // A width or height of zero counts as empty: edges at 3 and 3 give w = 0. The bounds are
        // kept all the same, so the pieces are still measured against them.
        if (w <= 0 || h <= 0)
            Add(bounds_->gameObject().Path(),
                fmt::format("the bounds enclose nothing ({:.2f} x {:.2f})", w, h));
        if (all.size() > 1)
            Add(all[1]->gameObject().Path(), "a second LevelBounds; the cameras use the first");
    }

    // Where the main camera's centre is when the ball is at x (the follow camera's own rule), and the
    // visible size at 16:9.
    Vec2 ViewCentre(float x, float y, Vec2 size) const {
        using Tovelk::Game::Camera::CameraScrolling;
        const CameraScrolling::Frame f{bounds_->boundsXMin,
                                       bounds_->boundsXMax,
                                       bounds_->boundsYMin,
                                       bounds_->boundsYMax,
                                       size.x,
                                       size.y};
        // With a scrolling camera and view points the height comes from the path and not from y,
        // so a piece can lie inside the bounds and still be off screen.
        if (scrolling_ && !path_.empty()) {
            float focusX = scrolling_->focusX, levelY = path_.front().y;
            // Beyond either end the nearest end point applies. For points (x 0, y 2, z 4) and (x
            // 20, y 6, z 5), x = 25 gives focusX 5 and levelY 6, and x = -3 gives 4 and 2. The
            // first and last points are taken as the leftmost and rightmost.
            if (x >= path_.back().x)
                focusX = path_.back().z, levelY = path_.back().y;
            else if (x < path_.front().x)
                focusX = path_.front().z;
            else
                CameraScrolling::SearchViewPoints(path_, x, focusX, levelY);
            return CameraScrolling::Centre(f, x, focusX, levelY);
        }
        // A camera that follows the ball both ways, kept inside the bounds.
        auto clamp = [](float v, float lo, float hi) {
            // std::clamp is undefined when lo is above hi, which happens when the bounds are
            // smaller than the view. Bounds 0 to 10 with a view 17.75 wide give lo 8.875 and hi
            // 1.125, so the centre becomes 5.
            return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2;
        };
        return {clamp(x, f.boundsXMin + size.x / 2, f.boundsXMax - size.x / 2),
                clamp(y, f.boundsYMin + size.y / 2, f.boundsYMax - size.y / 2)};
    }

    void CheckPieces() {
        engine::Camera* cam = engine::Camera::main();
        // Without bounds and without a camera there is nothing to measure against, so the goal
        // count is skipped as well.
        if (!bounds_ && !cam) return;
        if (cam) scrolling_ = cam->GetComponent<Tovelk::Game::Camera::CameraScrolling>();
        // Each view point is packed into one vector: world x and y, and in z its local z, which
        // ViewCentre uses as the camera's focus offset.
        if (bounds_)
            for (auto* t : bounds_->viewPoints)
                path_.push_back({t->position().x, t->position().y, t->localPosition().z});
        // The size used when the camera has no SpriteCamera: 10 units high and, at 1136 by 640, 10
        // * 1.775 = 17.75 wide.
        Vec2 size{17.75f, 10};
        if (cam) {
            if (auto* sc = cam->GetComponent<engine::SpriteCamera>())
                size = Tovelk::Game::Camera::CameraScrolling::VisibleSize(sc->nativeHeight, sc->pixelsPerUnit,
                                                                          kCheckWidth, kCheckHeight);
        }
        const auto hud = HudLayout::Pieces();
        int goals = 0;
        for (SceneObject* o : ObjectsWithComponents()) {
            const char* kind = nullptr;
            // The loop doesn't stop at a match, so with several listed components on one object
            // the last one names the piece.
            for (auto& c : o->components())
                if (auto it = kPieces.find(c->TypeName()); it != kPieces.end()) kind = it->second;
            if (!kind || !o->activeInHierarchy()) continue;
            // Counted before the position checks, so a goal that is out of reach is reported for
            // that and not as missing too.
            if (std::string(kind) == "goal") ++goals;
            const std::string path = o->Path();
            const engine::Vec3 w = o->transform().position();
            const Vec2 p{w.x, w.y};
            const Rect r = HudLayout::DrawnBounds(*o);
            // A piece exactly on an edge is inside. Its position is tested here, not its drawn
            // outline, which only the HUD check uses.
            if (bounds_ && (p.x < bounds_->boundsXMin || p.x > bounds_->boundsXMax ||
                            p.y < bounds_->boundsYMin || p.y > bounds_->boundsYMax)) {
                Add(path, fmt::format("{} at ({:.2f}, {:.2f}) is outside the level bounds x {:.2f}..{:.2f}, "
                                      "y {:.2f}..{:.2f}",
                                      kind, p.x, p.y, bounds_->boundsXMin, bounds_->boundsXMax,
                                      bounds_->boundsYMin, bounds_->boundsYMax));
                // One finding per piece: outside the bounds, the view and HUD checks would only
                // repeat the same mistake.
                continue;
            }
            Rect view = cam ? cam->WorldRect() : Rect{};  // a camera that stays put
            if (bounds_) {
                const Vec2 c = ViewCentre(p.x, p.y, size);
                // The rectangle starts at its lower left corner: centre (20, 5) and size 17.75 by
                // 10 give x from 11.125 to 28.875 and y from 0 to 10.
                view = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
            }
            if (!view.Contains(p)) {
                Add(path,
                    fmt::format("{} at ({:.2f}, {:.2f}) is never on screen: with the ball there the camera "
                                "shows y {:.2f}..{:.2f}; move it or the view point below it",
                                kind, p.x, p.y, view.y, view.y + view.height));
                continue;
            }
            // The drawn outline is turned into screen coordinates for this view and compared with
            // the HUD's pieces; a null result means that none covers it.
            if (const HudPiece* h = HudLayout::Covering(HudLayout::OnScreen(r, view), hud))
                Add(path, fmt::format("{} at ({:.2f}, {:.2f}) sits under the HUD's {} at 16:9 when the ball "
                                      "reaches it",
                                      kind, p.x, p.y, h->name));
        }
        // Scripted levels may be won otherwise (the duel); a plain level is won at its flag.
        if (goals == 0 && plainLevel_) Add("(scene)", "no goal: nothing wins the level");
    }

    // A sprite collection or sprite named in a component must exist in the baked data.
    void CheckCollections() {
        auto& registry = engine::ComponentRegistry::Get();
        for (SceneObject* o : ObjectsWithComponents())
            for (auto& c : o->components()) {
                const engine::TypeInfo* info = registry.Find(c->TypeName());
                if (!info) continue;
                std::string collection, sprite;
                // AllFields is used so that names held in inherited fields are found too.
                for (const engine::FieldInfo* f : info->AllFields()) {
                    if (f->kind != "string") continue;
                    // Either spelling of the field name is accepted; if a type has both, the later
                    // field wins.
                    if (f->name == "collection" || f->name == "collectionName")
                        collection = f->write(*c).get<std::string>();
                    if (f->name == "sprite" || f->name == "spriteName")
                        sprite = f->write(*c).get<std::string>();
                }
                // A sprite name without a collection can't be looked up, so such a component is
                // passed over.
                if (collection.empty()) continue;
                const auto* names = Collection(collection);
                if (!names)
                    Add(o->Path(), fmt::format("{} names the collection '{}', which is not in the data",
                                               c->TypeName(), collection));
                else if (!sprite.empty() && !names->count(sprite))
                    Add(o->Path(), fmt::format("{} names the sprite '{}', which '{}' does not have",
                                               c->TypeName(), sprite, collection));
            }
        // The collections the level loads before it starts.
        int n = 0;
        // "Level8" gives n = 8 and key 7, as the table counts from zero. A scene whose name
        // doesn't start this way has no preloaded collections to check.
        if (std::sscanf(scene_.c_str(), "Level%d", &n) == 1) {
            auto it = Manager::GameConfig::LevelIdWithResource.find(n - 1);
            if (it != Manager::GameConfig::LevelIdWithResource.end())
                for (const std::string& name : it->second)
                    if (!Collection(name))
                        Add("(level)", fmt::format("the level's collection '{}' is not in the data", name));
        }
    }

    // Returns the sprite names of a collection, or null when it is missing or unreadable. The
    // pointer leads into collections_ and stays valid as more are added, because std::map doesn't
    // move its elements.
    const std::set<std::string>* Collection(const std::string& name) {
        if (auto it = collections_.find(name); it != collections_.end())
            return it->second ? &*it->second : nullptr;
        std::string text;
        std::optional<std::set<std::string>> names;
        if (engine::ReadFile(engine::Paths::Data("Collection/" + name + ".json"), text)) {
            // With exceptions turned off, broken JSON comes back as a discarded value, and the
            // collection then counts as missing.
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (!j.is_discarded() && j.contains("sprites") && j["sprites"].is_array()) {
                names.emplace();
                for (auto& s : j["sprites"])
                    if (s.contains("name") && s["name"].is_string())
                        names->insert(s["name"].get<std::string>());
            }
        }
        // Failures are cached as well, as an empty optional, so a missing file is tried once per
        // scene however many components name it.
        auto& slot = collections_[name] = std::move(names);
        return slot ? &*slot : nullptr;
    }

    // The level script's own references (fields of the level's own type, beyond what every level has).
    void CheckScript() {
        auto& registry = engine::ComponentRegistry::Get();
        int levels = 0;
        for (SceneObject* o : ObjectsWithComponents())
            for (auto& c : o->components()) {
                const engine::TypeInfo* info = registry.Find(c->TypeName());
                bool isLevel = false;
                // Follows the chain of base types by name until it ends or reaches an unregistered
                // type. For an unregistered component info is null, and the loop doesn't run at
                // all.
                for (const engine::TypeInfo* t = info; t;
                     t = t->baseName.empty() ? nullptr : registry.Find(t->baseName))
                    isLevel = isLevel || t->name == "LevelBase" || t->name == "LevelScriptController";
                if (!isLevel) continue;
                ++levels;
                if (info->name == "LevelBase" || info->name == "LevelScriptController") continue;
                // One derived level script is enough to drop the demand for a goal in CheckPieces.
                plainLevel_ = false;
                // Only the fields the type declares itself are checked, so empty references among
                // the inherited ones aren't reported.
                for (const engine::FieldInfo& f : info->ownFields)
                    if ((f.kind == "object" || f.kind == "component") && f.write(*c).is_null())
                        Add(o->Path(),
                            fmt::format("{} needs '{}', which the scene does not set", info->name, f.name));
            }
        if (levels == 0) Add("(scene)", "no level object (LevelBase or LevelScriptController)");
    }

    std::string scene_;
    std::vector<LevelFinding> findings_;
    LevelBounds* bounds_ = nullptr;
    Tovelk::Game::Camera::CameraScrolling* scrolling_ = nullptr;
    std::vector<engine::Vec3> path_;
    bool plainLevel_ = true;
    std::map<std::string, std::optional<std::set<std::string>>> collections_;
};

}  // namespace

std::vector<LevelFinding> LevelChecker::Check(const std::string& scene) {
    return Checker(scene).Run();
}

std::vector<std::string> LevelChecker::LevelScenes() {
    std::vector<std::pair<int, std::string>> levels;
    for (const std::string& name : engine::SceneManager::SceneFileNames()) {
        int n = 0;
        char rest = 0;
        // The extra %c catches trailing text: "Level7" fills one value and is kept, while
        // "Level7b" fills two and is left out.
        if (std::sscanf(name.c_str(), "Level%d%c", &n, &rest) == 1) levels.push_back({n, name});
    }
    // Sorting the pairs orders by number first, so Level2 comes before Level10, which plain name
    // order would reverse.
    std::sort(levels.begin(), levels.end());
    std::vector<std::string> out;
    for (auto& [n, name] : levels) out.push_back(name);
    return out;
}

namespace {
const bool registered [[maybe_unused]] = [] {
    engine::AppHooks::AddCommand(
        "--check-level", true, "check a level (or \"all\") for pieces out of reach or under the HUD, exit",
        [](const engine::AppOptions& opt) {
            const std::string which = opt.Value("--check-level");
            std::vector<std::string> scenes =
                which == "all" ? LevelChecker::LevelScenes() : std::vector{which};
            // Exit code 2 means there was nothing to check: an unknown scene name, or "all" with
            // no level scenes present.
            if (scenes.empty() || (which != "all" && !engine::SceneManager::Exists(which))) {
                std::fprintf(stderr, "glomper: no level scene '%s'\n", which.c_str());
                return 2;
            }
            int problems = 0;
            for (const std::string& s : scenes) {
                auto findings = LevelChecker::Check(s);
                for (auto& f : findings) std::printf("%s\n", f.Line().c_str());
                if (findings.empty()) std::printf("%s: ok\n", s.c_str());
                problems += static_cast<int>(findings.size());
            }
            std::printf("%zu levels checked, %d problems\n", scenes.size(), problems);
            // The exit code lets a script tell the outcomes apart: 0 when no scene has a finding,
            // 1 when at least one has.
            return problems == 0 ? 0 : 1;
        });
    return true;
}();
}  // namespace

}  // namespace Tovelk::Glomper::Game::Level
