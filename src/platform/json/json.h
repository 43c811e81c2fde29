#pragma once
// JSON for text that comes from outside the game (bridge replies, remote configuration, host files).
//
// The reader is lenient the way hand-written configuration is: strings may be single-quoted and
// // and /* */ comments are skipped. It is also strict where outside input could hurt: nesting depth
// and input size are bounded (so a hostile reply can exhaust neither the stack nor memory), strings
// must be valid UTF-8, and anything after the top-level value other than blanks and comments fails.
//
// The writer is compact (no blanks), keeps member insertion order and writes integers plainly.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

using Json = nlohmann::ordered_json;

struct ReadLimits {
    std::size_t maxBytes = 64 * 1024;  // bridge replies and level texts are a few hundred bytes
    int maxDepth = 32;                 // arrays and objects open at once
};

struct ReadResult {
    std::optional<Json> value;  // set on success
    std::string error;          // set on failure: what went wrong and at which byte
    std::size_t errorOffset = 0;
    bool ok() const { return value.has_value(); }
};

// Parses one JSON value. Never throws.
ReadResult ReadLenient(std::string_view text, const ReadLimits& limits = {});

// Files the game writes or bakes itself (saves, scenes, prefabs): standard JSON, under the same kind of
// limits, and with no NUL byte anywhere (the standard reader takes one for the end of the text and
// would accept whatever follows it). `allowComments` lets // and /* */ through. Never throws.
struct DocumentResult {
    std::optional<nlohmann::json> value;  // set on success
    std::string error;                    // set on failure
    bool ok() const { return value.has_value(); }
};
DocumentResult ReadDocument(std::string_view text, const ReadLimits& limits, bool allowComments = false);
// The bakers' output (collections, fonts, animations, skeletons, materials): the largest is a font of
// about 70 KB; a file past these is broken, not big.
inline constexpr ReadLimits kBakedDataLimits{.maxBytes = 16 * 1024 * 1024, .maxDepth = 64};

// Compact form in insertion order. Invalid UTF-8 in strings is replaced rather than thrown on.
std::string WriteCompact(const Json& value);

// A JSON string literal with standard escaping, identical to what WriteCompact produces.
std::string Quote(std::string_view text);

// Streaming writer for small messages; produces the same bytes as building a tree and calling
// WriteCompact. Misuse (a value where a key is due) is a programming error and asserts.
class StreamWriter {
  public:
    StreamWriter& StartObject();
    StreamWriter& EndObject();
    StreamWriter& StartArray();
    StreamWriter& EndArray();
    StreamWriter& Key(std::string_view name);
    StreamWriter& String(std::string_view text);
    StreamWriter& Int(long long number);
    StreamWriter& Bool(bool flag);
    StreamWriter& Null();
    const std::string& str() const { return out_; }

  private:
    void BeforeValue();
    std::string out_;
    // One entry per open container: 'o' object awaiting key, 'v' object awaiting value, 'a' array.
    std::string stack_;
    bool needComma_ = false;
};

}  // namespace engine::json
