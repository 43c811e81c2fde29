/*
 * Cycles through four scene-changing transitions and one restart in place, choosing by `step`.
 * Start records the roller's position and launches Run, which waits for the current transition to
 * end, holds, and then acts. For a scene change, ChangeScene hands the effect to ResourceManager
 * as its loadedFinish callback, so the transition starts when loading is done, and Run ends. A
 * restart keeps the scene, so Run waits for it and loops.
 */
#include "game/transitions/transition_demo.h"

#include <algorithm>
#include <memory>

#include "game/resources/resource_manager.h"
#include "game/transitions/transitions.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace Tovelk::Game::Transition {

using engine::Log;

GLOMPER_REGISTER_COMPONENT(TransitionDemoFlow, [](auto& t) {
    t.Field("collections", &TransitionDemoFlow::collections)
        .Field("otherScene", &TransitionDemoFlow::otherScene)
        .Field("otherCollections", &TransitionDemoFlow::otherCollections)
        .Field("holdTime", &TransitionDemoFlow::holdTime)
        .Field("roller", &TransitionDemoFlow::roller);
});

namespace {
// The order must match the names in KindName, and kKinds has to stay last because it serves as the
// count. With five kinds, step 4 is the restart and step 5 is the circle again.
enum Kind { kCircle, kWipe, kWind, kFade, kRestart, kKinds };
const char* KindName(int k) {
    static const char* names[] = {"circle opening", "directional wipe", "wind", "fade", "restart in place"};
    return names[k];
}
}  // namespace

void TransitionDemoFlow::Start() {
    // Recorded before the routine starts, since Update's limit and Restart both measure from this
    // position.
    if (roller) rollerStart_ = roller->transform().position();
    StartRoutine(Run());
}

void TransitionDemoFlow::Update() {
    if (!roller || paused) return;
    // Rolls to the right so an in-place restart visibly puts it back.
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = roller->transform();
    engine::Vec3 p = t.position();
    // At 0.8 units per second the limit of 6 units is reached after 7.5 seconds; the cap keeps the
    // roller from leaving the view's right side however long the hold is.
    p.x = std::min(p.x + 0.8f * dt, rollerStart_.x + 6.0f);
    t.SetPosition(p);
    // Distance divided by a radius of 0.5 gives the angle in radians: 0.8 units are 1.6 radians,
    // about 92 degrees a second. The minus sign turns it clockwise, to match the move to the
    // right.
    t.SetLocalRotation(t.localRotation() - 0.8f * dt / 0.5f * engine::kRad2Deg);
}

engine::Routine TransitionDemoFlow::Run() {
    co_await engine::WaitUntil{[] { return !paused; }};
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) {
        Log::Error("TransitionDemoFlow: no ResourceManager in the scene");
        co_return;
    }
    // First start: like the loading screen, load the first destination behind the panel.
    if (step == 0 && !collections.empty() && !rm->gameCollections.count(collections.front())) {
        ChangeScene(kCircle);
        ++step;
        co_return;
    }
    for (;;) {
        // The transition that brought this scene in may still be running; holdTime counts only
        // from its end.
        co_await engine::WaitUntil{[] { return TransitionKit::Current() == nullptr; }};
        co_await engine::WaitSeconds{holdTime};
        const int kind = step % kKinds;
        ++step;
        Log::Infof("TransitionDemoFlow: step {} ({})", step, KindName(kind));
        if (kind == kRestart) {
            // Awaiting the handle keeps the next step from starting before the restart is
            // complete.
            engine::RoutineHandle restart = StartRoutine(Restart());
            co_await restart;
            continue;
        }
        ChangeScene(kind);
        co_return;
    }
}

void TransitionDemoFlow::ChangeScene(int kind) {
    ResourceManager* rm = ResourceManager::Instance();
    // Copied so that the callback below needs nothing from this component.
    const std::string next = otherScene;
    // Clearing comes before loadedFinish is assigned, so callbacks left from an earlier load go
    // and the new one stays.
    rm->ClearAllEvent();
    rm->loadedFinish = [kind, next] {
        engine::Time::SetTimeScale(1);
        std::shared_ptr<TransitionKitDelegate> effect;
        switch (kind) {
            case kCircle: {
                auto e = std::make_shared<CircleOpeningTransition>();
                e->duration = 1;
                e->smoothstep = 0.5f;
                e->opening = true;
                e->nextScene = next;
                effect = e;
                break;
            }
            case kWipe: {
                auto e = std::make_shared<DirectionalWipeTransition>();
                e->duration = 0.75f;
                e->direction = {1, 0, 0, 0};
                e->smoothness = 0.4f;
                e->nextScene = next;
                effect = e;
                break;
            }
            case kWind: {
                auto e = std::make_shared<WindTransition>();
                e->duration = 1;
                e->size = 0.2f;
                e->nextScene = next;
                effect = e;
                break;
            }
            // kFade arrives here; kRestart does not, because Run handles it without calling
            // ChangeScene.
            default: {
                auto e = std::make_shared<FadeColorTransition>();
                e->fadedDelay = 0.1f;
                e->nextScene = next;
                effect = e;
                break;
            }
        }
        TransitionKit::instance().transitionWithDelegate(effect);
    };
    // Shared collections stay; the rest of this scene's are dropped and freed when the scene ends.
    std::vector<std::string> drop;
    // With collections {a, b} and otherCollections {b, c}, only a is dropped, and b need not be
    // loaded again.
    for (const auto& c : collections)
        if (std::find(otherCollections.begin(), otherCollections.end(), c) == otherCollections.end())
            drop.push_back(c);
    rm->RemoveCollection(drop);
    if (kind == kWind) {
        // The level road: wait for an ad as well (ready at once here: the demo shows none).
        rm->checkingAds = [rm] { rm->hasAds = true; };
        StartRoutine(rm->LoadingJobWithAds(otherCollections, 1.0f, nullptr, 0.5f, 5.0f));
    } else {
        // The other kinds wait for the collections alone, without the ad check.
        StartRoutine(rm->LoadingJob(otherCollections, 0.5f));
    }
}

engine::Routine TransitionDemoFlow::Restart() {
    auto fade = std::make_shared<FadeColorTransition>();  // black, 0.5 s, no next scene
    TransitionKit::instance().transitionWithDelegate(fade);
    // Rebuild under the black screen, then release the transition.
    co_await engine::WaitSeconds{0.5f};
    if (roller) {
        roller->transform().SetPosition(rollerStart_);
        roller->transform().SetLocalRotation(0);
    }
    // readyToNextScene releases the fade, so it is set after the roller is back in place; the
    // player then sees only the finished state. The test covers a transition that has already
    // ended.
    if (TransitionKit* kit = TransitionKit::Current()) kit->readyToNextScene = true;
    // Run awaits this routine, so returning only after the fade has gone keeps the next hold from
    // starting under it.
    co_await engine::WaitUntil{[] { return TransitionKit::Current() == nullptr; }};
}

void TransitionDemoFlow::OnDumpState(nlohmann::ordered_json& root) const {
    // Indexing creates "transitionDemo" when it is absent and otherwise adds to it, leaving its
    // other members alone.
    root["transitionDemo"]["step"] = step;
}

}  // namespace Tovelk::Game::Transition
