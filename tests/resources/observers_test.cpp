// Observers, the rendering checker and the progress bar against in-memory collections.
#include "game/resources/observers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_source.h"
#include "game/resources/rendering_checker.h"
#include "game/resources/resource_manager.h"
#include "game/resources/ui_progress_bar_new.h"
#include "game/transitions/transition_kit.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/messages.h"

using engine::SceneObject;
using Tovelk::Game::Transition::TransitionKit;

namespace {

// Sizes are given in texels, and 64 texels make one unit: a 64 by 32 sprite gets the size 1 by
// 0.5.
engine::SpriteDefinition Def(const std::string& name, int w, int h) {
    engine::SpriteDefinition d;
    d.name = name;
    d.w = w;
    d.h = h;
    d.size = {w / 64.0f, h / 64.0f};
    return d;
}

// Sprites end up in name order whatever order the test lists them in. Each page is a single white
// pixel named after the collection and its index, such as Paged_1, and those names are what the
// unload tests look for in the log.
CollectionPtr MakeCollection(const std::string& name, std::vector<engine::SpriteDefinition> sprites,
                             int pages = 1) {
    auto c = std::make_shared<engine::SpriteCollection>();
    c->name = name;
    std::sort(sprites.begin(), sprites.end(), [](auto& a, auto& b) { return a.name < b.name; });
    c->sprites = std::move(sprites);
    for (int i = 0; i < pages; ++i)
        c->textures.push_back(
            engine::Texture::FromPixels(name + "_" + std::to_string(i), 1, 1, {255, 255, 255, 255}));
    return c;
}

// Frames carry only the names of their collection and sprite; the pointer stays null and the index
// -1 until something binds them. At 10 fps a clip frame lasts 0.1 seconds, which is six of the
// fixture's frames.
AnimationPtr MakeLibrary(const std::string& name, const std::string& collection,
                         std::vector<std::pair<std::string, std::vector<std::string>>> clips) {
    auto lib = std::make_shared<engine::AnimationLibrary>();
    lib->name = name;
    for (auto& [clipName, frames] : clips) {
        engine::AnimationClip c;
        c.name = clipName;
        c.fps = 10;
        for (auto& f : frames) c.frames.push_back({collection, f, nullptr, -1});
        lib->clips.push_back(c);
    }
    return lib;
}

// Puts a ready collection straight into the manager's map, so observers can bind to "Art" without
// any loading job. The animation libraries still come through the fake source, under paths that
// start with Animation/.
class ObserverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        rm = SceneObject::Create("LoadingPanel")->AddComponent<ResourceManager>();
        rm->SetSource(&source);
        rm->Deactive();
        rm->gameCollections["Art"] =
            MakeCollection("Art", {Def("box", 64, 32), Def("bar", 100, 20), Def("f0", 8, 8), Def("f1", 8, 8),
                                   Def("g0", 8, 8), Def("g1", 8, 8)});
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    void Frame() { engine::Engine::Get().Frame(1.0f / 60.0f); }
    // Returns the observer before it has started, so a test can still fill in its other fields;
    // binding happens in the first Frame(), or earlier if a call such as Play() needs it.
    template <typename O>
    O* Observer(const std::string& name, const std::string& collection) {
        auto* o = SceneObject::Create(name)->AddComponent<O>();
        o->collectionName = collection;
        return o;
    }
    FakeSource source;
    ResourceManager* rm = nullptr;
};

TEST_F(ObserverTest, SlicedObserverTurnsTexelBordersIntoFractions) {
    auto* o = Observer<SlicedSpriteObserver>("Sliced", "Art");
    o->spriteName = "box";
    // The box is 64 by 32 texels, so 16 / 64 across and 8 / 32 down both come to 0.25.
    o->border = {16, 16, 8, 8};
    o->dimessions = {300, 40};
    Frame();
    auto* s = o->GetComponent<engine::SlicedSprite>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(o->isRendered);
    EXPECT_FLOAT_EQ(s->borderLeft, 0.25f);
    EXPECT_FLOAT_EQ(s->borderRight, 0.25f);
    EXPECT_FLOAT_EQ(s->borderTop, 0.25f);
    EXPECT_FLOAT_EQ(s->borderBottom, 0.25f);
    EXPECT_EQ(s->dimensions, (engine::Vec2{300, 40}));
}

TEST_F(ObserverTest, ColourSetBeforeBindingIsStoredAndAppliedByTheBinding) {
    auto* o = Observer<SpriteObserver>("Tinted", "Art");
    o->spriteName = "box";
    o->sortingName = "Front";
    o->sortingOrder = 7;
    const engine::Color red{1, 0, 0, 0.5f};
    // With no sprite to colour yet, the observer has to keep the value itself. It must not create
    // the sprite for it, which the next check confirms.
    o->SetColor(red);
    EXPECT_FALSE(o->GetComponent<engine::Sprite>());
    Frame();
    auto* s = o->GetComponent<engine::Sprite>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->color, red);
    EXPECT_EQ(s->sortingLayerName, "Front");
    EXPECT_EQ(s->sortingOrder, 7);
    EXPECT_EQ(s->CurrentSprite()->name, "box");
    // Once bound, a new colour reaches the sprite at once, with no frame in between.
    o->SetColor(engine::Color::White());
    EXPECT_EQ(s->color, engine::Color::White());
}

TEST_F(ObserverTest, ClippedObserverShowsOnlyItsRect) {
    auto* o = Observer<ClippedSpriteObserver>("Clip", "Art");
    o->spriteName = "box";
    o->clipRect = {0, 0, 0.5f, 1};
    Frame();
    auto* s = o->GetComponent<engine::ClippedSprite>();
    ASSERT_TRUE(s && o->isRendered);
    EXPECT_EQ(s->clipRect(), (engine::Rect{0, 0, 0.5f, 1}));
}

// An observer whose collection is absent stays unrendered and adds no sprite component. The log
// names the observer's object, and for the sprite the collection too, so that a missing load can
// be traced to its user.
TEST_F(ObserverTest, MissingCollectionLeavesEveryKindUnrenderedAndSaysWhy) {
    engine::LogCapture log;
    auto* sprite = Observer<SpriteObserver>("Lost", "NoSuchCollection");
    sprite->spriteName = "box";
    auto* sliced = Observer<SlicedSpriteObserver>("LostSliced", "NoSuchCollection");
    auto* anim = Observer<AnimatorObserver>("LostAnim", "NoSuchCollection");
    anim->animationLib = "Lib";
    Frame();
    EXPECT_FALSE(sprite->isRendered || sliced->isRendered || anim->isRendered);
    EXPECT_FALSE(sprite->GetComponent<engine::Sprite>());
    EXPECT_TRUE(log.Contains("NoSuchCollection not loaded for Lost"));
    EXPECT_TRUE(log.Contains("AnimatorObserver NULL LostAnim"));
}

TEST_F(ObserverTest, TextObserverWithUnknownFontIsStillRendered) {
    engine::LogCapture log;
    auto* o = Observer<TextMeshObserver>("Label", "Art");
    o->fontName = "NoFont";
    o->text = "Hello";
    o->formatting = true;
    o->wordWrapLength = 200;
    Frame();
    auto* t = o->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(t);
    // The rendering checker waits for isRendered, so a label that stayed unrendered over a missing
    // font would hold back the whole scene change.
    EXPECT_TRUE(o->isRendered);
    EXPECT_TRUE(log.Contains("Can't find NoFont"));
    EXPECT_EQ(t->text, "Hello");
    EXPECT_EQ(t->wordWrapWidth, 200);
    // After binding, the text goes straight through to the mesh without another frame.
    o->SetText("Bye");
    EXPECT_EQ(t->text, "Bye");
}

TEST_F(ObserverTest, AnimatorOnAnAnimatingObjectSwapsLibraryAndDefaultClipAndShowsFirstFrame) {
    // Both names lead to the same collection object, so the sprites exist under either one and
    // only the name that the library is kept under differs.
    rm->gameCollections["Art2"] = rm->gameCollections["Art"];
    source.animations["Animation/LibA"] = MakeLibrary("LibA", "Art", {{"Walk", {"f0", "f1"}}});
    source.animations["Animation/LibB"] =
        MakeLibrary("LibB", "Art2", {{"Idle", {"f1"}}, {"Jump", {"g1", "g0"}}});
    auto* o = Observer<AnimatorObserver>("Anim", "Art");
    o->animationLib = "LibA";
    o->animationName = "Walk";
    o->isPlay = true;
    Frame();
    auto* a = o->GetComponent<engine::AnimatedSprite>();
    ASSERT_TRUE(a && o->isRendered);
    EXPECT_TRUE(a->Playing());
    auto* s = a->sprite();
    for (int i = 0; i < 3; ++i) Frame();  // advance past the first frame

    // The object already has an animated sprite, so the call must reuse that component and return
    // it instead of adding a second one.
    auto* swapped = rm->SetAnimatorSprite(&o->gameObject(), "Art2", "LibB", "Jump");
    EXPECT_EQ(swapped, a);
    EXPECT_EQ(a->Library()->name, "LibB");
    EXPECT_EQ(a->DefaultClip()->name, "Jump");
    // Jump lists g1 before g0 while the collection sorts g0 first, so seeing g1 shows that the
    // clip's order counts and that its first frame is drawn without waiting for a frame.
    EXPECT_EQ(s->CurrentSprite()->name, "g1");
    // A second library under the same collection name is never loaded: the first one is kept.
    rm->SetAnimatorSprite(&o->gameObject(), "Art2", "LibA", "Walk");
    EXPECT_EQ(a->Library()->name, "LibB");
    // The one load of LibA came from the observer's own binding under "Art"; the call under "Art2"
    // did not ask the source again.
    EXPECT_EQ(std::count(source.animationLoads.begin(), source.animationLoads.end(), "Animation/LibA"), 1);
}

// Adds a library of two clips with different lengths and frame orders, so that a test can tell
// from the sprite shown which clip is playing and how far it has got.
class AnimatorTest : public ObserverTest {
  protected:
    void SetUp() override {
        // Has to run first, since it creates the manager and the "Art" collection that the clips
        // are bound to below.
        ObserverTest::SetUp();
        auto lib =
            MakeLibrary("Lib", "Art", {{"Walk", {"f0", "f1", "g0"}}, {"Jump", {"g1", "g0", "f1", "f0"}}});
        for (auto& clip : lib->clips)
            clip.SetCollection(rm->gameCollections["Art"]);  // not in the global store
        source.animations["Animation/Lib"] = lib;
    }
    // Walk is the default clip here; tests that play Jump can therefore see whether a later step
    // falls back to the default.
    AnimatorObserver* Animator(const std::string& collection = "Art") {
        auto* o = Observer<AnimatorObserver>("Anim", collection);
        o->animationLib = "Lib";
        o->animationName = "Walk";
        o->sortingName = "Front";
        o->spriteScaleRatio = {2, 2, 1};
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

// Queries and a new completion handler must leave the running clip alone. Binding again on each
// call would restart it or bring back Walk, so the test notes the clip time and compares it after
// those calls.
TEST_F(AnimatorTest, CallsActOnWhatPlaysWithoutRewindingIt) {
    auto* o = Animator();
    Frame();
    auto* a = o->GetComponent<engine::AnimatedSprite>();
    ASSERT_TRUE(a && o->isRendered);
    o->Play("Jump");
    Frames(8);  // 10 fps at 60 frames a second: into the clip's second frame
    ASSERT_EQ(a->CurrentFrame(), 1);
    const float t = a->ClipTimeSeconds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(o->Playing());
        EXPECT_TRUE(o->IsPlaying("Jump"));
        EXPECT_FALSE(o->IsPlaying("Walk"));
    }
    // Setting the handler, even to null, goes through the observer while a clip runs, which makes
    // it a likely place for an unwanted restart.
    o->SetAnimationComplete(nullptr);
    EXPECT_EQ(a->CurrentClip()->name, "Jump");
    EXPECT_EQ(a->CurrentFrame(), 1);
    EXPECT_FLOAT_EQ(a->ClipTimeSeconds(), t);
    EXPECT_EQ(a->sprite()->CurrentSprite()->name, "g0");
    // 8 + 6 = 14 frames are 0.233 seconds, or 2.33 clip frames at 10 fps, so the index is 2.
    Frames(6);
    EXPECT_EQ(a->CurrentFrame(), 2);  // and it goes on from there
    // Stopping rewinds the clip that plays, not the default one.
    o->StopAndResetFrame();
    EXPECT_FALSE(o->Playing());
    EXPECT_EQ(a->CurrentClip()->name, "Jump");
    EXPECT_EQ(a->sprite()->CurrentSprite()->name, "g1");
    // A new clip name binds again and becomes the clip that Play() starts.
    o->SetAnimation("Jump", false);
    EXPECT_FALSE(o->Playing());
    o->Play();
    EXPECT_TRUE(o->IsPlaying("Jump"));
    EXPECT_EQ(a->DefaultClip()->name, "Jump");
}

TEST_F(AnimatorTest, ClipPlayedBeforeTheStartKeepsPlayingThrough) {
    // An effect object switched on and played in the same frame starts only afterwards.
    auto* o = Animator();
    // No frame has run, so Play() has to do the binding itself. The observer's own start comes
    // later and must not begin the default Walk over the running Jump.
    o->Play("Jump");
    auto* a = o->GetComponent<engine::AnimatedSprite>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(o->IsPlaying("Jump"));
    Frames(8);
    EXPECT_TRUE(o->isRendered);
    EXPECT_TRUE(o->IsPlaying("Jump"));
    // Eight frames after Play() the clip is 1.33 frames in. Index 1 means that the late start did
    // not rewind it, while the two checks below show that the layer and scale were still applied.
    EXPECT_EQ(a->CurrentFrame(), 1);
    EXPECT_EQ(a->sprite()->sortingLayerName, "Front");
    EXPECT_EQ(a->sprite()->scale, (engine::Vec3{2, 2, 1}));
}

TEST_F(AnimatorTest, CallsBeforeTheCollectionIsLoadedDoNothingUntilItIs) {
    engine::LogCapture log;
    auto* o = Animator("Late");
    Frame();
    EXPECT_TRUE(log.Contains("AnimatorObserver NULL Anim"));
    // Without a collection these calls neither fail nor leave an empty animated sprite behind, and
    // the queries after them all answer false.
    o->Play("Jump");
    o->SetAnimationComplete([](engine::AnimatedSprite*, const engine::AnimationClip*) {});
    EXPECT_FALSE(o->Playing() || o->IsPlaying("Jump") || o->isRendered);
    EXPECT_FALSE(o->GetComponent<engine::AnimatedSprite>());
    rm->gameCollections["Late"] = rm->gameCollections["Art"];
    // The collection has arrived, but the first frame has already passed. The animated sprite
    // exists right after this call, so Play() is what repeats the failed binding.
    o->Play("Jump");
    auto* a = o->GetComponent<engine::AnimatedSprite>();
    ASSERT_TRUE(a);
    Frames(8);
    EXPECT_TRUE(o->IsPlaying("Jump"));
    EXPECT_EQ(a->CurrentFrame(), 1);
}

// Removal happens in two steps. RemoveCollection takes the entry out, so lookups and SetSprite
// give null from then on, and moves its two pages to needRemove; only UnloadTextures hands them to
// the source.
TEST_F(ObserverTest, RemovingACollectionQueuesItsTexturesUntilUnloaded) {
    rm->gameCollections["Paged"] = MakeCollection("Paged", {Def("x", 4, 4)}, 2);
    engine::LogCapture log;
    rm->RemoveCollection("Paged");
    EXPECT_EQ(rm->needRemove.size(), 2u);
    EXPECT_TRUE(log.Contains("DestroyImmediate _collectionData: Paged"));
    EXPECT_EQ(rm->GetCollection("Paged"), nullptr);
    EXPECT_EQ(rm->SetSprite(SceneObject::Create("Late"), "Paged", "x", {1, 1, 1}), nullptr);
    rm->UnloadTextures();
    EXPECT_TRUE(log.Contains("UnloadAsset texture: Paged_1"));
    EXPECT_EQ(source.unloaded, 2);
    EXPECT_TRUE(rm->needRemove.empty());
}

TEST_F(ObserverTest, RemovingOneCollectionOfASharedAtlasKeepsThePageTheOthersDrawFrom) {
    // Two collections baked onto one page: dropping the one must not blank the other's sprites.
    auto common = MakeCollection("Common", {Def("x", 4, 4)});
    auto hooks = MakeCollection("Hooks", {Def("hook", 4, 4)});
    // Sharing means holding the same texture object, not an equal name: this drops the page that
    // MakeCollection made for Hooks and takes over Common's.
    hooks->textures = common->textures;
    hooks->textures.push_back(engine::Texture::FromPixels("Hooks_own", 1, 1, {255, 255, 255, 255}));
    rm->gameCollections["Common"] = common;
    rm->gameCollections["Hooks"] = hooks;
    engine::LogCapture log;
    rm->RemoveCollection("Hooks");
    rm->UnloadTextures();
    EXPECT_EQ(source.unloaded, 1);  // only the page no kept collection holds
    EXPECT_TRUE(log.Contains("Keep texture: Common_0"));
    EXPECT_TRUE(log.Contains("UnloadAsset texture: Hooks_own"));
    // Once the last holder goes too, the page goes.
    rm->RemoveCollection("Common");
    rm->UnloadTextures();
    EXPECT_EQ(source.unloaded, 2);
}

// ---- rendering checker

class CheckerTest : public ObserverTest {
  protected:
    // Builds a checker over plain observers whose isRendered flag is set by hand, so no sprite or
    // collection takes part. The checker's object is returned inactive, and the caller switches it
    // on once everything is in place.
    RenderingChecker* MakeChecker(int observers, int bundle, bool rendered) {
        auto* checkerObject = SceneObject::Create("Checker");
        checkerObject->SetActive(false);  // fill the list before it starts
        auto* c = checkerObject->AddComponent<RenderingChecker>();
        for (int i = 0; i < observers; ++i) {
            auto* o = SceneObject::Create("O" + std::to_string(i))->AddComponent<BaseObserver>();
            o->isRendered = rendered;
            c->observers.push_back(o);
        }
        c->bundleCount = bundle;
        return c;
    }
    // Returns the number of the frame in which the hand-over was seen, counted from 1, or -1 if it
    // did not come within max frames.
    int FramesToHandOver(RenderingChecker* c, int max) {
        for (int i = 1; i <= max; ++i) {
            Frame();
            if (c->handedOver()) return i;
        }
        return -1;
    }
};

// Each rendered bundle costs one frame and the hand-over one more. Five observers in bundles of
// two make three bundles, the last with a single observer, so 3 + 1 = 4 frames.
TEST_F(CheckerTest, BundlesAreWaitedForInTurn) {
    struct Case {
        int observers, bundle, frames;
    } cases[] = {
        {3, 10, 2},  // one bundle of all three, hand-over one frame later
        {5, 2, 4},   // bundles 0-1, 2-3 and the short 4, then the hand-over frame
        {4, 4, 2},
    };
    for (auto c : cases) {
        // Clears the objects of the previous case. The manager made in SetUp goes with them, so rm
        // must not be used in this test.
        engine::Engine::Get().Reset();
        auto* checker = MakeChecker(c.observers, c.bundle, true);
        checker->gameObject().SetActive(true);
        EXPECT_EQ(FramesToHandOver(checker, 20), c.frames) << c.observers << "/" << c.bundle;
    }
}

// The last observer sits alone in the third bundle, behind two finished ones. A checker that
// skipped a short bundle would hand over too early and set readyToNextScene.
TEST_F(CheckerTest, UnrenderedObserverInAnyBundleKeepsTheTransitionWaiting) {
    TransitionKit& kit = TransitionKit::instance();
    auto* checker = MakeChecker(5, 2, true);
    auto* last = checker->observers.back().get();
    last->isRendered = false;  // the short last bundle
    checker->gameObject().SetActive(true);
    EXPECT_EQ(FramesToHandOver(checker, 30), -1);
    EXPECT_FALSE(kit.readyToNextScene);
    // The checker must still be waiting after 30 frames, so that a late observer lets the
    // transition go on within a few more.
    last->isRendered = true;
    EXPECT_GT(FramesToHandOver(checker, 5), 0);
    EXPECT_TRUE(kit.readyToNextScene);
}

// A bundle size of 0 forms no bundle, so the checker must neither hand over nor get stuck.
// Destroying it still empties the texture queue and sweeps once, even though no hand-over took
// place.
TEST_F(CheckerTest, NoObserversOrBundleMeansNoHandOverAndDestroyUnloads) {
    auto* checker = MakeChecker(2, 0, true);
    checker->gameObject().SetActive(true);
    EXPECT_EQ(FramesToHandOver(checker, 5), -1);
    rm->needRemove.push_back(nullptr);
    SceneObject::Destroy(&checker->gameObject());
    Frame();
    EXPECT_TRUE(rm->needRemove.empty());
    EXPECT_EQ(source.sweeps, 1);
}

// ---- progress bar

class Receiver : public engine::Component {
    GLOMPER_COMPONENT(Receiver)
  public:
    int calls = 0;
    void Done(UIProgressBarNew*) { ++calls; }
};
GLOMPER_REGISTER_COMPONENT(Receiver, [](auto&) {});
// The bar knows its receiver's method only as a string, so "Done" has to be registered under
// exactly the name that the test gives the bar.
GLOMPER_REGISTER_MESSAGES(Receiver, [](auto& m) { m.Method("Done", &Receiver::Done); });

// A report is due when the value rises to full, not whenever full is written. 1.5 is clamped to 1
// and reports, writing 1 again does not, and falling to 0.9 makes the next 1 count as a second
// completion. Callback and message must agree at each step.
TEST_F(ObserverTest, ProgressBarReportsOncePerRiseToFull) {
    auto* bar = SceneObject::Create("Bar")->AddComponent<UIProgressBarNew>();
    auto* scaled = SceneObject::Create("Scaled");
    bar->scalableBar = scaled;
    auto* receiver = SceneObject::Create("Receiver")->AddComponent<Receiver>();
    bar->sendMessageTarget = &receiver->gameObject();
    bar->SendMessageOnProgressCompleteMethodName = "Done";
    int completions = 0;
    bar->AddOnProgressComplete([&] { ++completions; });
    struct Step {
        float write, shown;
        int completions;
    } steps[] = {{1.5f, 1, 1}, {1, 1, 1}, {0.9f, 0.9f, 1}, {1, 1, 2}, {-2, 0, 2}};
    for (auto s : steps) {
        bar->SetValue(s.write);
        EXPECT_FLOAT_EQ(bar->Value(), s.shown);
        EXPECT_FLOAT_EQ(scaled->transform().localScale().x, s.shown);
        EXPECT_EQ(completions, s.completions) << s.write;
        EXPECT_EQ(receiver->calls, s.completions);
    }
}

// With a clipped and a scaled bar both set, only the clip moves and the scale stays at 1. A sliced
// bar instead changes its width, keeping both end caps whole at any value.
TEST_F(ObserverTest, ProgressBarPrefersClipOverScaleAndGrowsSlicedBetweenCaps) {
    auto* bar = SceneObject::Create("Bar")->AddComponent<UIProgressBarNew>();
    auto* clipped = SceneObject::Create("Clipped");
    auto* clip = clipped->AddComponent<engine::ClippedSprite>();
    auto* scaled = SceneObject::Create("Scaled");
    bar->clippedSpriteBar = clipped;
    bar->scalableBar = scaled;
    bar->SetValue(0.4f);
    EXPECT_FLOAT_EQ(clip->clipTopRight.x, 0.4f);
    EXPECT_FLOAT_EQ(scaled->transform().localScale().x, 1.0f);

    auto* slicedObject = SceneObject::Create("Sliced");
    // Both sliced objects stay inactive until their fields are set, because the bar takes the full
    // size from the sprite when it starts.
    slicedObject->SetActive(false);
    auto* sliced = slicedObject->AddComponent<engine::SlicedSprite>();
    sliced->SetSprite(rm->gameCollections["Art"], "bar");  // 100 texels wide
    sliced->dimensions = {200, 20};
    sliced->borderLeft = sliced->borderRight = 0.1f;
    auto* barObject = SceneObject::Create("SlicedBar");
    barObject->SetActive(false);
    auto* slicedBar = barObject->AddComponent<UIProgressBarNew>();
    slicedBar->slicedSpriteBar = slicedObject;
    slicedObject->SetActive(true);
    barObject->SetActive(true);
    Frame();  // start captures the sizes
    // Caps of 0.1 on a sprite 100 texels wide are 10 each, so an empty bar is 20 wide.
    EXPECT_FLOAT_EQ(sliced->dimensions.x, 20);
    slicedBar->SetValue(0.5f);
    // Half of the 180 between the caps and the full width of 200 is added to the caps: 20 + 90 =
    // 110.
    EXPECT_FLOAT_EQ(sliced->dimensions.x, 110);
    EXPECT_FLOAT_EQ(sliced->dimensions.y, 20);
}

}  // namespace

namespace {

// A scene opened on its own has no loading panel, so PrepareDirectStart makes a hidden, persistent
// manager and loads what the scene's observers name. A collection that the source lacks gets no
// entry and leaves only its own observer unrendered.
TEST(DirectStartTest, SceneWithoutManagerGetsOneWithItsCollectionsLoaded) {
    engine::Engine::Get().Reset();
    FakeSource source;
    source.collections["Collection/Art"] = MakeCollection("Art", {Def("box", 8, 8)});
    auto* o = SceneObject::Create("Box")->AddComponent<SpriteObserver>();
    o->collectionName = "Art";
    o->spriteName = "box";
    auto* missing = SceneObject::Create("Other")->AddComponent<SpriteObserver>();
    missing->collectionName = "Gone";
    // The observers must exist before this call, since their collection names are the only hint of
    // what to load.
    ResourceManager* rm = ResourceManager::PrepareDirectStart(&source);
    ASSERT_TRUE(rm);
    EXPECT_EQ(ResourceManager::Instance(), rm);
    EXPECT_FALSE(ResourceManager::isShow());
    EXPECT_TRUE(rm->gameObject().persistent());
    EXPECT_EQ(rm->gameCollections.count("Gone"), 0u);
    engine::Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(o->isRendered);
    EXPECT_FALSE(missing->isRendered);
    // With a manager around, nothing more happens.
    EXPECT_EQ(ResourceManager::PrepareDirectStart(&source), nullptr);
    // The persistent manager was given a pointer to the local source, so it has to go before the
    // source does.
    engine::Engine::Get().Reset();
}

}  // namespace
