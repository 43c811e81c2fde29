/*
 * Feeds the shared motion code with one number per platform: its position along the chosen axis,
 * or its angle. Start reads the markers into limits in that same measure, and Update passes the
 * current coordinate on with the switch's state. Speed comes from InputSpeed, or from InputSpeed2
 * when a watched button goes off.
 */
#include "game/mechanisms/platform.h"

#include "game/core/clamp_utility.h"
#include "game/mechanisms/button.h"
#include "game/mechanisms/platform_motion.h"
#include "platform/log/log.h"

namespace Tovelk::Game::Model {

// Used for the markers and for the platform itself, so the two are compared in the same unit. The
// rotation is folded the same way on both sides.
float PlatformMotion::Coordinate(Direction d, const engine::Transform& t) {
    switch (d) {
        case Direction::HORIZONTAL:
            return t.position().x;
        case Direction::VERTICAL:
            return t.position().y;
        default:
            return Glomper::Game::Utils::ClampUtility::ClampDegree(t.eulerZ());
    }
}

void Platform::SetSpeed(float v) {
    PlatformMotion::SpeedSetUp(*this, v);
}

void Platform::handleStateChange(bool newState) {
    SetSpeed(newState ? InputSpeed : InputSpeed2);
}

float Platform::CalcSpeed(float newValue, float limit0, float limit1) {
    return PlatformMotion::CalcSpeed(*this, newValue, limit0, limit1);
}

void Platform::RotateWheels(bool isRotate) {
    PlatformMotion::RotateWheels(wheels, isRotate);
}

void Platform::ReadLimits() {
    limits.assign(objectLimits.size(), 0.0f);
    // A null marker leaves 0 in its slot rather than being skipped, so index 0 stays the lower
    // limit and index 1 the upper.
    for (std::size_t i = 0; i < objectLimits.size(); ++i)
        if (objectLimits[i]) limits[i] = PlatformMotion::Coordinate(direction, objectLimits[i]->transform());
    if (limits.size() < 2)
        engine::Log::Errorf("Platform '{}': two limit markers are needed; it stays put", gameObject().Path());
}

void Platform::Start() {
    ReadLimits();
    // The platform starts at InputSpeed whatever the button's state; InputSpeed2 waits for the
    // first change to off.
    SetSpeed(InputSpeed);
    if (existedBody) Init();
    // Keeps the direction of travel the platform starts with, because way is what Restart has to
    // put back.
    initWay = way;
}

void Platform::Init() {
    BaseObject::Init();
    // Without handleState the button still selects the limit through Update, but its changes do
    // not alter the speed.
    if (button && handleState)
        if (auto* b = button->GetComponent<Button>())
            // The switch may outlive the platform: a handler of a destroyed platform does nothing.
            b->SetHandleState([self = engine::Ref<Platform>(this)](bool s) {
                if (Platform* p = self.get()) p->handleStateChange(s);
            });
}

void Platform::Update() {
    if (!fsBody) return;
    bool hasButton = button != nullptr;
    bool s = state;
    if (hasButton) {
        Button* b = switch_.get();
        // Looks the component up again when the cached one is gone. If the button object has no
        // Button, s is false, as if switched off; the platform's own state field counts only when
        // no button is set.
        if (!b || !b->IsAlive()) switch_ = b = button->GetComponent<Button>();
        s = b && b->state;
    }
    PlatformMotion::Step(*this, fsBody->ExistingBody(), PlatformMotion::Coordinate(direction, transform()),
                         hasButton, s);
}

void Platform::Restart() {
    // Restored along with the base object's restart, so a platform that was heading back sets off
    // in its first direction again.
    way = initWay;
    BaseObject::Restart();
}

std::string Platform::Validate() const {
    // Extra markers are accepted, but the first two must be set.
    if (objectLimits.size() < 2 || !objectLimits[0] || !objectLimits[1])
        return "objectLimits needs two markers";
    return {};
}

GLOMPER_REGISTER_COMPONENT(Platform, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("objectLimits", &Platform::objectLimits)
        .Field("moveType", &Platform::moveType)
        .Field("state", &Platform::state)
        .Field("way", &Platform::way)
        .Field("button", &Platform::button)
        .Field("direction", &Platform::direction)
        .Field("wheels", &Platform::wheels)
        .Field("InputSpeed", &Platform::InputSpeed)
        .Field("InputSpeed2", &Platform::InputSpeed2)
        .Field("handleState", &Platform::handleState);
});

}  // namespace Tovelk::Game::Model
