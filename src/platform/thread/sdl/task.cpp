/*
 * Runs the work on one std::thread. Start joins any earlier work first, because assigning over a
 * joinable std::thread ends the program.
 */
#include "platform/thread/task.h"

namespace engine {

void BackgroundTask::Start(std::function<void()> work) {
    Wait();
    thread_ = std::thread(std::move(work));
}

void BackgroundTask::Wait() {
    if (thread_.joinable()) thread_.join();
}

bool BackgroundTask::threaded() {
    return true;
}

}  // namespace engine
