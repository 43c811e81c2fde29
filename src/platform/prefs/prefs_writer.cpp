/*
 * Queues file contents by path and writes them one at a time, oldest first, on a thread that the
 * first Submit starts. Where threads are unavailable, Submit does the writing itself before it
 * returns. One mutex guards the queue, flags and errors, and WriteNext lets go of it during the
 * disk work, so submitting need not wait for a write.
 */
#include "platform/prefs/prefs_writer.h"

#include <algorithm>
#include <utility>

#include "platform/io/paths.h"
#include "platform/thread/task.h"

namespace engine {

PrefsWriter::~PrefsWriter() {
    {
        // Set under the lock, so Run cannot check stop_, miss the change and then sleep through
        // the notify.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PrefsWriter::Submit(const std::string& path, std::string contents) {
    {
        std::unique_lock lock(mutex_);
        auto waiting =
            std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
        // A replaced job keeps its place in the queue. One already being written has left the
        // queue, so newer contents for its path wait behind it.
        if (waiting != queue_.end()) {
            waiting->contents = std::move(contents);
        } else {
            queue_.push_back({path, std::move(contents)});
        }
        if (!BackgroundTask::threaded()) {
            // No threads in this build (the browser): the file is written now, the same way.
            while (!queue_.empty()) WriteNext(lock);
            return;
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool PrefsWriter::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: WriteNext removes the job before writing it.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    return !failing_;
}

bool PrefsWriter::failing() const {
    std::lock_guard lock(mutex_);
    return failing_;
}

std::vector<std::string> PrefsWriter::TakeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void PrefsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        WriteNext(lock);
    }
}

void PrefsWriter::WriteNext(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    std::string error = TryWriteFileAtomic(job.path, job.contents);
    lock.lock();
    writing_ = false;
    failing_ = !error.empty();
    if (failing_) errors_.push_back(std::move(error));
    idle_.notify_all();
}

}  // namespace engine
