#pragma once
// Remote configuration values as the native side serves them: one text per key.
#include <map>
#include <optional>
#include <string>

namespace engine {

class RemoteValues {
  public:
    // A JSON object file: a string member is served as it is, any other value as its compact JSON
    // text (so a level's configuration may be written either way). A missing file is an empty set.
    bool LoadFile(const std::string& path, std::string* error);
    bool LoadText(const std::string& text, std::string* error);
    std::optional<std::string> Get(const std::string& key) const;
    const std::map<std::string, std::string>& all() const { return values_; }
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    void Clear() { values_.clear(); }

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
