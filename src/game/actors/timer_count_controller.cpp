#include "game/actors/timer_count_controller.h"

#include "game/actors/player.h"
#include "game/core/level_manager.h"
#include "game/resources/observers.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/animator.h"
#include "platform/toolkit/messages.h"

namespace Tovelk::Glomper::Game::Controller {

namespace {
void SetWorldStopped(bool stopped) {
    if (auto* w = engine::PhysicsWorld::Current()) w->SetStopped(stopped);
}
Tovelk::Game::Model::Player* Ball() {
    auto* level = Manager::LevelManager::Instance();
    if (level && level->player) return level->player;
    // The level may start after this component and has not registered the ball yet.
    if (auto* o = engine::SceneObject::FindWithTag("Player"))
        return o->GetComponent<Tovelk::Game::Model::Player>();
    return nullptr;
}
}  // namespace

void TimerCountController::Start() {
    animator = GetComponent<engine::Animator>();
    Freeze();
}

void TimerCountController::Freeze() {
    counting_ = true;
    SetWorldStopped(true);
    if (auto* ball = Ball()) ball->control = false;
}

void TimerCountController::Update() {
    // The ball hands itself control again whenever it (re)initialises, which may come after this
    // component's start or a restart's reset: hold it until the count-in ends.
    if (counting_)
        if (auto* ball = Ball()) ball->control = false;
}

void TimerCountController::AnimationFinished() {
    if (!counting_) return;  // a stray second end event must not start another fade
    counting_ = false;
    SetWorldStopped(false);
    if (auto* ball = Ball()) ball->control = true;
    fade_.Cancel();
    SetWordAlpha(1);
    fade_ = engine::Tweens::Value(this, 1, 0, FADE_TIME)
                .OnUpdate([this](float a) { SetWordAlpha(a); })
                .OnComplete([this] {
                    if (animator) animator->SetBool("stop", true);
                });
}

void TimerCountController::Reset() {
    fade_.Cancel();
    SetWordAlpha(0);
    Freeze();
    if (animator) {
        animator->SetBool("stop", false);
        // After the fade the "stop" transition brings the count-in back; before it (a restart during
        // the fade, or during the count-in itself) the animator still sits in the count state, so
        // enter it again from its first frame.
        if (!countState.empty() && animator->currentState() == countState) animator->Play(countState);
    }
    engine::Log::Info("Reset");
}

void TimerCountController::SetWordAlpha(float a) {
    if (Go) Go->SetColor({1, 0, 0, a});
}

void TimerCountController::OnDestroy() {
    fade_.Cancel();
}

void TimerCountController::OnDumpState(nlohmann::ordered_json& root) const {
    root["countIn"] = {{"counting", counting_}};
}

GLOMPER_REGISTER_COMPONENT(TimerCountController, [](auto& t) {
    t.Field("Go", &TimerCountController::Go).Field("countState", &TimerCountController::countState);
});
GLOMPER_REGISTER_MESSAGES(TimerCountController, [](auto& m) {
    m.Method("AnimationFinished", &TimerCountController::AnimationFinished);
});

}  // namespace Tovelk::Glomper::Game::Controller
