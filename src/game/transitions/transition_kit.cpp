/*
 * Runs a screen transition from a shared driver object. transitionWithDelegate() stores the effect
 * and starts SetUp(), which freezes the old picture, runs the effect's own routine to its end and
 * then calls CleanUp(). Effects call back into the driver for progress ticks, waiting and drawing.
 * Each start clears readyToNextScene, and waitForLevelToLoad() ends only once it is set again.
 */
#include "game/transitions/transition_kit.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace Tovelk::Game::Transition {

using engine::Log;

GLOMPER_REGISTER_COMPONENT(TransitionKit, [](auto& t) {
    t.Field("useUnscaledDeltaTime", &TransitionKit::useUnscaledDeltaTime)
        .Field("readyToNextScene", &TransitionKit::readyToNextScene);
});

namespace {
std::function<std::unique_ptr<TransitionSurface>(TransitionKit&)>& SurfaceFactory() {
    static std::function<std::unique_ptr<TransitionSurface>(TransitionKit&)> f;
    return f;
}
}  // namespace

std::unique_ptr<TransitionSurface> MakeRendererSurface(TransitionKit& kit);

void TransitionKit::SetSurfaceFactory(std::function<std::unique_ptr<TransitionSurface>(TransitionKit&)> f) {
    SurfaceFactory() = std::move(f);
}

// Vertices run bottom left, top left, bottom right, top right, and only x scales with the aspect
// ratio. For 1920x1080, x spans about -8.89 to 8.89 while y stays at -5 to 5. A height of 0 gives
// a square.
FullScreenQuad BuildFullScreenQuad(int screenWidth, int screenHeight) {
    const float a =
        screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1.0f;
    FullScreenQuad q;
    q.vertices = {{{{-5 * a, -5, 0}, {0, 0}},
                   {{-5 * a, 5, 0}, {0, 1}},
                   {{5 * a, -5, 0}, {1, 0}},
                   {{5 * a, 5, 0}, {1, 1}}}};
    q.triangles = {0, 1, 2, 3, 2, 1};
    return q;
}

TransitionKit* TransitionKit::Current() {
    if (_instance && _instance->IsAlive()) return _instance;
    return nullptr;
}

TransitionKit& TransitionKit::instance() {
    if (TransitionKit* k = Current()) return *k;
    auto found = engine::World::Get().FindComponents<TransitionKit>();
    if (!found.empty()) {
        _instance = found.front();
        return *_instance;
    }
    engine::SceneObject* o = engine::SceneObject::Create("TransitionKit");
    o->SetLayer(_transitionKitLayer);
    o->transform().SetPosition({0, 99999, 0});
    // The driver must survive the scene load it waits for, because SetUp() runs as a routine on
    // it.
    engine::SceneObject::DontDestroyOnLoad(o);
    _instance = o->AddComponent<TransitionKit>();
    return *_instance;
}

// Built on first use and then kept, so a factory set later does not affect a driver that already
// has its surface.
TransitionSurface& TransitionKit::surface() {
    if (!surface_) surface_ = SurfaceFactory() ? SurfaceFactory()(*this) : MakeRendererSurface(*this);
    return *surface_;
}

float TransitionKit::deltaTime() const {
    return useUnscaledDeltaTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void TransitionKit::transitionWithDelegate(std::shared_ptr<TransitionKitDelegate> transitionKitDelegate) {
    if (!transitionKitDelegate) return;
    _instance = this;
    gameObject().SetActive(true);
    if (delegate_) Log::Warning("TransitionKit: a transition started while another one runs");
    delegate_ = std::move(transitionKitDelegate);
    readyToNextScene = false;
    // Stops game time; CleanUp() sets the scale to 1, not to an earlier value. deltaTime() must
    // read the unscaled clock meanwhile, or no tick would end.
    if (useUnscaledDeltaTime) engine::Time::SetTimeScale(0);
    surface().Prepare(delegate_->shaderForTransition());
    StartRoutine(SetUp());
}

engine::Routine TransitionKit::SetUp() {
    // Let the old screen be drawn once more before it is captured.
    co_await engine::WaitEndOfFrame{};
    surface().CaptureOldScreen();
    surface().SetUpCamera();
    if (onScreenObscured) onScreenObscured();
    // A local share keeps the effect alive while its routine runs, even if delegate_ is replaced
    // meanwhile.
    std::shared_ptr<TransitionKitDelegate> effect = delegate_;
    if (effect) {
        engine::RoutineHandle h = StartRoutine(effect->onScreenObscured(*this));
        co_await h;
    }
    CleanUp();
}

void TransitionKit::CleanUp() {
    if (!Current()) return;
    // Called before the delegate is reset, so running() is still true inside the callback.
    if (onTransitionComplete) onTransitionComplete();
    delegate_.reset();
    context.reset();
    if (keepTransitionKitInstance) {
        surface().Release();
        gameObject().SetActive(false);
    } else {
        engine::SceneObject::Destroy(&gameObject());
        _instance = nullptr;
    }
    if (useUnscaledDeltaTime) engine::Time::SetTimeScale(1);
    if (surface_) surface_->UnloadUnused();
}

// Progress follows the square of the elapsed share: with duration 0.5 and 0.25 s elapsed, f is
// 0.25, which sets 0.25 forwards or 0.75 in reverse. The cap at 1 stops the last step from
// overshooting.
engine::Routine TransitionKit::tickProgressPropertyInMaterial(float duration, bool reverseDirection) {
    const float start = reverseDirection ? 1.0f : 0.0f;
    const float end = reverseDirection ? 0.0f : 1.0f;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += deltaTime();
        const float f = std::min(1.0f, (elapsed / duration) * (elapsed / duration));
        surface().SetFloat("_Progress", start + (end - start) * f);
        co_await engine::WaitFrame{};
    }
}

// An empty name waits for readyToNextScene alone; otherwise the named scene must be active as
// well.
engine::Routine TransitionKit::waitForLevelToLoad(std::string nameLevel) {
    for (;;) {
        if (!nameLevel.empty()) {
            if (engine::SceneManager::ActiveSceneName() == nameLevel && readyToNextScene) co_return;
        } else if (readyToNextScene) {
            co_return;
        }
        co_await engine::WaitFrame{};
    }
}

void TransitionKit::makeTextureTransparent() {
    surface().MakeMainTextureTransparent();
}

void TransitionKit::OnDestroy() {
    // A driver destroyed after another took over must not clear the newer pointer.
    if (_instance == this) _instance = nullptr;
}

void TransitionKit::OnDumpState(nlohmann::ordered_json& root) const {
    auto& out = root["transition"];
    out["running"] = delegate_ != nullptr;
    out["readyToNextScene"] = readyToNextScene;
}

}  // namespace Tovelk::Game::Transition
