// Every screen at the shapes players bring (a 16:9 phone, a 4:3 tablet, a 21:9 monitor, a phone held
// upright and a notched phone held sideways): each button's hit box lies inside the safe part of the
// picture and no two buttons share a point. The
// picture is what the window shows the game in (an upright window gets a 4:3 picture across its width).
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/prefs_codec.h"
#include "game/screens/level_panel_buttons.h"
#include "game/screens/main_initialization.h"
#include "game/screens/settings_panel.h"
#include "game/services/ads_click.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"
#include "screens_fixture.h"

using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Type::GameState;

namespace {

struct Shape {
    int width, height;
    engine::Screen::Insets safe{};
};
// The last one is a phone with a notch at either side and a home bar, held sideways.
const Shape kShapes[] = {{1136, 640}, {1024, 768}, {2560, 1080}, {720, 1280}, {2340, 1080, {96, 0, 96, 42}}};

struct Button {
    std::string name;
    engine::Rect screen;  // pixels
    const engine::SceneObject* object;
    bool blocker;  // covers the whole picture: it swallows taps under a panel
};

// The camera that draws (and takes taps for) an object's layer: the topmost one that sees it.
engine::Camera* CameraFor(const engine::SceneObject& o) {
    engine::Camera* best = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras()) {
        if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        if (!(c->cullingMask & (1u << o.layer()))) continue;
        if (!best || c->depth >= best->depth) best = c;
    }
    return best;
}

std::string PathOf(const engine::SceneObject& o) {
    std::string p = o.name();
    for (const engine::SceneObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

// Every active item that takes a tap, in picture pixels. A box that covers the whole picture is a blocker
// under a panel, not a button, and the items it covers cannot be reached.
std::vector<Button> Buttons() {
    const float W = static_cast<float>(engine::Screen::width()),
                H = static_cast<float>(engine::Screen::height());
    std::vector<Button> out;
    for (engine::UIItem* item : engine::World::Get().FindComponents<engine::UIItem>()) {
        const engine::SceneObject& o = item->gameObject();
        if (!item->enabled() || !o.activeInHierarchy()) continue;
        engine::Rect w;
        engine::Camera* cam = CameraFor(o);
        if (!cam || !item->WorldHitRect(w)) continue;
        const engine::Vec2 a = cam->WorldToScreenPoint({w.x, w.y});
        const engine::Vec2 b = cam->WorldToScreenPoint({w.x + w.width, w.y + w.height});
        const engine::Rect s{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                             std::abs(b.y - a.y)};
        out.push_back({PathOf(o), s, &o, s.x <= 0 && s.y <= 0 && s.x + s.width >= W && s.y + s.height >= H});
    }
    // Under a blocker only its own panel's buttons take taps.
    const engine::SceneObject* panel = nullptr;
    for (const Button& b : out)
        if (b.blocker) panel = b.object->parent();
    std::vector<Button> reachable;
    for (const Button& b : out) {
        if (b.blocker) continue;
        bool inPanel = !panel;
        for (const engine::SceneObject* q = b.object; q && !inPanel; q = q->parent()) inPanel = q == panel;
        if (inPanel) reachable.push_back(b);
    }
    return reachable;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

namespace {

// A text's laid-out rectangle in world units.
engine::Rect TextRect(engine::TextMesh& t) {
    const engine::Rect b = t.LocalBounds();
    const engine::Transform::Axes ax = t.transform().WorldAxes();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 c : {engine::Vec2{b.x, b.y}, engine::Vec2{b.x + b.width, b.y},
                           engine::Vec2{b.x, b.y + b.height}, engine::Vec2{b.x + b.width, b.y + b.height}}) {
        const engine::Vec2 w = ax(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const engine::Rect& in, const engine::Rect& box) {
    constexpr float e = 1e-3f;
    return in.x >= box.x - e && in.y >= box.y - e && in.x + in.width <= box.x + box.width + e &&
           in.y + in.height <= box.y + box.height + e;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Every shown text under `root` lies inside `box`. Returns how many there are.
int ExpectTextsInside(engine::SceneObject& root, const engine::Rect& box, const std::string& what) {
    int n = 0;
    for (engine::TextMesh* t : engine::World::Get().FindComponents<engine::TextMesh>()) {
        const engine::SceneObject& o = t->gameObject();
        if (!o.activeInHierarchy() || t->text.empty() || !t->font()) continue;
        bool under = false;
        for (const engine::SceneObject* q = &o; q && !under; q = q->parent()) under = q == &root;
        if (!under) continue;
        ++n;
        EXPECT_TRUE(Inside(TextRect(*t), box))
            << what << ": \"" << t->text << "\" at " << Describe(TextRect(*t)) << " leaves " << Describe(box);
    }
    return n;
}

// Nothing outside an open panel (but the walkthrough pill that joins whichever panel shows) draws over
// the panel's dim: the picture behind a panel is dimmed whole.
void ExpectNothingOverTheDim(const engine::SceneObject& panel, const std::string& what) {
    const engine::SceneObject* dimObject = panel.FindChild("Dim");
    ASSERT_NE(dimObject, nullptr) << what;
    const auto* dim = dimObject->GetComponent<engine::Renderable>();
    ASSERT_NE(dim, nullptr) << what;
    for (engine::Renderable* r : engine::Renderable::All()) {
        const engine::SceneObject& o = r->gameObject();
        if (!r->visible() || o.layer() != panel.layer()) continue;
        bool joined = false;
        for (const engine::SceneObject* q = &o; q && !joined; q = q->parent())
            joined = q == &panel || q->name() == "Walkthrough";
        if (joined) continue;
        const bool over =
            r->sortingLayerIndex() > dim->sortingLayerIndex() ||
            (r->sortingLayerIndex() == dim->sortingLayerIndex() && r->sortingOrder >= dim->sortingOrder);
        EXPECT_FALSE(over) << what << ": " << PathOf(o) << " draws over the panel's dim";
    }
}

}  // namespace

class LayoutTest : public ScreensTest {
  protected:
    void TearDown() override {
        engine::Screen::SetSize(1136, 640);
        engine::Screen::SetSafeInsets({});
        ScreensTest::TearDown();
    }
    // Sets the picture a window of that size shows the game in.
    static void UseWindow(Shape s) {
        const engine::PictureArea a = engine::Screen::FitPicture(s.width, s.height);
        engine::Screen::SetSize(a.width, a.height);
        engine::Screen::SetSafeInsets(s.safe);
    }
    // Checks the buttons on screen now: inside the safe part of the picture (screen pixels, y down) and
    // apart. `what` names the screen in failures. Returns how many there are.
    static int Check(const std::string& what) {
        const float W = static_cast<float>(engine::Screen::width()),
                    H = static_cast<float>(engine::Screen::height());
        const engine::Screen::Insets in = engine::Screen::safeInsets();
        const float x0 = static_cast<float>(in.left), x1 = W - static_cast<float>(in.right);
        const float y0 = static_cast<float>(in.top), y1 = H - static_cast<float>(in.bottom);
        const std::vector<Button> buttons = Buttons();
        for (const Button& b : buttons) {
            const engine::Rect& r = b.screen;
            EXPECT_TRUE(r.x >= x0 && r.y >= y0 && r.x + r.width <= x1 && r.y + r.height <= y1)
                << what << ": " << b.name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                << " leaves the safe part of the " << W << "x" << H << " picture";
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i].screen, buttons[j].screen))
                    << what << ": " << buttons[i].name << " and " << buttons[j].name << " overlap";
        return static_cast<int>(buttons.size());
    }
    // Level 3 open and playing (its HUD up).
    bool PlayLevel3() {
        GameConfig::currentLevel = 3;
        return OpenScene("Level3") && RunUntil([] {
                   return GameManager::Instance() && GameManager::Instance()->gameState() == GameState::PLAY;
               });
    }
    static std::string Name(const char* screen, Shape s) {
        return std::string(screen) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
    }
};

// The menu, its settings panel and the options page over it; the page also leaves the menu showing round
// it and keeps its texts inside.
TEST_F(LayoutTest, MenuSettingsAndOptionsKeepEveryButtonInsideAndApart) {
    for (Shape s : kShapes) {
        engine::Engine::Get().Reset();
        Tovelk::Glomper::Game::Utils::PrefsCodec::SetBool(GameConfig::IS_SHOW_INTRO_KEY, false);
        UseWindow(s);
        ASSERT_TRUE(OpenScene("Main"));
        Frames(3);
        EXPECT_EQ(Check(Name("Main", s)), 5);  // play, settings, rate, intro, the hero
        MainInitialization* menu = Find<MainInitialization>();
        ASSERT_NE(menu, nullptr);
        menu->btnSettingOnClick(nullptr);
        Frames(2);
        EXPECT_GE(Check(Name("Main settings", s)), 5);

        auto pages = engine::World::Get().FindComponents<SettingsPanel>();
        ASSERT_EQ(pages.size(), 1u);
        pages[0]->Open();
        Frames(2);
        engine::SceneObject* page = pages[0]->gameObject().FindChild("Page");
        ASSERT_NE(page, nullptr);
        const engine::Rect box = page->FindChild("Panel")->GetComponent<engine::BaseSprite>()->WorldBounds();
        const engine::Rect view = engine::Camera::main()->SafeWorldRect();
        EXPECT_GE(box.x - view.x, 0.06f * view.width) << Name("options", s) << " crowds the left edge";
        EXPECT_GE(view.x + view.width - (box.x + box.width), 0.06f * view.width) << Name("options", s);
        EXPECT_GE(box.y - view.y, 0.04f * view.height) << Name("options", s) << " crowds the bottom edge";
        EXPECT_GE(view.y + view.height - (box.y + box.height), 0.04f * view.height) << Name("options", s);
        EXPECT_GE(ExpectTextsInside(*page, box, Name("options", s)), 11);  // labels, rows and keys
        // The longest status line: waiting for a key.
        pages[0]->BeginRebind(pages[0]->rows.front());
        Frames(1);
        EXPECT_GE(ExpectTextsInside(*page, box, Name("options waiting for a key", s)), 12);
        pages[0]->BeginRebind(pages[0]->rows.front());  // gives up waiting
        // Two sliders, two switches, seven keys, reset and close; nothing of the settings panel under it.
        EXPECT_EQ(Check(Name("options", s)), 13);
    }
}

TEST_F(LayoutTest, LevelGridKeepsAllTwentyTilesInsideAndApart) {
    for (Shape s : kShapes) {
        engine::Engine::Get().Reset();
        UseWindow(s);
        ASSERT_TRUE(OpenScene("Select"));
        Frames(3);
        // The first level's tile, nineteen locked tiles (not buttons), back and sound.
        EXPECT_EQ(Check(Name("Select", s)), 3);
        // The locked tiles take no taps but must be on screen all the same.
        const float W = static_cast<float>(engine::Screen::width());
        int tiles = 0;
        for (engine::Sprite* sp : engine::World::Get().FindComponents<engine::Sprite>()) {
            const engine::SceneObject& o = sp->gameObject();
            if (!o.activeInHierarchy() || !o.parent() || o.parent()->name() != "Grid") continue;
            const engine::Vec3 p = o.transform().position();
            const engine::Vec2 px = engine::Camera::main()->WorldToScreenPoint({p.x, p.y});
            EXPECT_TRUE(px.x > 0 && px.x < W) << Name("Select", s) << ": tile " << o.name() << " off screen";
            ++tiles;
        }
        EXPECT_EQ(tiles, 20);
    }
}

TEST_F(LayoutTest, LevelHudAndItsPanelsKeepEveryButtonInsideAndApart) {
    for (Shape s : kShapes) {
        engine::Engine::Get().Reset();
        UseWindow(s);
        ASSERT_TRUE(PlayLevel3());
        Frames(2);
        GameManager* gm = GameManager::Instance();
        EXPECT_EQ(Check(Name("Level3", s)), 5);  // pause, left, right, A, B
        gm->SetGameState(GameState::PAUSE);
        Frames(2);
        EXPECT_EQ(Check(Name("pause panel", s)), 3);
        // From the third loss on the walkthrough offer joins the panels.
        gm->localDeath = 3;
        gm->SetGameState(GameState::GAMEOVER);
        Frames(2);
        EXPECT_EQ(Check(Name("game-over panel", s)), 4);
        gm->SetNumberStar(2);
        gm->SetGameState(GameState::GAMECOMPLETE);
        Frames(2);
        EXPECT_EQ(Check(Name("complete panel", s)), 4);
        gm->SetGameState(GameState::ADS);
        Frames(2);
        EXPECT_EQ(Check(Name("check-in panel", s)), 2);
    }
}

// Backgrounds fill the view at every shape and keep their proportions.
TEST_F(LayoutTest, BackgroundsCoverTheViewWithoutStretching) {
    for (const char* scene : {"Main", "Select"})
        for (Shape s : kShapes) {
            engine::Engine::Get().Reset();
            Tovelk::Glomper::Game::Utils::PrefsCodec::SetBool(GameConfig::IS_SHOW_INTRO_KEY, false);
            UseWindow(s);
            ASSERT_TRUE(OpenScene(scene));
            Frames(3);
            engine::SceneObject* bg = engine::SceneObject::Find("Background");
            ASSERT_NE(bg, nullptr);
            const engine::Vec3 k = bg->transform().localScale();
            EXPECT_FLOAT_EQ(k.x, k.y) << Name(scene, s);
            const engine::Sprite* sprite = bg->GetComponent<engine::Sprite>();
            ASSERT_TRUE(sprite && sprite->CurrentSprite()) << Name(scene, s);
            const engine::Vec2 size = sprite->CurrentSprite()->size;
            const engine::Rect view = engine::Camera::main()->WorldRect();
            EXPECT_GE(size.x * k.x, view.width - 1e-3f) << Name(scene, s);
            EXPECT_GE(size.y * k.y, view.height - 1e-3f) << Name(scene, s);
        }
}

// Texts stay inside their panels, and the status lines (the skip offer, the check-in's video) read on one
// line whatever they say.
TEST_F(LayoutTest, PanelTextsFitTheirPanels) {
    for (Shape s : kShapes) {
        engine::Engine::Get().Reset();
        UseWindow(s);
        ASSERT_TRUE(PlayLevel3());
        GameManager* gm = GameManager::Instance();
        for (auto [state, name] :
             {std::pair{GameState::PAUSE, "PausePanel"}, std::pair{GameState::GAMEOVER, "OverPanel"},
              std::pair{GameState::GAMECOMPLETE, "CompletePanel"},
              std::pair{GameState::ADS, "CheckInPanel"}}) {
            gm->SetGameState(state);
            Frames(2);
            engine::SceneObject* panel = engine::SceneObject::Find(name);
            ASSERT_TRUE(panel && panel->activeInHierarchy()) << name;
            auto* art = panel->FindChild("Panel")->GetComponent<engine::BaseSprite>();
            ASSERT_NE(art, nullptr);
            const engine::Rect box = art->WorldBounds();
            ExpectTextsInside(*panel, box, Name(name, s));
            // The lines a panel's services write: each on one line inside the panel.
            struct Line {
                const char* panel;
                std::vector<const char*> path;
                std::vector<const char*> texts;
            };
            const Line lines[] = {
                {"OverPanel",
                 {"Skip", "Offer"},
                 {GameOverHolder::kLoadingText, GameOverHolder::kWatchText,
                  GameOverHolder::kNotAvailableText}},
                {"CheckInPanel",
                 {"Status"},
                 {AdsClick::TEXT_AVAILABLE, AdsClick::TEXT_LOADING, AdsClick::TEXT_NOT_AVAILABLE}}};
            for (const Line& line : lines) {
                if (std::string(line.panel) != name) continue;
                engine::SceneObject* o = panel;
                for (const char* part : line.path) o = o ? o->FindChild(part) : nullptr;
                engine::TextMesh* text = o ? o->GetComponent<engine::TextMesh>() : nullptr;
                ASSERT_NE(text, nullptr) << name;
                for (const char* words : line.texts) {
                    text->SetText(words);
                    EXPECT_EQ(text->Layout().size(), 1u) << Name(name, s) << ": \"" << words << "\" wraps";
                    EXPECT_TRUE(Inside(TextRect(*text), box))
                        << Name(name, s) << ": \"" << words << "\" leaves the panel";
                }
            }
        }
    }
}

// The intro at every shape: its card never turns see-through while one picture gives way to the next
// (the menu would show through it), and its captions stay in the view and clear of the skip button.
TEST_F(LayoutTest, IntroCardStaysWholeAndItsCaptionsClearOfTheSkipButton) {
    for (Shape s : kShapes) {
        engine::Engine::Get().Reset();
        UseWindow(s);
        Tovelk::Glomper::Game::Utils::PrefsCodec::SetBool(GameConfig::IS_SHOW_INTRO_KEY, true);
        ASSERT_TRUE(OpenScene("Main"));  // a first visit: the story plays
        engine::SceneObject* card = engine::SceneObject::Find("Story")->FindChild("Card");
        ASSERT_TRUE(RunUntil([card] { return card->activeInHierarchy(); }));
        engine::SceneObject* skip = card->FindChild("Skip");
        ASSERT_NE(skip, nullptr);
        std::set<std::string> seen, faulty;
        int seeThrough = 0;
        for (int frame = 0; frame < 400; ++frame) {
            Frames(1);
            if (!card->activeInHierarchy()) break;  // the story is over
            float opaque = 0;
            for (const char* page : {"Page0", "Page1", "Page2"}) {
                engine::SceneObject* p = card->FindChild(page);
                auto* art = p && p->activeInHierarchy() ? p->GetComponent<engine::BaseSprite>() : nullptr;
                if (art) opaque = std::max(opaque, art->color.a);
            }
            seeThrough += opaque < 0.99f;
            engine::Rect hit;
            ASSERT_TRUE(skip->GetComponent<engine::UIItem>()->WorldHitRect(hit));
            const engine::Rect view = engine::Camera::main()->SafeWorldRect();
            for (engine::TextMesh* t : engine::World::Get().FindComponents<engine::TextMesh>()) {
                const engine::SceneObject& o = t->gameObject();
                if (!o.activeInHierarchy() || o.name().rfind("Caption", 0) != 0 || !t->font()) continue;
                seen.insert(o.name());
                const engine::Rect r = TextRect(*t);
                if (faulty.count(o.name())) continue;  // one report per caption and shape
                if (!Inside(r, view) || Overlap(r, hit)) {
                    faulty.insert(o.name());
                    ADD_FAILURE() << Name(o.name().c_str(), s) << ": \"" << t->text << "\" at " << Describe(r)
                                  << (Overlap(r, hit) ? " runs under the skip button" : " leaves the view");
                }
            }
        }
        EXPECT_EQ(seen.size(), 3u) << Name("intro", s);
        EXPECT_EQ(seeThrough, 0) << Name("intro", s) << ": frames with no whole picture on the card";
    }
}

// Behind every panel the picture is dimmed whole, on a plain level and in the duel (its health bars, and
// its count-in when the player pauses during it); a row that lost a button (no skip on the last level)
// stays centred.
TEST_F(LayoutTest, APanelDrawsOverEverythingBehindIt) {
    ASSERT_TRUE(PlayLevel3());
    GameManager* gm = GameManager::Instance();
    for (auto [state, name] :
         {std::pair{GameState::PAUSE, "PausePanel"}, std::pair{GameState::GAMEOVER, "OverPanel"},
          std::pair{GameState::GAMECOMPLETE, "CompletePanel"}, std::pair{GameState::ADS, "CheckInPanel"}}) {
        gm->localDeath = 3;  // the walkthrough pill shows too
        gm->SetGameState(state);
        Frames(2);
        ExpectNothingOverTheDim(*engine::SceneObject::Find(name), std::string("Level3 ") + name);
    }

    engine::Engine::Get().Reset();
    GameConfig::currentLevel = 20;
    ASSERT_TRUE(OpenScene("Level20"));
    ASSERT_TRUE(RunUntil(
        [] { return GameManager::Instance() && GameManager::Instance()->gameState() == GameState::PLAY; }));
    Frames(10);  // the count-in is on
    gm = GameManager::Instance();
    gm->SetGameState(GameState::PAUSE);
    Frames(2);
    ExpectNothingOverTheDim(*engine::SceneObject::Find("PausePanel"), "Level20 paused in the count-in");
    gm->SetGameState(GameState::GAMEOVER);
    Frames(2);
    engine::SceneObject* over = engine::SceneObject::Find("OverPanel");
    ExpectNothingOverTheDim(*over, "Level20 OverPanel");
    ASSERT_FALSE(over->FindChild("Skip")->activeSelf()) << "the last level cannot be skipped";
    const float menu = over->FindChild("Menu")->transform().localPosition().x;
    const float restart = over->FindChild("Restart")->transform().localPosition().x;
    EXPECT_LT(menu, restart);
    EXPECT_FLOAT_EQ(menu, -restart) << "the two buttons left are not centred";
}
