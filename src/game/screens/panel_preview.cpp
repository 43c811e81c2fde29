/*
 * Opens one chosen panel without playing to it when the program runs with --show-panel. A startup
 * hook checks the name and, if it is known, adds a listener that creates a PanelPreview object
 * once a scene has loaded. The component then waits in Update until its scene can show the panel:
 * a menu page needs a MainInitialization, a level panel a GameManager in the PLAY state. It opens
 * the panel once and stays idle afterwards.
 */
#include "game/screens/panel_preview.h"

#include <array>

#include "game/core/game_manager.h"
#include "game/screens/main_initialization.h"
#include "game/screens/settings_panel.h"
#include "platform/app/app.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Type::GameState;

namespace {
// Update, the flag's help text and the warning below spell these names out again, so a new panel
// has to be added in each place.
constexpr std::array<const char*, 7> kPanels{"pause",   "over",     "walkthrough", "complete",
                                             "checkin", "settings", "options"};
}

bool PanelPreview::Known(const std::string& name) {
    for (const char* p : kPanels)
        if (name == p) return true;
    return false;
}

// With delayFrames at 20 the first 19 updates return and the 20th goes on. While the menu or the
// PLAY state is missing, shown_ stays false and the next update tries again.
void PanelPreview::Update() {
    if (shown_ || ++frames_ < delayFrames) return;
    if (panel == "settings" || panel == "options") {
        // The menu's pages, opened as their buttons do.
        auto menus = engine::World::Get().FindComponents<MainInitialization>();
        if (menus.empty()) return;
        shown_ = true;
        menus.front()->btnSettingOnClick(nullptr);
        if (panel == "options")
            for (SettingsPanel* page : engine::World::Get().FindComponents<SettingsPanel>()) page->Open();
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameState() != GameState::PLAY) return;
    shown_ = true;
    if (panel == "pause") {
        gm->SetGameState(GameState::PAUSE);
    } else if (panel == "over" || panel == "walkthrough") {
        // The walkthrough button joins the panels from the third loss in a visit on.
        gm->localDeath = panel == "walkthrough" ? 3 : 1;
        gm->SetGameState(GameState::GAMEOVER);
    } else if (panel == "complete") {
        // The stars come before the state, so whatever reacts to GAMECOMPLETE already finds 2 of
        // them.
        gm->SetNumberStar(2);
        gm->SetGameState(GameState::GAMECOMPLETE);
    } else if (panel == "checkin") {
        gm->SetGameState(GameState::ADS);
    }
}

GLOMPER_REGISTER_COMPONENT(PanelPreview, [](auto& t) { t.Field("panel", &PanelPreview::panel); });

namespace {
const bool registered [[maybe_unused]] = [] {
    engine::AppHooks::AddFlag(
        "--show-panel", true,
        "open a level panel once the level plays (pause, over, walkthrough, complete, checkin) or a menu "
        "page (settings, options)");
    engine::AppHooks::AddStartup(60, [](const engine::AppOptions& opt) {
        const std::string panel = opt.Value("--show-panel");
        if (panel.empty()) return true;
        if (!PanelPreview::Known(panel)) {
            engine::Log::Warnf(
                "--show-panel {}: not one of pause, over, walkthrough, complete, checkin, settings, options",
                panel);
            return true;
        }
        // The listener outlives this call and therefore keeps its own copy of the name.
        engine::SceneManager::AddLoadedListener([panel](const std::string&) {
            engine::SceneObject* o = engine::SceneObject::Create("PanelPreview");
            o->AddComponent<PanelPreview>()->panel = panel;
        });
        return true;
    });
    return true;
}();
}  // namespace
