// The sprite toolkit without a window: conversions, animation timing, the animator, UI items, the
// resource store against the baked data, and scene files that use the toolkit's components.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/engine.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/line.h"
#include "platform/render/polygon_fill.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/animator.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"

using namespace engine;

namespace toolkittest {

// Receives named messages and counts them.
class Receiver : public Component {
    GLOMPER_COMPONENT(Receiver)
  public:
    // One counter per handler, so a test can tell a message that came twice from one that came
    // once.
    int ends = 0, clicks = 0, toggles = 0, completes = 0;
    // Held as the base type, so that a UIItem and a ToggleButton can both be compared with it. It
    // is not owned and just records who sent last.
    Object* lastSender = nullptr;
    void EndAnimation() { ++ends; }
    void OnClick(UIItem* item) {
        ++clicks;
        lastSender = item;
    }
    void OnToggle(ToggleButton* t) {
        ++toggles;
        lastSender = t;
    }
    void OnComplete() { ++completes; }
};
// The lambda declares no fields. Registering the type is what lets a scene text name it as "type":
// "Receiver".
GLOMPER_REGISTER_COMPONENT(Receiver, [](auto&) {});
// Senders hold a handler as a plain string, and this table turns the string into a method. The
// names here must match the strings the tests assign, or the message finds no method.
GLOMPER_REGISTER_MESSAGES(Receiver, [](auto& m) {
    m.Method("EndAnimation", &Receiver::EndAnimation)
        .Method("OnClick", &Receiver::OnClick)
        .Method("OnToggle", &Receiver::OnToggle)
        .Method("OnComplete", &Receiver::OnComplete);
});

// A collection without pages (headless code never draws): sprites "a", "b" and "wide" (64 x 32 texels).
SpriteCollectionPtr FakeCollection(const std::string& name = "Fake") {
    auto c = std::make_shared<SpriteCollection>();
    c->name = name;
    // 64 bytes are 4 x 4 pixels of 4 channels, all at 255. The byte count has to follow the two
    // sizes if they change.
    c->textures.push_back(Texture::FromPixels(name + "_0", 4, 4, std::vector<std::uint8_t>(64, 255)));
    // The last pair of each sprite is its size in units, worked out by hand at 64 texels per unit:
    // 16 / 64 = 0.25, 64 / 64 = 1 and 32 / 64 = 0.5. Change it together with the texel size before
    // it.
    c->sprites = {{"a", 0, 0, 0, 16, 16, {0.5f, 0.5f}, {0.25f, 0.25f}},
                  {"b", 0, 0, 0, 16, 16, {0.5f, 0.5f}, {0.25f, 0.25f}},
                  {"wide", 0, 0, 0, 64, 32, {0.5f, 0.5f}, {1.0f, 0.5f}}};
    // The page size is passed in as 128 x 128 and is not that of the 4 x 4 texture, so the 64
    // texel wide sprite fits on the page.
    c->ComputeUvs({{128, 128}});
    return c;
}

// Builds two clips over the sprites of `c`: "Idle", looping, 2 frames at 10 fps (0.2 s a round),
// and "Take", playing once, 6 frames at 12 fps (0.5 s). The frame counts in the tests are derived
// from these numbers.
AnimationLibraryPtr FakeLibrary(const SpriteCollectionPtr& c) {
    auto lib = std::make_shared<AnimationLibrary>();
    lib->name = "FakeAnimation";
    AnimationClip once{"Take", 12, WrapMode::Once, {}};
    // The sprites alternate, so each step changes the picture, and "Take" ends on "b" while it
    // starts on "a". That is how a test tells a clip resting on its last frame from one that was
    // reset.
    for (const char* s : {"a", "b", "a", "b", "a", "b"}) once.frames.push_back({c->name, s, nullptr, -1});
    AnimationClip loop{
        "Idle", 10, WrapMode::Loop, {{c->name, "a", nullptr, -1}, {c->name, "b", nullptr, -1}}};
    // The order matters: index 0 is "Idle" and index 1 is "Take", which the test of the default
    // clip picks by number.
    lib->clips = {loop, once};
    // The frames above carry just names, with a null collection and index -1. This call binds them
    // to `c`.
    for (auto& clip : lib->clips) clip.SetCollection(c);
    return lib;
}

class ToolkitTest : public ::testing::Test {
  protected:
    // The data folder is set for all tests of the group, because the store and scene tests read
    // the baked collections, fonts and animations from it.
    void SetUp() override {
        Engine::Get().Reset();
        Engine::Get().SetHeadless(true);
        Paths::SetDataDir(GLOMPER_DATA_DIR);
    }
    // The engine is emptied first: components hold shared pointers to collections and fonts, and
    // the store is then asked to drop what is no longer in use.
    void TearDown() override {
        Engine::Get().Reset();
        ResourceStore::UnloadUnusedAssets();
    }
    // Steps of exactly 1/60 s make the timing repeatable: 6 frames are 0.1 s and 30 frames are 0.5
    // s, whatever the machine's speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
    }
};

TEST_F(ToolkitTest, BordersAndClipsConvertFromTexels) {
    // The sliced observer's example: a 64 x 32 texel sprite with borders (16, 16, 8, 8) -> 0.25 each.
    Vec4 f = SlicedSprite::BorderFractions({64, 32}, {16, 16, 8, 8});
    // The borders of 16 are divided by the width and those of 8 by the height: 16 / 64 and 8 / 32
    // both give 0.25.
    EXPECT_FLOAT_EQ(f.x, 0.25f);
    EXPECT_FLOAT_EQ(f.y, 0.25f);
    EXPECT_FLOAT_EQ(f.z, 0.25f);
    EXPECT_FLOAT_EQ(f.w, 0.25f);

    SceneObject* o = SceneObject::Create("Bar");
    auto* sliced = o->AddComponent<SlicedSprite>();
    // Texel borders become fractions of the bound sprite's size, so without a sprite there is
    // nothing to divide by and the call reports failure.
    EXPECT_FALSE(sliced->SetBorderTexels({16, 16, 8, 8})) << "no sprite bound yet";
    ASSERT_TRUE(sliced->SetSprite(FakeCollection(), "wide"));
    ASSERT_TRUE(sliced->SetBorderTexels({16, 16, 8, 8}));
    EXPECT_FLOAT_EQ(sliced->borderLeft, 0.25f);
    EXPECT_FLOAT_EQ(sliced->borderRight, 0.25f);
    EXPECT_FLOAT_EQ(sliced->borderTop, 0.25f);
    EXPECT_FLOAT_EQ(sliced->borderBottom, 0.25f);
    // Dimensions are texels: 128 x 32 texels at 64 per unit is 2 x 0.5 units, centred.
    sliced->dimensions = {128, 32};
    Rect b = sliced->LocalBounds();
    EXPECT_FLOAT_EQ(b.width, 2.0f);
    EXPECT_FLOAT_EQ(b.x, -1.0f);

    auto* clipped = SceneObject::Create("Clip")->AddComponent<ClippedSprite>();
    ASSERT_TRUE(clipped->SetSprite(FakeCollection(), "wide"));
    // Position and size are both turned into fractions of the 64 x 32 sprite: 16 / 64 = 0.25, 8 /
    // 32 = 0.25, 32 / 64 = 0.5 and 16 / 32 = 0.5.
    ASSERT_TRUE(clipped->SetClipTexels({16, 8, 32, 16}));
    Rect r = clipped->clipRect();
    EXPECT_FLOAT_EQ(r.x, 0.25f);
    EXPECT_FLOAT_EQ(r.y, 0.25f);
    EXPECT_FLOAT_EQ(r.width, 0.5f);
    EXPECT_FLOAT_EQ(r.height, 0.5f);
}

// The clip skips showing a frame it already shows, but only while the sprite really still shows it.
TEST_F(ToolkitTest, PlayingClipPutsItsFrameBackWhenSomethingElseChangedTheSprite) {
    auto coll = FakeCollection();
    auto* anim = SceneObject::Create("Flag")->AddComponent<AnimatedSprite>();
    anim->SetLibrary(FakeLibrary(coll));
    anim->Play("Idle");  // "a" for 0.1 s, then "b"
    Frames(2);
    ASSERT_EQ(anim->sprite()->spriteName, "a");
    // Changes the picture behind the clip's back. The clip is still on frame 0, so comparing frame
    // numbers alone would find nothing to do and leave "b" on show.
    ASSERT_TRUE(anim->sprite()->SetSprite("b"));
    Frames(1);
    EXPECT_EQ(anim->CurrentFrame(), 0);
    EXPECT_EQ(anim->sprite()->spriteName, "a") << "the clip still owns the picture";
    // Seven frames have now run since Play, about 0.117 s, which is past the 0.1 s of the first
    // frame. Putting the picture back must not restart that time.
    Frames(4);
    EXPECT_EQ(anim->sprite()->spriteName, "b") << "and moves on at its own pace";
}

TEST_F(ToolkitTest, OnceClipCompletesOnItsLastFrameTimeExactlyOnce) {
    auto coll = FakeCollection();
    SceneObject* o = SceneObject::Create("Star");
    auto* anim = o->AddComponent<AnimatedSprite>();
    anim->SetLibrary(FakeLibrary(coll));
    int fired = 0, firedAt = -1;
    const AnimationClip* ended = nullptr;
    // The callback notes the engine frame it ran in, so the test can check the moment of
    // completion as well as the count.
    anim->AnimationCompleted = [&](AnimatedSprite* a, const AnimationClip* c) {
        EXPECT_EQ(a, anim);
        ++fired;
        firedAt = Time::frameCount();
        ended = c;
    };
    Frames(1);
    anim->Play("Take");  // 6 frames at 12 fps: 0.5 s, 30 frames of 1/60 s
    const int start = Time::frameCount();
    EXPECT_EQ(anim->sprite()->spriteName, "a");
    // 29 frames are 0.483 s. The last picture, index 5, came up at 5 / 12 = 0.417 s, so the clip
    // is on it but has not used up its time.
    Frames(29);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(anim->IsPlaying("Take"));
    EXPECT_EQ(anim->CurrentFrame(), 5) << "the last frame shows for its full 1/12 s";
    // The 30th step reaches 0.5 s, the end of the sixth frame, and that is when the clip
    // completes.
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt - start, 30);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->name, "Take");
    EXPECT_FALSE(anim->Playing());
    EXPECT_EQ(anim->sprite()->spriteName, "b") << "a finished clip stays on its last frame";
    // One more second on a finished clip must not report it again.
    Frames(60);
    EXPECT_EQ(fired, 1);

    // Time scale 0 freezes clips; a loop clip never completes.
    anim->Play("Idle");
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(anim->CurrentFrame(), 0);
    Time::SetTimeScale(1);
    // The 30 frozen frames added no clip time, so these 6 alone bring the clip to its second
    // picture.
    Frames(6);  // 0.1 s at 10 fps: the second frame
    EXPECT_EQ(anim->CurrentFrame(), 1);
    // Ten seconds are 50 rounds of the 0.2 s loop, and `fired` still holds the single report from
    // "Take".
    Frames(600);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    anim->StopAndResetFrame();
    EXPECT_FALSE(anim->Playing());
    EXPECT_EQ(anim->sprite()->spriteName, "a");

    // Unknown clips are ignored, the default clip plays without a name.
    anim->Play("Nope");
    EXPECT_FALSE(anim->Playing());
    // Index 1 is "Take", by the order of the clips in FakeLibrary.
    anim->SetDefaultClipId(1);
    anim->Play();
    EXPECT_TRUE(anim->IsPlaying("Take"));
}

TEST_F(ToolkitTest, AnimatorParameterPlaysItsStateAndTheEndEventCallsTheMethodOnce) {
    auto coll = FakeCollection();
    SceneObject* goal = SceneObject::Create("Goal");
    SceneObject* flag = SceneObject::Create("Flag", goal);
    auto* receiver = goal->AddComponent<Receiver>();
    auto* sprite = goal->AddComponent<AnimatedSprite>();
    sprite->SetLibrary(FakeLibrary(coll));
    auto* anim = goal->AddComponent<Animator>();
    // The parameter starts as false, so the animator settles in "Idle" before the test raises it.
    anim->parameters = {{"Move", false}};
    AnimatorState idle{"Idle", "Idle", {}, -1, true, 1, {}, ""};
    // "Move": the sprite clip (0.5 s) and the flag rising 1 unit, then EndAnimation.
    AnimatorState move{"Move", "Take",        {{"./Flag", "position", {0, 0, 0, 0.5f, 0, 1}}}, -1, false, 1,
                       {},     "EndAnimation"};
    // Both states give -1 as their length, which leaves it to be worked out from the content. For
    // "Move" the clip and the track's last key both end at 0.5 s. The track's keys are triples of
    // time, x and y: (0, 0) at 0 s and (0, 1) at 0.5 s.
    anim->states = {idle, move};
    // The condition of the "Any" transition stays true for as long as "Move" is set, also while
    // the animator is already in that state. Without a guard it would restart the state over and
    // over, and the end event would not come.
    anim->transitions = {{"Any", "Move", {{"Move", true}}, false},
                         {"Move", "Idle", {{"Move", false}}, false}};
    Frames(2);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(sprite->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(anim->StateLength(anim->states[1]), 0.5f);

    EXPECT_TRUE(anim->SetBool("Move", true));
    EXPECT_FALSE(anim->SetBool("Unknown", true));
    // This frame takes the transition and the state's time starts from it, so the 15 frames that
    // follow are 0.25 s, half of the rise.
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Move");
    EXPECT_TRUE(sprite->IsPlaying("Take"));
    Frames(15);
    EXPECT_NEAR(flag->transform().localPosition().y, 0.5f, 1e-3f);
    EXPECT_EQ(receiver->ends, 0);
    // 30 frames after entering, the state reaches 0.5 s: the flag is at its last key and the end
    // event fires.
    Frames(15);
    EXPECT_EQ(receiver->ends, 1);
    EXPECT_NEAR(flag->transform().localPosition().y, 1.0f, 1e-5f);
    Frames(120);
    EXPECT_EQ(receiver->ends, 1) << "a finished state does not fire again";
    EXPECT_EQ(anim->currentState(), "Move") << "'Any' never re-enters the state it leads to";

    // The state has to be left before it can play again, so the parameter drops for one frame and
    // the "Idle" transition runs.
    anim->SetBool("Move", false);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetBool("Move", true);
    // One frame to enter the state and 30 to play its 0.5 s.
    Frames(31);
    EXPECT_EQ(receiver->ends, 2) << "entering again plays it again";
}

TEST_F(ToolkitTest, ButtonsToggleButtonsAndProgressBarsCallHandlersByName) {
    SceneObject* target = SceneObject::Create("Target");
    auto* receiver = target->AddComponent<Receiver>();
    SceneObject* b = SceneObject::Create("Button");
    auto* item = b->AddComponent<UIItem>();
    item->sendMessageTarget = target;
    item->SendMessageOnClickMethodName = "OnClick";
    int callbacks = 0;
    // The callback and the named message are separate ways to hear of the same click, and one
    // click must reach both.
    item->OnClick = [&] { ++callbacks; };
    item->SimulateClick();
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_EQ(receiver->lastSender, item);
    EXPECT_EQ(callbacks, 1);
    item->SimulateDown();
    item->SimulateUp(false);  // released outside: no click
    EXPECT_EQ(receiver->clicks, 1);
    {
        // Captures the log to show that a method name the target doesn't have is reported by name
        // and does not stop the click.
        LogCapture log;
        item->SendMessageOnClickMethodName = "NoSuchHandler";
        item->SimulateClick();
        EXPECT_TRUE(log.Contains("NoSuchHandler"));
    }

    SceneObject* t = SceneObject::Create("Speaker");
    SceneObject* on = SceneObject::Create("On", t);
    SceneObject* off = SceneObject::Create("Off", t);
    auto* titem = t->AddComponent<UIItem>();
    auto* toggle = t->AddComponent<ToggleButton>();
    toggle->onStateGO = on;
    toggle->offStateGO = off;
    toggle->sendMessageTarget = target;
    toggle->SendMessageOnToggleMethodName = "OnToggle";
    // A new toggle is already on, so this call changes nothing and must not send a message.
    toggle->SetIsOn(true);
    EXPECT_EQ(receiver->toggles, 0) << "setting the same state reports nothing";
    // The toggle has no click call of its own here: clicking the UIItem on the same object flips
    // it. The receiver then gets the toggle as sender, not the item.
    titem->SimulateClick();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(receiver->toggles, 1);
    EXPECT_EQ(receiver->lastSender, toggle);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // A change made by code is reported just as one made by a click, and swaps the two state
    // objects.
    toggle->SetIsOn(true);
    EXPECT_EQ(receiver->toggles, 2);
    EXPECT_TRUE(on->activeSelf());

    SceneObject* barObj = SceneObject::Create("Bar");
    SceneObject* fill = SceneObject::Create("Fill", barObj);
    auto* bar = barObj->AddComponent<UIProgressBar>();
    bar->scalableBar = fill;
    bar->sendMessageTarget = target;
    bar->SendMessageOnProgressCompleteMethodName = "OnComplete";
    int completes = 0;
    bar->OnProgressComplete.push_back([&] { ++completes; });
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->transform().localScale().x, 0.25f);
    // 1.5 is clamped to 1 and reports completion. Setting 1.0 right after finds the bar already
    // full, so there is one report for the two calls.
    bar->SetValue(1.5f);
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(receiver->completes, 1);
    bar->SetValue(0.9f);
    bar->SetValue(1.0f);
    EXPECT_EQ(completes, 2) << "dropping below full re-arms the report";
    // Values below zero are clamped too, or the fill would be mirrored by a negative scale.
    bar->SetValue(-1);
    EXPECT_FLOAT_EQ(fill->transform().localScale().x, 0.0f);
}

TEST_F(ToolkitTest, PointerGoesToTheTopmostItemTheCameraSees) {
    auto coll = FakeCollection();
    SceneObject* camObj = SceneObject::Create("Camera");
    camObj->AddComponent<Camera>();
    // Items made here start at the origin, so "Low" and "High" lie on top of each other in the
    // middle of the view, and just the sorting order decides which one gets the pointer.
    auto make = [&](const char* name, int order) {
        SceneObject* o = SceneObject::Create(name);
        auto* s = o->AddComponent<Sprite>();
        s->SetSprite(coll, "a");
        s->SetSortingLayer("UI", order);
        return o->AddComponent<UIItem>();
    };
    UIItem* low = make("Low", 0);
    UIItem* high = make("High", 3);
    int lowClicks = 0, highClicks = 0;
    low->OnClick = [&] { ++lowClicks; };
    high->OnClick = [&] { ++highClicks; };
    Vec2 centre{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
    EXPECT_EQ(UIInput::ItemAt(centre), high);
    UIInput::PointerDown(centre);
    UIInput::PointerUp(centre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // Pressed on the item, released far away: no click. Off every item: nothing.
    UIInput::PointerDown(centre);
    // (5, 5) is in a corner of the screen, far from the 0.25 unit wide items in the middle.
    UIInput::PointerUp({5, 5});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(UIInput::ItemAt({5, 5}), nullptr);
    // Two fingers hold two items at once (the pad and a button).
    Vec2 left = centre - Vec2{200, 0};
    // Moves the item by the same distance as the point `left`: 200 pixels at 64 pixels per unit
    // are 3.125 units.
    low->gameObject().transform().SetPosition(Vec2{-200.0f / 64, 0});
    // The last argument tells the pointers apart. Each one holds its own item, so releasing
    // pointer 1 must leave pointer 2's item pressed.
    UIInput::PointerDown(centre, 1);
    UIInput::PointerDown(left, 2);
    EXPECT_TRUE(high->isPressed());
    EXPECT_TRUE(low->isPressed());
    UIInput::PointerUp(centre, 1);
    EXPECT_FALSE(high->isPressed());
    EXPECT_TRUE(low->isPressed());
    UIInput::PointerUp(left, 2);
    EXPECT_EQ(lowClicks, 1);
    // A thumb rolling from one item onto the other moves the hold without clicking.
    UIInput::PointerDown(left, 3);
    // The pointer is still down when it reaches the other item, so the hold passes over. The later
    // release counts as a click on the item it ends on.
    UIInput::PointerMove(centre, 3);
    EXPECT_FALSE(low->isPressed());
    EXPECT_TRUE(high->isPressed());
    UIInput::PointerUp(centre, 3);
    EXPECT_EQ(lowClicks, 1);
    // One from the first press, one from pointer 1 and one from the pointer that rolled over.
    EXPECT_EQ(highClicks, 3);
    // An inactive item no longer takes the pointer, so the lower one, moved back to the middle, is
    // found.
    high->gameObject().SetActive(false);
    low->gameObject().transform().SetPosition(Vec2{0, 0});
    EXPECT_EQ(UIInput::ItemAt(centre), low);
}

TEST_F(ToolkitTest, StoreLoadsBakedCollectionsFontsAndLibraries) {
    // Kept until the end of the test: the animation library loaded later must bind to this very
    // collection, which is compared by pointer.
    auto sync = ResourceStore::LoadCollection("Collection/CommonCollection");
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->name, "CommonCollection");
    EXPECT_FLOAT_EQ(sync->texelSize, 1.0f / 64.0f);
    ASSERT_FALSE(sync->textures.empty());
    const SpriteDefinition* box = sync->Find("box_wood");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->w, 64);
    EXPECT_FLOAT_EQ(box->size.x, 1.0f);
    EXPECT_EQ(sync->Find("no_such_sprite"), nullptr);

    auto request = ResourceStore::LoadCollectionAsync("Collection/UICollection");
    int polls = 0;
    float lastProgress = 0;
    // Polled as the loading job does, a frame at a time.
    while (!request->isDone() && polls < 10000) {
        EXPECT_GE(request->progress(), lastProgress);
        lastProgress = request->progress();
        // The cap ends the wait after 10000 sleeps of at least 1 ms, so a load that gets stuck
        // fails the test instead of hanging it.
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    auto ui = request->collection();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->Find("btn_play"), nullptr);
    EXPECT_EQ(ResourceStore::LoadCollection("Collection/UICollection"), ui) << "loads share one copy";
    // Loaded collections are looked up by their own name, without the folder that the load path
    // needs.
    EXPECT_EQ(ResourceStore::FindLoadedCollection("UICollection"), ui);

    {
        LogCapture log;
        EXPECT_EQ(ResourceStore::LoadCollection("Collection/Missing"), nullptr);
        EXPECT_EQ(ResourceStore::LoadCollection("../outside"), nullptr);
        // A failed request must also become done, with a null collection, or the loop waiting for
        // it would not end.
        auto bad = ResourceStore::LoadCollectionAsync("Collection/Missing");
        while (!bad->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(bad->collection(), nullptr);
    }

    // Libraries bind their frames to the collections already loaded.
    auto lib = ResourceStore::LoadAnimation("Animation/CommonAnimation");
    ASSERT_NE(lib, nullptr);
    AnimationClip* flag = lib->GetClipByName("Flag Animation");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->wrapMode, WrapMode::Loop);
    EXPECT_EQ(flag->frames.front().collection, sync);

    auto font = ResourceStore::LoadFont("Font/HudFont data");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyph('A'), nullptr);
    auto* text = SceneObject::Create("Label")->AddComponent<TextMesh>();
    text->SetFont(font);
    text->text = "one two three four";
    EXPECT_EQ(text->Layout().size(), 1u);
    // The width comes from the font itself, so the test doesn't depend on pixel sizes: eight
    // advances of 'o' hold "one two", which has 7 characters, but not "one two three".
    text->wordWrapWidth = font->FindGlyph('o')->xadvance * 8;
    std::vector<std::string> lines = text->Layout();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "one two");
    // The limit counts spaces as well, so 5 characters of the text are "one t". The wrap width of
    // 0 turns wrapping off.
    text->maxChars = 5;
    text->wordWrapWidth = 0;
    EXPECT_EQ(text->Layout(), std::vector<std::string>{"one t"});
    text->maxChars = 64;
    text->formatting = true;
    // The colour code, "^C" and eight hex digits, takes no place in the laid out text, and "^^"
    // stands for one plain "^".
    text->text = "^CFF0000FFred^^";
    EXPECT_EQ(text->Layout(), std::vector<std::string>{"red^"});

    // Unloading frees the pixels; sprites of that texture stop drawing.
    auto* s = SceneObject::Create("S")->AddComponent<Sprite>();
    s->SetSprite(sync, "box_wood");
    EXPECT_TRUE(s->visible());
    ResourceStore::UnloadTexture(sync->textures.front());
    EXPECT_FALSE(s->visible());
}

TEST_F(ToolkitTest, ScenesDescribeToolkitComponentsAsData) {
    auto doc = nlohmann::json::parse(R"({ "objects": [
      { "name": "Camera", "tag": "MainCamera", "components": [
          { "type": "Camera", "clearFlags": "Nothing", "depth": 2, "cullingMask": 3 },
          { "type": "SpriteCamera" } ] },
      { "name": "Box", "position": [1, 2], "components": [
          { "type": "Sprite", "collection": "CommonCollection", "sprite": "box_wood",
            "sortingLayerName": "Platform", "sortingOrder": 4, "color": "#ff000080" } ] },
      { "name": "Goal", "components": [
          { "type": "Animator", "parameters": [ { "name": "Move" } ],
            "states": [ { "name": "Idle", "loop": true, "length": 1 },
                        { "name": "Move", "length": 0.5, "endEvent": "EndAnimation",
                          "tracks": [ { "target": ".", "property": "rotation", "keys": [0, 0, 0.5, 90] } ] } ],
            "transitions": [ { "to": "Move", "conditions": [ { "parameter": "Move" } ] } ] },
          { "type": "UIItem", "sendMessageTarget": ".", "SendMessageOnClickMethodName": "OnClick", "size": [1, 1] },
          { "type": "Receiver" } ] },
      { "name": "Rope", "components": [
          { "type": "LineRenderer", "points": [[0, 0, 0], [1, 1, 0]], "widthPixels": 6,
            "material": { "shader": "Sprites/Default", "texture": "Line/Dotted", "color": [1, 0, 0] },
            "textureScale": 2 } ] }
    ] })");
    SceneFileResult r = SceneFile::Parse(doc, "toolkit scene");
    ASSERT_TRUE(r.ok()) << r.error;
    for (auto& root : r.roots) World::Get().Adopt(std::move(root));
    // Gives the adopted components a frame to run, so the camera size and the animator's first
    // state are in place for the checks.
    Frames(1);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->clearFlags, ClearFlags::Nothing);
    EXPECT_EQ(cam->cullingMask, 3u);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.0f) << "640 px at 64 px per unit: 10 units of height";
    auto* box = SceneObject::Find("Box")->GetComponent<Sprite>();
    ASSERT_NE(box->CurrentSprite(), nullptr);
    EXPECT_EQ(box->sortingOrder, 4);
    // The alpha byte 80 is 128 of 255, about 0.502, hence the loose tolerance.
    EXPECT_NEAR(box->color.a, 0.5f, 0.01f);
    SceneObject* goal = SceneObject::Find("Goal");
    // The scene gives "." as the message target, which means the item's own object, where the
    // Receiver sits.
    goal->GetComponent<UIItem>()->SimulateClick();
    EXPECT_EQ(goal->GetComponent<Receiver>()->clicks, 1);
    goal->GetComponent<Animator>()->SetBool("Move", true);
    // One frame enters "Move" and 30 play its 0.5 s, which leaves one to spare. The rotation then
    // rests on its last key, 90 degrees.
    Frames(32);
    EXPECT_EQ(goal->GetComponent<Receiver>()->ends, 1);
    EXPECT_NEAR(goal->transform().localRotation(), 90.0f, 1e-3f);
    auto* line = SceneObject::Find("Rope")->GetComponent<LineRenderer>();
    ASSERT_NE(line->material, nullptr);
    EXPECT_EQ(line->material->mainTexture(), Texture::Builtin("Line/Dotted"));

    // Mistakes name the field.
    auto bad = nlohmann::json::parse(R"({ "objects": [ { "name": "X", "components": [
        { "type": "Camera", "clearFlags": "Sometimes" } ] } ] })");
    // A mistake in the scene comes back as text in `error`, so the test searches that text for the
    // field's name.
    EXPECT_NE(SceneFile::Parse(bad, "bad").error.find("clearFlags"), std::string::npos);
    auto badMat = nlohmann::json::parse(R"({ "objects": [ { "name": "X", "components": [
        { "type": "LineRenderer", "material": { "shader": "No/Such/Shader" } } ] } ] })");
    LogCapture quiet;
    EXPECT_NE(SceneFile::Parse(badMat, "bad").error.find("No/Such/Shader"), std::string::npos);
}

TEST_F(ToolkitTest, GroundFillFollowsItsColliderAndTriangulatesConcaveOutlines) {
    auto doc = nlohmann::json::parse(R"({ "objects": [
      { "name": "Ground", "components": [
          { "type": "PhysicsBodyComponent" },
          { "type": "PolygonShapeComponent", "points": [[0, 0], [4, 0], [4, 1], [0, 2]] },
          { "type": "PolygonFill", "points": [[9, 9], [10, 9], [10, 10]] } ] },
      { "name": "Art", "components": [ { "type": "PolygonFill", "points": [[0, 0], [1, 0], [1, 1]] } ] }
    ] })");
    SceneFileResult r = SceneFile::Parse(doc, "ground");
    ASSERT_TRUE(r.ok()) << r.error;
    for (auto& root : r.roots) World::Get().Adopt(std::move(root));
    Frames(1);
    auto* ground = SceneObject::Find("Ground")->GetComponent<PolygonFill>();
    EXPECT_EQ(ground->outline(), (std::vector<Vec2>{{0, 0}, {4, 0}, {4, 1}, {0, 2}}))
        << "the collider's points win";
    // Four corners make two triangles, stored as three indices each.
    EXPECT_EQ(ground->triangles().size(), 6u);
    // Without a collider on its object, the fill keeps the points from its own data.
    EXPECT_EQ(SceneObject::Find("Art")->GetComponent<PolygonFill>()->outline().size(), 3u);

    // Ear clipping: an L has 6 corners and 4 triangles whose areas add up to the L's; a crossing outline
    // gives none.
    std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Outlines may run either way round, so the same L is cut in both directions.
    for (bool reversed : {false, true}) {
        std::vector<Vec2> p = l;
        if (reversed) std::reverse(p.begin(), p.end());
        auto tris = PolygonFill::Triangulate(p);
        ASSERT_EQ(tris.size(), 12u);
        float area = 0;
        // Takes the indices three at a time and adds half the cross product of two edges, without
        // its sign, so the winding doesn't matter. The L is 2 x 1 plus 1 x 1, an area of 3.
        for (std::size_t i = 0; i < tris.size(); i += 3)
            area += std::abs(Vec2::Cross(p[tris[i + 1]] - p[tris[i]], p[tris[i + 2]] - p[tris[i]])) * 0.5f;
        EXPECT_NEAR(area, 3.0f, 1e-5f);
    }
    // The edges (0, 0)-(1, 1) and (1, 0)-(0, 1) cross in the middle.
    EXPECT_TRUE(PolygonFill::Triangulate({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).empty());
}

// Renderables leave the list in any order and the rest keep their creation order, so equal sorting keys
// draw the same way after a teardown; a newcomer goes last.
TEST_F(ToolkitTest, RenderablesKeepCreationOrderThroughRemovals) {
    auto coll = FakeCollection();
    std::vector<SceneObject*> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(SceneObject::Create("S" + std::to_string(i)));
        made.back()->AddComponent<Sprite>()->SetSprite(coll, "a");
    }
    auto names = [] {
        std::string out;
        for (Renderable* r : Renderable::All()) out += r->gameObject().name() + " ";
        return out;
    };
    // Removes from the middle and the front, out of order, so filling a gap with the last entry
    // would show up as a changed order.
    for (int i : {4, 0, 2}) SceneObject::Destroy(made[static_cast<std::size_t>(i)]);
    // Destroyed objects leave when the world is flushed, so the list is read after that. From here
    // on the pointers to S0, S2 and S4 in `made` must not be used.
    World::Get().FlushDestroyed();
    EXPECT_EQ(names(), "S1 S3 S5 ");
    SceneObject::Create("S6")->AddComponent<Sprite>()->SetSprite(coll, "a");
    SceneObject::Destroy(made[3]);
    World::Get().FlushDestroyed();
    // S6 stays behind S5 and does not move into the place S3 left.
    EXPECT_EQ(names(), "S1 S5 S6 ");
    for (SceneObject* o : {made[1], made[5]}) SceneObject::Destroy(o);
    World::Get().FlushDestroyed();
    EXPECT_EQ(names(), "S6 ");
}

TEST_F(ToolkitTest, HeadlessGraphicsAnswerWithoutTouchingGl) {
    // The answers below are those given when there is no renderer, so the test stops here if one
    // exists.
    ASSERT_EQ(Renderer::Get(), nullptr);
    TexturePtr t = Graphics::CaptureScreen("screen1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), Screen::width());
    // The captured texture has the screen's size but no GL texture behind it, so its id is 0.
    EXPECT_EQ(t->glId(), 0u);
    EXPECT_FALSE(Graphics::SaveScreenshot("/tmp/never.png"));
    EXPECT_EQ(Graphics::LastStats().drawCalls, 0);
    // The batching still works: it is plain CPU work.
    auto coll = FakeCollection();
    for (int i = 0; i < 3; ++i) SceneObject::Create("S")->AddComponent<Sprite>()->SetSprite(coll, "a");
    DrawList list;
    // The mask with all bits set lets objects of every layer through.
    EXPECT_EQ(CollectRenderables(list, ~0u), 3);
    list.Build();
    // The three sprites share one texture and the same sorting, so they fit into a single batch.
    EXPECT_EQ(list.batches().size(), 1u);
}

// A camera that keeps its width: narrower screens see the whole width it was made for and more height;
// the native shape and wider ones keep the native height.
TEST_F(ToolkitTest, SpriteCameraKeepingItsWidthGrowsTallerOnNarrowerScreens) {
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    auto* sprite = cam->gameObject().AddComponent<SpriteCamera>();
    sprite->keepWidthAspect = 1136.0f / 640.0f;
    struct Case {
        int w, h;
        float size;
    };
    // 1024 x 768 has an aspect of 1.333, narrower than 1.775, so the half height grows to 5 *
    // 1.775 / 1.333 = 6.656. 1680 x 720 has 2.333, wider than that, and stays at 5.
    const Case cases[] = {
        {1136, 640, 5}, {1024, 768, 5 * (1136.0f / 640.0f) / (4.0f / 3.0f)}, {1680, 720, 5}};
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        // The camera takes up the new screen size when a frame runs.
        Frames(1);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << c.w << "x" << c.h;
        // The visible width is 10 * 1.775 = 17.75 units on the first two screens and 10 * 2.333 =
        // 23.33 on the widest.
        EXPECT_NEAR(cam->WorldRect().width, 2 * 5 * std::max(Screen::aspect(), 1136.0f / 640.0f), 1e-3f);
    }
    sprite->keepWidthAspect = 0;  // off: the height stays
    Screen::SetSize(1024, 768);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    // Puts the size back, because other tests count on a screen 640 pixels high.
    Screen::SetSize(1136, 640);
}

TEST_F(ToolkitTest, AMissingFontOrAnimationLibraryNamesTheFileAndTheObject) {
    SceneFileResult r = SceneFile::Parse(nlohmann::json::parse(R"({"objects": [{"name": "Hud", "children": [
        {"name": "Title", "components": [{"type": "TextMesh", "font": "NoSuchFont", "text": "hello"}]},
        {"name": "Flag", "components": [{"type": "AnimatedSprite", "library": "NoSuchLibrary"}]}]}]})"),
                                         "missing.json");
    // A missing font or library is no parse error: the scene is accepted, and the problem is
    // logged when the objects join the world.
    ASSERT_TRUE(r.ok()) << r.error;
    // The capture has to start before Adopt, which is the call that produces the messages.
    LogCapture log;
    World::Get().Adopt(std::move(r.roots[0]));
    EXPECT_TRUE(log.Contains(Paths::Data("Font/NoSuchFont.json"))) << "the file";
    // The message gives the object's whole path from the root, so children with the same name
    // under different parents can be told apart.
    EXPECT_TRUE(log.Contains("Hud/Title: font 'NoSuchFont' not loaded")) << "the object";
    EXPECT_TRUE(log.Contains(Paths::Data("Animation/NoSuchLibrary.json")));
    EXPECT_TRUE(log.Contains("Hud/Flag: animation library 'NoSuchLibrary' not loaded"));
}

}  // namespace toolkittest
