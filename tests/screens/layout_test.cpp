// Every screen at the shapes players bring (a 16:9 phone, a 4:3 tablet, a 21:9 monitor, a phone held
// upright and a notched phone held sideways): each button's hit box lies inside the safe part of the
// picture and no two buttons share a point. The
// picture is what the window shows the game in (an upright window gets a 4:3 picture across its width).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/prefs_codec.h"
#include "game/screens/main_initialization.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/toolkit/sprite.h"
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
    static std::string Name(const char* screen, Shape s) {
        return std::string(screen) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
    }
};

TEST_F(LayoutTest, MenuAndSettingsKeepEveryButtonInsideAndApart) {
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
        GameConfig::currentLevel = 3;
        ASSERT_TRUE(OpenScene("Level3"));
        ASSERT_TRUE(RunUntil([] {
            return GameManager::Instance() && GameManager::Instance()->gameState() == GameState::PLAY;
        }));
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
