/*
 * Carries out the boss's side effects: switching the fence object, tearing the body down when the
 * death animation completes, and writing a state dump.
 */
#include "game/actors/boss_controller.h"

#include "platform/scene/scene_object.h"

namespace Tovelk::Glomper::Game::Controller {

void BossController::TurnFences(bool isOn) {
    // SetActive runs only on a real change, so repeated calls with the same value do nothing.
    if (refFences && refFences->activeSelf() != isOn) refFences->SetActive(isOn);
}

std::function<void(engine::AnimatedSprite*, const engine::AnimationClip*)> BossController::DeathCompleted() {
    return [this](engine::AnimatedSprite*, const engine::AnimationClip*) {
        // A second completion finds fsBody null and does nothing.
        if (!fsBody) return;
        ForgetBody();
        engine::SceneObject::Destroy(fsBody);
        fsBody = nullptr;
        body = nullptr;
    };
}

std::string BossController::Validate() const {
    if (!refFences) return "a boss needs its fences (refFences)";
    return {};
}

void BossController::OnDumpState(nlohmann::ordered_json& root) const {
    engine::Vec3 p = transform().position();
    root["boss"] = {
        {"x", p.x}, {"y", p.y}, {"state", Type::ToString(state)}, {"health", health}, {"live", live}};
}

GLOMPER_REGISTER_COMPONENT(BossController, [](auto& t) {
    t.template Base<SpriteBallController>().Field("refFences", &BossController::refFences);
});

}  // namespace Tovelk::Glomper::Game::Controller
