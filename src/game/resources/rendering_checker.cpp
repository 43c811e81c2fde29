/*
 * Works through the observer list one bundle at a time and, once the last is bound, lets the
 * running transition uncover the scene. Start launches the Check routine, which polls isRendered
 * once a frame and ends in HandleFinishCheck. When the component dies, it has the manager free the
 * textures queued by dropped collections.
 */
#include "game/resources/rendering_checker.h"

#include <algorithm>

#include "game/resources/resource_manager.h"
#include "game/transitions/transition_kit.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

using engine::Log;

namespace {
constexpr double kPatience = 5.0;  // seconds before an unfinished check is reported
}  // namespace

GLOMPER_REGISTER_COMPONENT(RenderingChecker, [](auto& t) {
    t.Field("observers", &RenderingChecker::observers)
        .Field("bundleCount", &RenderingChecker::bundleCount)
        .Field("delayTime", &RenderingChecker::delayTime);
});

void RenderingChecker::Start() {
    // With nothing listed or no bundle size no check runs, and handedOver_ stays false.
    if (observers.empty() || bundleCount <= 0) return;
    StartRoutine(Check(delayTime, [this] { HandleFinishCheck(); }));
}

engine::Routine RenderingChecker::Check(float delay, std::function<void()> onEnd) {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    const int n = static_cast<int>(observers.size());
    // With 7 observers and a bundleCount of 3 the ranges are 0 to 3, 3 to 6 and 6 to 7, each end
    // excluded.
    const int b = std::min(bundleCount, n);
    int start = 0, end = b;
    bool over = false;
    // Taken after the opening delay, so that delay does not count against kPatience.
    const double since = engine::Time::unscaledTime();
    bool told = false;
    while (!over) {
        int rendered = 0;
        BaseObserver* waiting = nullptr;
        for (int i = start; i < end && i < n; ++i) {
            BaseObserver* o = observers[static_cast<std::size_t>(i)];
            if (o && o->isRendered)
                ++rendered;
            else if (!waiting)
                waiting = o;
        }
        // A scene that never gets drawn stays covered: say once which observer holds it.
        if (!told && rendered != end - start && engine::Time::unscaledTime() - since > kPatience) {
            told = true;
            Log::Warning(waiting ? "RenderingChecker: still waiting for " + waiting->gameObject().Path() +
                                       " (collection " + waiting->collectionName + ")"
                                 : std::string("RenderingChecker: still waiting for a missing observer"));
        }
        if (rendered == end - start) {
            start = end;
            end = std::min(end + b, n);
            // Every listed observer is waited for, the short last bundle included.
            if (start >= n) over = true;
        }
        // Each bundle takes at least one frame, the last included, so onEnd runs a frame after the
        // final bundle passes.
        co_await engine::WaitFrame{};
    }
    if (onEnd) onEnd();
}

void RenderingChecker::HandleFinishCheck() {
    // Set even when no transition is running: it records that the check finished, not that anyone
    // was told.
    handedOver_ = true;
    if (auto* kit = Tovelk::Game::Transition::TransitionKit::Current()) {
        Log::Info("HandleFinishCheck");
        kit->readyToNextScene = true;
    }
}

void RenderingChecker::OnDestroy() {
    Log::Info("RenderingChecker destroyed: unloading dropped textures");
    if (auto* rm = ResourceManager::Instance()) rm->UnloadTextures();
    Log::Info("RenderingChecker: unused memory collected");
}

void RenderingChecker::OnDumpState(nlohmann::ordered_json& root) const {
    auto& out = root["renderingChecker"];
    int rendered = 0;
    for (auto& o : observers)
        if (o && o->isRendered) ++rendered;
    out["observers"] = observers.size();
    out["rendered"] = rendered;
    out["handedOver"] = handedOver_;
}
