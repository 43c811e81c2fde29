#include "game/transitions/transitions.h"

#include "game/resources/resource_manager.h"
#include "platform/scene/scene_manager.h"

namespace Tovelk::Game::Transition {

namespace {
void HideLoadingPanel() {
    if (auto* rm = ResourceManager::Instance()) rm->Deactive();
}
bool HasName(const std::optional<std::string>& s) { return s && !s->empty(); }
}  // namespace

engine::Routine RevealTransition::onScreenObscured(TransitionKit& kit) {
    SetInputs(kit.surface());
    kit.surface().SetCameraClearNothing();
    HideLoadingPanel();
    if (HasName(NextScene())) {
        engine::SceneManager::LoadScene(*NextScene());
        co_await kit.StartRoutine(kit.waitForLevelToLoad(*NextScene()));
    }
    kit.surface().CaptureNextScreen();
    co_await kit.StartRoutine(kit.tickProgressPropertyInMaterial(Duration(), false));
}

void CircleOpeningTransition::SetInputs(TransitionSurface& s) {
    s.SetFloat("_Smoothstep", smoothstep);
    s.SetInt("_Opening", opening ? 1 : 0);
}

void DirectionalWipeTransition::SetInputs(TransitionSurface& s) {
    s.SetFloat("_Smoothness", smoothness);
    s.SetVector("_Direction", direction);
}

void WindTransition::SetInputs(TransitionSurface& s) { s.SetFloat("_Size", size); }

engine::Routine FadeColorTransition::onScreenObscured(TransitionKit& kit) {
    kit.surface().SetCameraClearNothing();
    kit.surface().SetColor(fadeToColor);
    HideLoadingPanel();
    if (HasName(nextScene)) engine::SceneManager::LoadScene(*nextScene);
    co_await kit.StartRoutine(kit.tickProgressPropertyInMaterial(duration, false));
    kit.makeTextureTransparent();
    if (fadedDelay > 0) co_await engine::WaitSeconds{fadedDelay};
    co_await kit.StartRoutine(kit.waitForLevelToLoad(HasName(nextScene) ? *nextScene : std::string()));
    co_await kit.StartRoutine(kit.tickProgressPropertyInMaterial(duration, true));
}

}  // namespace Tovelk::Game::Transition
