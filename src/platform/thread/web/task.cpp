#include "platform/thread/task.h"

namespace engine {

// The page runs without shared memory (no cross-origin isolation needed to serve it), so no threads.
void BackgroundTask::Start(std::function<void()> work) {
    work();
}

void BackgroundTask::Wait() {}

bool BackgroundTask::threaded() {
    return false;
}

}  // namespace engine
