#pragma once
// Writes whole preference files on a thread of its own, so that a save never makes a frame wait for the
// disk. Every write is atomic and fsynced (WriteFileAtomic); a file submitted while an older version of
// it still waits replaces that version, so the newest always wins and none is written twice.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PrefsWriter {
  public:
    PrefsWriter() = default;
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;
    // Writes whatever is still waiting.
    ~PrefsWriter();

    void Submit(const std::string& path, std::string contents);
    // Waits until everything submitted so far is on disk; false when the last write failed.
    bool Flush();
    // True while the last write failed (until one succeeds).
    bool failing() const;
    // Errors since the last call, one line each, for the caller to log on its own thread.
    std::vector<std::string> TakeErrors();

  private:
    struct Job {
        std::string path;
        std::string contents;
    };
    void Run();
    // Writes the oldest waiting job, with the lock held on entry and on return (released meanwhile).
    void WriteNext(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // work arrived, or stop
    std::condition_variable idle_;  // a job finished
    std::deque<Job> queue_;
    bool writing_ = false;
    bool stop_ = false;
    bool failing_ = false;
    std::vector<std::string> errors_;
    std::thread thread_;
};

}  // namespace engine
