/*
 * Writes each JSON value as one line to a file, doing nothing while none is open.
 */
#include "platform/host/transcript.h"

namespace engine {

Transcript::~Transcript() {
    Close();
}

bool Transcript::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Transcript::Close() {
    if (file_) std::fclose(file_);
    // Cleared so that another Close, from Open or the destructor, does not close the file twice.
    file_ = nullptr;
}

void Transcript::Write(const json::Json& line) {
    if (!file_) return;
    std::string text = json::WriteCompact(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

}  // namespace engine
