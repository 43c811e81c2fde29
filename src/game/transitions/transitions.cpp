/*
 * Moves the screen from the frozen old picture to the next scene. The reveals share one routine
 * that loads the scene, waits until it is ready, captures it and animates once between both
 * pictures. The colour fade needs no second capture: it covers the old picture with a colour,
 * swaps the texture for a transparent one and fades back out.
 */
#include "game/transitions/transitions.h"

#include "game/resources/resource_manager.h"
#include "platform/scene/scene_manager.h"

namespace Tovelk::Game::Transition {

namespace {
void HideLoadingPanel() {
    if (auto* rm = ResourceManager::Instance()) rm->Deactive();
}
// An absent name and an empty one both mean that no scene is to be loaded.
bool HasName(const std::optional<std::string>& s) {
    return s && !s->empty();
}
}  // namespace

engine::Routine RevealTransition::onScreenObscured(TransitionKit& kit) {
    SetInputs(kit.surface());
    kit.surface().SetCameraClearNothing();
    HideLoadingPanel();
    // Awaited handles are kept in locals: temporaries inside co_await expressions are fragile in g++ 12.
    if (HasName(NextScene())) {
        const std::string next = *NextScene();
        engine::SceneManager::LoadScene(next);
        engine::RoutineHandle wait = kit.StartRoutine(kit.waitForLevelToLoad(next));
        co_await wait;
    }
    // Must follow the wait, or the capture could show a scene that is not ready.
    kit.surface().CaptureNextScreen();
    engine::RoutineHandle tick = kit.StartRoutine(kit.tickProgressPropertyInMaterial(Duration(), false));
    co_await tick;
}

void CircleOpeningTransition::SetInputs(TransitionSurface& s) {
    s.SetFloat("_Smoothstep", smoothstep);
    s.SetInt("_Opening", opening ? 1 : 0);
}

void DirectionalWipeTransition::SetInputs(TransitionSurface& s) {
    s.SetFloat("_Smoothness", smoothness);
    s.SetVector("_Direction", direction);
}

void WindTransition::SetInputs(TransitionSurface& s) {
    s.SetFloat("_Size", size);
}

engine::Routine FadeColorTransition::onScreenObscured(TransitionKit& kit) {
    kit.surface().SetCameraClearNothing();
    kit.surface().SetColor(fadeToColor);
    HideLoadingPanel();
    const std::string next = HasName(nextScene) ? *nextScene : std::string();
    if (!next.empty()) engine::SceneManager::LoadScene(next);
    engine::RoutineHandle fadeIn = kit.StartRoutine(kit.tickProgressPropertyInMaterial(duration, false));
    co_await fadeIn;
    // Without this the fade back would bring the old picture up again.
    kit.makeTextureTransparent();
    // A driver on real time has stopped game time: its hold must count real time too, or it never ends.
    if (fadedDelay > 0 && kit.useUnscaledDeltaTime)
        co_await engine::WaitRealtime{fadedDelay};
    else if (fadedDelay > 0)
        co_await engine::WaitSeconds{fadedDelay};
    // Runs even without a next scene: the empty name then waits for readyToNextScene alone.
    engine::RoutineHandle wait = kit.StartRoutine(kit.waitForLevelToLoad(next));
    co_await wait;
    engine::RoutineHandle fadeOut = kit.StartRoutine(kit.tickProgressPropertyInMaterial(duration, true));
    co_await fadeOut;
}

}  // namespace Tovelk::Game::Transition
