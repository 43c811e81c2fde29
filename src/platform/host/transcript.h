#pragma once
// A JSON-lines record of the traffic between the game and its native side, one object per line,
// flushed as it goes so that a crash keeps everything up to the crash.
#include <cstdio>
#include <string>

#include "platform/json/json.h"

namespace engine {

class Transcript {
  public:
    Transcript() = default;
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    bool Open(const std::string& path);  // truncates
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const json::Json& line);

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace engine
