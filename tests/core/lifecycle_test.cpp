/*
 * Checks the order in which scene objects and components wake, start, update and go away, along
 * with tree copying, rotation arithmetic and the choice of components a pass calls. Recorder
 * components write their callbacks to one shared event list, which tests compare whole, order
 * included, and clear between steps. Frames runs the main loop, so a check placed before it sees
 * what a call did at once, and one after it what was left to the frame. The lists show a
 * recorder's first Update only, so later frames add no further entries for it.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "test_support.h"

using namespace engine;
using namespace enginetest;

namespace {
// Under an active parent, or none, the recorder wakes inside AddComponent, so Awake and OnEnable
// are logged before this returns.
SceneObject* MakeRecorder(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<Recorder>();
    return o;
}
}  // namespace

TEST_F(EngineTest, LifecycleAcrossTwoSceneLoadsKeepsSurvivor) {
    SceneManager::RegisterBuilder("First", [] {
        SceneObject* keep = MakeRecorder("Keep");
        // Keep has woken by now; passing into the next scene gives it no second Awake, OnEnable or
        // Start.
        SceneObject::DontDestroyOnLoad(keep);
        MakeRecorder("A");
    });
    SceneManager::RegisterBuilder("Second", [] { MakeRecorder("B"); });

    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Keep.Awake", "Keep.OnEnable", "A.Awake", "A.OnEnable"}));
    Events().clear();
    Frames(1);
    // The start pass goes through both objects before the first Update of either.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Keep.Start", "A.Start", "Keep.Update", "A.Update"}));

    Events().clear();
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_TRUE(Events().empty()) << "the change waits for the end of the frame";
    Frames(1);
    // The old scene goes at the end of the frame, the new one wakes at once and starts on the next frame.
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable"}));
    Events().clear();
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"B.Start", "B.Update"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_NE(SceneObject::Find("Keep"), nullptr);
    EXPECT_EQ(SceneObject::Find("A"), nullptr);
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndRefsTurnNull) {
    SceneObject* o = MakeRecorder("Doomed");
    MakeRecorder("Child", o);
    Ref<SceneObject> ref(o);
    Frames(1);
    Events().clear();

    // Destroys from inside an Update, so the half-way state, marked but not yet gone, can be
    // looked at within the same frame.
    struct Killer : Component {
        SceneObject* victim = nullptr;
        bool sawAlive = false;
        void Update() override {
            if (!victim) return;
            SceneObject::Destroy(victim);
            sawAlive = SceneObject::Find("Doomed") == nullptr && victim->name() == "Doomed";
            // The victim is freed when the frame ends, so the next Update must find null here and
            // return before touching it or overwriting sawAlive.
            victim = nullptr;
        }
    };
    auto* k = SceneObject::Create("Killer")->AddComponent<Killer>();
    // Set before any frame runs: a component starts and updates in the same frame, so the first
    // frame below already destroys the object.
    k->victim = o;
    Frames(1);  // Killer starts
    Frames(1);  // Killer destroys
    EXPECT_TRUE(k->sawAlive) << "still readable during the frame, but no longer found";
    EXPECT_FALSE(ref);
    // Children go before their parent, each finishing its OnDisable and OnDestroy in turn.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Child.OnDisable", "Child.OnDestroy", "Doomed.OnDisable",
                                                  "Doomed.OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectsWakeWhenActivated) {
    SceneObject* parent = SceneObject::Create("P");
    parent->SetActive(false);
    // The parent is already off when the recorder is added, so even Awake is held back.
    SceneObject* child = MakeRecorder("C", parent);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(Events().empty());
    Frames(2);
    EXPECT_TRUE(Events().empty());
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.Start", "C.Update"}));
    Events().clear();
    // Once woken, switching the parent calls OnDisable and OnEnable inside SetActive, with no
    // frame needed, and Awake and Start are not repeated.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(EngineTest, InstantiateCopiesTreeAndRemapsInnerReferences) {
    SceneObject* tmpl = SceneObject::Create("Shot");
    SceneObject* inner = SceneObject::Create("Trail", tmpl);
    SceneObject* outside = SceneObject::Create("Level");
    auto* r = tmpl->AddComponent<Recorder>();
    r->label = "T";
    r->target = inner;
    r->values = {1, 2};
    auto* r2 = inner->AddComponent<Recorder>();
    r2->label = "T2";
    // This reference points out of the copied tree, while target and peer of the outer recorder
    // point into it; the copy must treat the two kinds differently.
    r2->target = outside;
    r->peer = r2;
    tmpl->transform().SetLocalPosition({3, 4});

    SceneObject* copy = SceneObject::Instantiate(*tmpl);
    auto* c = copy->GetComponent<Recorder>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->label, "T");
    EXPECT_EQ(c->values, (std::vector<float>{1, 2}));
    // The name is looked up below the copy, so a pointer still aimed at the template's own Trail
    // would fail.
    EXPECT_EQ(c->target, copy->FindChild("Trail"));
    EXPECT_EQ(c->peer, copy->FindChild("Trail")->GetComponent<Recorder>());
    EXPECT_EQ(c->peer->target, outside) << "references leaving the tree stay as they were";
    EXPECT_EQ(copy->transform().position().xy(), Vec2(3, 4));
}

TEST(Transform, RotationIsReportedIn0To360AndComposes) {
    auto parent = std::make_unique<SceneObject>("P");
    auto* child = new SceneObject("C");  // owned by the detached parent
    child->SetParent(parent.get(), false);
    parent->transform().SetLocalRotation(-90);
    child->transform().SetLocalRotation(-200);
    EXPECT_FLOAT_EQ(parent->transform().eulerZ(), 270);
    // The angles add up to -290, and one full turn more gives 70.
    EXPECT_FLOAT_EQ(child->transform().eulerZ(), 70);
    child->transform().SetLocalPosition({1, 0});
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    // The parent's -90 degrees turn the local offset (1, 0) into (0, -1); the child's own rotation
    // does not move its origin.
    EXPECT_NEAR(p.y, -1, 1e-5);
    // SetPosition takes a world position and has to undo the parent's rotation: (5, 5) here is
    // (-5, 5) in the parent's space.
    child->transform().SetPosition(Vec2{5, 5});
    EXPECT_NEAR(child->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 5, 1e-5);
}

TEST_F(EngineTest, PassesCallEveryOverrideAndSkipOnlyTypesWithoutOne) {
    struct Quiet : Component {};  // keeps every base pass
    struct ChainsUp : Component {
        int updates = 0, lates = 0;
        void Update() override {
            Component::Update();  // an override that also runs the base version stays in the pass
            ++updates;
        }
        void LateUpdate() override {
            Component::LateUpdate();
            ++lates;
        }
    };
    SceneObject* o = SceneObject::Create("O");
    o->AddComponent<Quiet>();
    auto* c = o->AddComponent<ChainsUp>();
    // Attached without its concrete type known: must still be called.
    auto loose = std::make_unique<ChainsUp>();
    // Taken before the move below, which leaves the unique_ptr empty.
    ChainsUp* l = loose.get();
    o->Attach(std::move(loose));
    Frames(3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->lates, 3);
    EXPECT_EQ(l->updates, 3);
}

namespace {
// Turns its target on from its Start.
class Enabler : public Component {
  public:
    // Must be set before the first frame, since Start uses it without a null check.
    Recorder* target = nullptr;
    void Start() override { target->SetEnabled(true); }
};
}  // namespace

// A component woken while off waits through quiet frames and starts in the frame after it is turned on:
// off itself, its object off, or turned on by another component's Start after the start pass passed it.
TEST_F(EngineTest, WokenComponentsLeftWaitingStartOnceTurnedOn) {
    Recorder* off = SceneObject::Create("Off")->AddComponent<Recorder>();
    off->SetEnabled(false);
    SceneObject* hidden = MakeRecorder("Hidden");
    hidden->SetActive(false);
    Recorder* late = SceneObject::Create("Late")->AddComponent<Recorder>();
    late->SetEnabled(false);
    // Created last, so its Start runs after the start pass has gone by Late, which then has to
    // wait for the second frame.
    SceneObject::Create("Enabler")->AddComponent<Enabler>()->target = late;
    Events().clear();
    // The frames after Late's first Update must add nothing, and Off and Hidden stay silent
    // throughout.
    Frames(4);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Late.OnEnable", "Late.Start", "Late.Update"}));
    Events().clear();
    off->SetEnabled(true);
    hidden->SetActive(true);
    Frames(1);
    // Both starts come before either update, in the order the objects were created.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Off.OnEnable", "Hidden.OnEnable", "Off.Start",
                                                  "Hidden.Start", "Off.Update", "Hidden.Update"}));
}
