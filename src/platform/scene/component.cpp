/*
 * Links a component to the scheduler and the world, using its own address as the key for its
 * routines.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace engine {

Component::~Component() {
    // Runs before the base class lets the life token expire.
    RoutineScheduler::StopOwner(this);
}

const std::string& Component::name() const {
    return owner_->name();
}

void Component::RefreshRunnable() {
    // Without an owner the result is false.
    runnable_ = started_ && enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Refreshed before the call, so World finds runnable_ up to date.
    RefreshRunnable();
    World::Get().OnComponentEnabled(this, on);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive object cannot run routines, as the routine would never be resumed.
    if (!owner_ || !owner_->activeInHierarchy() || !IsAlive()) return {};
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
}
void Component::StopAllRoutines() {
    RoutineScheduler::StopOwner(this);
}

}  // namespace engine
