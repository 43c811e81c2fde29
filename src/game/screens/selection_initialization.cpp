/*
 * Runs the level selection screen: it builds the button grid, loads the tapped level, leads back
 * to the main menu and shows the death count with its dialogs. A tap on a level reads the number
 * from the button's label, stores it in GameConfig::currentLevel and starts a loading routine on
 * the ResourceManager, whose finish callback changes to the level's scene. The components share no
 * pointers to each other; they meet in GameConfig, the stored preferences and the manager
 * instances. Leaving is refused while a transition exists, so one exit runs at a time.
 */
#include "game/screens/selection_initialization.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "game/core/game_config.h"
#include "game/core/prefs_codec.h"
#include "game/resources/observers.h"
#include "game/resources/resource_manager.h"
#include "game/screens/dialog_manager.h"
#include "game/screens/screen_flow.h"
#include "game/services/ad_flows.h"
#include "game/services/ad_manager.h"
#include "game/services/firebase_manager.h"
#include "game/transitions/transition_kit.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"

using engine::Log;
using Tovelk::Glomper::Game::Manager::DialogManager;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

// Both components are written when both are present, so the observer and the mesh agree.
void SetLabelText(engine::SceneObject* label, const std::string& text) {
    if (!label) return;
    if (auto* o = label->GetComponent<TextMeshObserver>()) o->SetText(text);
    if (auto* t = label->GetComponent<engine::TextMesh>()) t->SetText(text);
}

// The mesh is asked first because it holds the text on display; the observer's text is used only
// without a mesh. A null label and one with neither component both give an empty string.
std::string LabelText(const engine::SceneObject* label) {
    if (!label) return {};
    if (auto* t = label->GetComponent<engine::TextMesh>()) return t->text;
    if (auto* o = label->GetComponent<TextMeshObserver>()) return o->text;
    return {};
}

// Missing entries are added as 0 and existing ones keep their place: with MAX_LEVEL at 5, a stored
// {3, 2} would become {3, 2, 0, 0, 0}. An array that is already long enough is returned unchanged
// and not written again.
std::vector<int> SelectionInitialization::LoadStars() {
    std::vector<int> stars = PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY);
    if (static_cast<int>(stars.size()) < GameConfig::MAX_LEVEL) {
        stars.resize(GameConfig::MAX_LEVEL, 0);
        PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, stars);
    }
    return stars;
}

LevelGrid SelectionInitialization::Layout() const {
    return {refActiveButton, refCurrentButton, refDeactiveButton, leftTop,
            distanceX,       distanceY,        distanceSpace};
}

// The object can be enabled more than once; built_ keeps a second enable from adding another set
// of buttons.
void SelectionInitialization::OnEnable() {
    if (built_) return;
    built_ = true;
    buttons_ = Layout().Build(
        gameObject(),
        [](engine::SceneObject* b, int level) { SetLabelText(b->FindChild("Label"), std::to_string(level)); },
        false);
}

void SelectionInitialization::Start() {
    ScreenFlow::ApplyStoredAudio();
    // These three were handed to the grid as its references; hidden, they do not show beside the
    // buttons built for the levels.
    for (engine::SceneObject* ref : {refActiveButton, refCurrentButton, refDeactiveButton})
        if (ref) ref->SetActive(false);
    if (refDeathText)
        refDeathText->SetText(
            GameConfig::Format(GameConfig::FORMAT_TMP_DEATH,
                               {std::to_string(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0))}));
    // The height test comes first so that the division never has a zero divisor.
    if (background && engine::Screen::height() > 0 && engine::Screen::width() / engine::Screen::height() > 1)
        background->transform().SetLocalScale({1.1f, 1, 1});
    if (AdManager* ads = AdManager::Instance())
        if (ads->isAvailableAd(ads->GetDefaultAdBanner())) ads->HideAd(ads->GetDefaultAdBanner());
}

void SelectionInitialization::OnBackClick(engine::UIItem*) {
    if (Tovelk::Game::Transition::TransitionKit::Current()) return;  // already on the way out
    ScreenFlow::DirectionalWipeTo("Main", -1);
}

void SelectionInitialization::OnMovieClick(engine::UIItem*) {}

// All three are hidden first, so a repeated call leaves no earlier rating visible. A number
// outside 1 to 3, such as 0 for a level without stars, shows none.
void ActiveButtonHandler::SetStar(int number) {
    for (engine::SceneObject* s : {refOneStar, refTwoStar, refThreeStar})
        if (s) s->SetActive(false);
    engine::SceneObject* shown = number == 1   ? refOneStar
                                 : number == 2 ? refTwoStar
                                 : number == 3 ? refThreeStar
                                               : nullptr;
    if (shown) shown->SetActive(true);
}

// The whole label has to be a number: "12" gives 12, while "12a", " 12" and an empty label give 0.
// A negative number comes through as it is, and Click's range check turns it away.
int LevelClick::LabelLevel() const {
    const std::string text = LabelText(gameObject().FindChild("Label"));
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return n;
}

void LevelClick::Click() {
    ResourceManager* rm = ResourceManager::Instance();
    if (ScreenFlow::Leaving("LevelClick")) return;  // one level load at a time
    const int n = LabelLevel();
    if (n < 1 || n > GameConfig::MAX_LEVEL) {
        Log::Warning("LevelClick: no level number on " + gameObject().Path());
        return;
    }
    // This has to be set before the job starts, since FinishJob takes the scene from it and not
    // from the label.
    GameConfig::currentLevel = n;
    // The table counts levels from 0, so the button labelled 1 looks up key 0.
    auto list = GameConfig::LevelIdWithResource.find(n - 1);
    if (rm && list != GameConfig::LevelIdWithResource.end()) {
        // Old handlers are cleared before the new ones are set; the other way round this would
        // drop the ones just assigned.
        rm->ClearAllEvent();
        rm->loadedFinish = [this] { FinishJob(); };
        rm->RemoveCollection("MainCollection");
        rm->checkingAds = [this] { CheckingAdsJob(); };
        // The callbacks hold a plain pointer to this button, so it has to exist for as long as the
        // job can call them.
        StartRoutine(rm->LoadingJobWithAds(
            list->second, 1.0f, [this] { InitAdsJob(); }, 0.5f, 5.0f));
    }
    if (ScreenFlow::AnalyticsOn()) {
        engine::json::Json p = engine::json::Json::object();
        p[FirebaseManager::PARAM_LEVEL_NAME] = "Start_Level_" + std::to_string(n);
        FirebaseManager::Instance()->LogEvent(FirebaseManager::EVENT_LEVEL_START, p);
    }
}

void LevelClick::FinishJob() {
    Log::Infof("FinishJob GameConfig.currentLevel {}", GameConfig::currentLevel);
    ScreenFlow::WindTo(GameConfig::LevelSceneName(GameConfig::currentLevel));
}

// The answer goes back through rm->hasAds and not through a return value. Without both managers
// the flag keeps its earlier value.
void LevelClick::CheckingAdsJob() {
    ResourceManager* rm = ResourceManager::Instance();
    AdManager* ads = AdManager::Instance();
    if (rm && ads) rm->hasAds = AdFlows::CheckingAdsJob(ads->GetDefaultAdInterstitial());
}

void LevelClick::InitAdsJob() {
    AdFlows::PreloadDefaultUnits(true);
}

void BackSelectClick::Update() {
    // A held back key goes home at once, without a transition; not over a dialog or a scene change.
    if (leaving_ || !engine::Input::BackKey()) return;
    if (auto* d = DialogManager::Instance(); d && d->isShowed) return;
    if (Tovelk::Game::Transition::TransitionKit::Current()) return;
    // Stays set for the life of this component, so a key still held on the next update does not
    // ask for the scene again.
    leaving_ = true;
    engine::SceneManager::LoadScene("Main");
}

// Unlike the back key, the button leaves with a fade. It needs no leaving_ flag: the running
// transition refuses the second tap.
void BackSelectClick::Click() {
    if (auto* d = DialogManager::Instance(); d && d->isShowed) return;
    if (Tovelk::Game::Transition::TransitionKit::Current()) return;
    ScreenFlow::FadeTo("Main");
}

// The mesh has to be looked up before RefreshText, which writes to it. HandleDialog is called here
// for the dialog it may open; its answer is not used.
void DeathHandler::Start() {
    deathText = GetComponent<engine::TextMesh>();
    ScreenFlow::EnsureMenuMusic();
    RefreshText();
    HandleDialog(GameConfig::lastWinedLevel);
}

void DeathHandler::RefreshText() {
    const int deaths = engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0);
    Log::Infof("RefreshText: {}", deaths);
    const std::string text = GameConfig::Format(GameConfig::FORMAT_TMP_DEATH, {std::to_string(deaths)});
    if (deathText) deathText->SetText(text);
    if (auto* o = GetComponent<TextMeshObserver>()) o->text = text;  // in case the observer binds later
}

// The invitation is checked before the stars, so when both are due only the invitation opens.
// False also comes back when there is no dialog manager or a dialog is already up. A level with no
// entry in requiredStarToUnlock needs no stars and gives true.
bool DeathHandler::HandleDialog(int levelClicked) {
    DialogManager* dialog = DialogManager::Instance();
    if (!dialog || dialog->isShowed) return false;
    const int invites = engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_FACEBOOK_KEY, 0);
    Log::Infof("numberFaceDeaths: {}", invites);
    auto close = [] {
        if (auto* d = DialogManager::Instance()) d->Dismiss();
    };
    if (invites >= GameConfig::MAX_DEATHS_SHOW_INVITE) {
        // The count starts over as the invitation opens, so the next one waits until
        // MAX_DEATHS_SHOW_INVITE is reached again.
        engine::Prefs::SetInt(GameConfig::NUMBER_DEATH_FACEBOOK_KEY, 0);
        dialog->Setting(2, std::string(GameConfig::FORMAT_TMP_INVITE), 0.5f, nullptr, nullptr, close);
        dialog->Show();
        return false;
    }
    auto need = GameConfig::requiredStarToUnlock.find(levelClicked);
    if (levelClicked < 0 || need == GameConfig::requiredStarToUnlock.end()) return true;
    const std::vector<int> stars = PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY);
    if (stars.empty()) return true;
    int sum = 0;
    // Only entries with an index below levelClicked count. For levelClicked 3 and stars {3, 2, 1,
    // 3} the sum is 3 + 2 + 1 = 6: a need of 6 lets the level open, a need of 7 brings up the
    // dialog. The second condition covers a stored array shorter than levelClicked.
    for (int i = 0; i < levelClicked && i < static_cast<int>(stars.size()); ++i) {
        const int n = stars[static_cast<std::size_t>(i)];
        // A level offers at most three stars; anything else in the save counts as none.
        if (n < 0 || n > 3) {
            Log::Errorf("{} entry {} holds {} stars; counted as 0", GameConfig::ARRAY_STAR_LEVEL_KEY, i, n);
            continue;
        }
        sum += n;
    }
    if (sum >= need->second) return true;
    dialog->Setting(1,
                    GameConfig::Format(GameConfig::FORMAT_TMP_NEED_STAR,
                                       {std::to_string(sum), std::to_string(need->second)}),
                    0.5f, close, nullptr, nullptr);
    dialog->Show();
    return false;
}

GLOMPER_REGISTER_COMPONENT(SelectionInitialization, [](auto& t) {
    t.Field("background", &SelectionInitialization::background)
        .Field("refActiveButton", &SelectionInitialization::refActiveButton)
        .Field("refCurrentButton", &SelectionInitialization::refCurrentButton)
        .Field("refDeactiveButton", &SelectionInitialization::refDeactiveButton)
        .Field("refDeathText", &SelectionInitialization::refDeathText)
        .Field("leftTop", &SelectionInitialization::leftTop)
        .Field("distanceX", &SelectionInitialization::distanceX)
        .Field("distanceY", &SelectionInitialization::distanceY)
        .Field("distanceSpace", &SelectionInitialization::distanceSpace);
});
GLOMPER_REGISTER_MESSAGES(SelectionInitialization, [](auto& m) {
    m.Method("OnBackClick", &SelectionInitialization::OnBackClick)
        .Method("OnMovieClick", &SelectionInitialization::OnMovieClick);
});
GLOMPER_REGISTER_COMPONENT(ActiveButtonHandler, [](auto& t) {
    t.Field("refOneStar", &ActiveButtonHandler::refOneStar)
        .Field("refTwoStar", &ActiveButtonHandler::refTwoStar)
        .Field("refThreeStar", &ActiveButtonHandler::refThreeStar);
});
GLOMPER_REGISTER_COMPONENT(LevelClick, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(LevelClick, [](auto& m) { m.Method("Click", &LevelClick::Click); });
GLOMPER_REGISTER_COMPONENT(BackSelectClick, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(BackSelectClick, [](auto& m) { m.Method("Click", &BackSelectClick::Click); });
GLOMPER_REGISTER_COMPONENT(DeathHandler, [](auto&) {});
