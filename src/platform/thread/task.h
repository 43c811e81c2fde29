#pragma once
// Work handed off the main thread: a worker thread on the desktop (thread/sdl/); the browser build has no
// threads, so there the work runs at once, inside Start (thread/web/).
#include <functional>
#include <thread>

namespace engine {

class BackgroundTask {
  public:
    BackgroundTask() = default;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    ~BackgroundTask() { Wait(); }

    // Runs `work` (once per task). Anything it shares with the main thread must be atomic or locked.
    void Start(std::function<void()> work);
    // Returns once the work has finished (at once when none was started).
    void Wait();
    // Whether work runs on other threads in this build (false in the browser: code with its own threads
    // does their work in place there).
    static bool threaded();

  private:
    std::thread thread_;
};

}  // namespace engine
