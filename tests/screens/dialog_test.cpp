// The dialog box's two forms and its buttons, its single instance, and the selection screen's gate
// that opens it (the invitation after many deaths, the stars needed before a level).
#include <climits>

#include "game/core/prefs_codec.h"
#include "game/screens/dialog_manager.h"
#include "game/screens/selection_initialization.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"
#include "screens_fixture.h"

using Tovelk::Glomper::Game::Manager::DialogManager;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace {
// Builds a dialog by hand or from its prefab, configures it with Setting, opens it with Show, then
// clicks and reads back visibility, text and callback counts. Setting chooses the form, the text
// with its height, and the actions; Click decides by the item it is given. The selection screen's
// gate is tested through the same dialog, with star and death counts handed over in the stored
// preferences.
struct DialogParts {
    DialogManager* dialog;
    engine::UIItem *ok, *cancel, *confirm;
    engine::SceneObject* loading;
};
DialogParts MakeDialog(const std::string& name = "Dialog") {
    auto* root = engine::SceneObject::Create(name);
    auto* holder = engine::SceneObject::Create("Holder", root);
    auto item = [holder](const char* n) {
        auto* o = engine::SceneObject::Create(n, holder);
        o->SetTag(n);
        return o->AddComponent<engine::UIItem>();
    };
    // Braces evaluate left to right, so the children are created in this order. The dialog pointer
    // stays null until the component exists and is wired.
    DialogParts p{nullptr, item("OK"), item("Cancel"), item("Confirm"),
                  engine::SceneObject::Create("Loading", holder)};
    auto* d = root->AddComponent<DialogManager>();
    d->holder = holder;
    d->okItem = p.ok, d->cancelItem = p.cancel, d->confirmItem = p.confirm;
    d->loadingItem = p.loading;
    d->contentText = engine::SceneObject::Create("Content", holder)->AddComponent<engine::TextMesh>();
    // Only the holder is hidden. The root that carries the component stays active, so the dialog
    // can run while closed.
    holder->SetActive(false);
    p.dialog = d;
    return p;
}
// Reads the object's own flag and not its parents', so true does not mean that the holder is open.
bool Shown(engine::Component* c) {
    return c->gameObject().activeSelf();
}
}  // namespace

// One dialog goes through three settings in a row, so anything left over from the form before,
// such as a lit loading indicator, would fail the later checks.
TEST_F(ScreensTest, DialogFormsAndButtons) {
    DialogParts p = MakeDialog();
    DialogManager* d = p.dialog;

    // One button with no text: OK together with the loading indicator.
    d->Setting(1, std::nullopt, 0.5f, nullptr, nullptr, nullptr);
    d->Show();
    EXPECT_TRUE(Shown(p.ok));
    EXPECT_FALSE(Shown(p.cancel));
    EXPECT_FALSE(Shown(p.confirm));
    EXPECT_TRUE(p.loading->activeSelf());
    d->Click(p.ok);  // no action: only closes
    EXPECT_FALSE(d->isShowed);
    EXPECT_FALSE(d->holder->activeSelf());

    // Two buttons with a text placed at the offset.
    int confirmed = 0, cancelled = 0;
    // The last three arguments are the OK, cancel and confirm actions, in that order.
    d->Setting(
        2, std::string("Sure?"), 0.7f, nullptr, [&] { ++cancelled; }, [&] { ++confirmed; });
    d->Show();
    EXPECT_FALSE(Shown(p.ok));
    EXPECT_TRUE(Shown(p.cancel) && Shown(p.confirm));
    EXPECT_FALSE(p.loading->activeSelf());
    EXPECT_EQ(d->contentText->text, "Sure?");
    EXPECT_FLOAT_EQ(d->contentText->gameObject().transform().localPosition().y, 0.7f);
    d->Click(p.confirm);  // stays open with the indicator until the action closes it
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(d->isShowed);
    EXPECT_TRUE(p.loading->activeSelf());
    // Unlike confirm, cancel closes the dialog itself after running its action, even while the
    // indicator is on.
    d->Click(p.cancel);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(d->isShowed);

    // Confirm without an action does nothing.
    d->Setting(2, std::nullopt, 0, nullptr, nullptr, nullptr);
    d->Show();
    d->Click(p.confirm);
    EXPECT_TRUE(d->isShowed);
    EXPECT_FALSE(p.loading->activeSelf());
}

// The instance made first wins. The later one takes its whole object with it, not just the
// component, and the frame gives that removal time to happen.
TEST_F(ScreensTest, SecondDialogRemovesItself) {
    DialogParts first = MakeDialog("First");
    MakeDialog("Second");
    Frames(1);
    EXPECT_EQ(DialogManager::Instance(), first.dialog);
    EXPECT_EQ(engine::SceneObject::Find("Second"), nullptr);
    EXPECT_EQ(engine::World::Get().FindComponents<DialogManager>().size(), 1u);
}

TEST_F(ScreensTest, StarGateAndInvitation) {
    DialogParts p = MakeDialog();
    auto* gate = engine::SceneObject::Create("Deaths")->AddComponent<DeathHandler>();
    // One entry per level, with level 1 at index 0. True from the gate lets the player go on;
    // false means a dialog is open.
    std::vector<int> stars(20, 0);
    stars[0] = 3, stars[1] = 3, stars[2] = 3, stars[3] = 3;  // 12 over levels 1-4
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, stars);

    EXPECT_TRUE(gate->HandleDialog(-1));
    EXPECT_TRUE(gate->HandleDialog(4));   // no gate before level 5
    EXPECT_FALSE(gate->HandleDialog(5));  // 12 of the 13 needed after level 5
    EXPECT_TRUE(p.dialog->isShowed);
    EXPECT_EQ(p.dialog->type(), 1);
    EXPECT_EQ(p.dialog->contentText->text,
              "Total your star is 12 .\n Need at least 13 star to open more level.");
    EXPECT_FALSE(gate->HandleDialog(5));  // already showing
    p.dialog->Click(p.ok);
    EXPECT_FALSE(p.dialog->isShowed);

    // 12 + 1 = 13, exactly the number needed, so the limit itself passes.
    stars[4] = 1;
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, stars);
    EXPECT_TRUE(gate->HandleDialog(5));
    EXPECT_FALSE(p.dialog->isShowed);

    // Counts no level offers (a hand-edited or corrupt save) count as none, and cannot overflow the sum.
    stars[0] = INT_MAX, stars[1] = INT_MAX, stars[2] = -7;
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, stars);
    // The three bad counts add nothing, which leaves 3 for level 4 and 1 for level 5: a total of
    // 4.
    EXPECT_FALSE(gate->HandleDialog(5));
    EXPECT_EQ(p.dialog->contentText->text,
              "Total your star is 4 .\n Need at least 13 star to open more level.");
    p.dialog->Click(p.ok);

    // Level 1 has no star gate, so the refusal below comes from the death count alone.
    engine::Prefs::SetInt(GameConfig::NUMBER_DEATH_FACEBOOK_KEY, 12);
    EXPECT_FALSE(gate->HandleDialog(1));
    EXPECT_EQ(p.dialog->type(), 2);
    // Opening the invitation starts the count again. The default of -1 tells a stored 0 from a
    // missing key.
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_FACEBOOK_KEY, -1), 0);
    p.dialog->Click(p.confirm);  // the confirm action closes it
    EXPECT_FALSE(p.dialog->isShowed);
}

TEST_F(ScreensTest, DialogBoxPrefabButtonsReachTheDialog) {
    // The scene holds nothing but a reference to the prefab, so all the wiring tested here is the
    // prefab's own.
    nlohmann::json doc = {{"objects", nlohmann::json::array({{{"prefab", "DialogBox"}}})}};
    engine::SceneFileResult r = engine::SceneFile::Parse(doc, "dialog prefab");
    ASSERT_TRUE(r.ok()) << r.error;
    // The world takes ownership of each root, and the pointers left in the result are not to be
    // used afterwards.
    for (auto& root : r.roots) engine::World::Get().Adopt(std::move(root));
    Frames(1);
    DialogManager* d = DialogManager::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->holder->activeSelf());
    int oks = 0;
    d->Setting(
        1, std::string("Hello"), 0.5f, [&] { ++oks; }, nullptr, nullptr);
    d->Show();
    Frames(1);
    // Clicks the button itself instead of calling Click on the dialog, so a prefab button that is
    // not connected fails here. The count of exactly 1 also catches a click delivered twice.
    d->okItem->SimulateClick();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(d->isShowed);
}
