// The lenient reader on arbitrary text; whatever it accepts must survive writing and reading back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto r = engine::json::ReadLenient(text);
    if (!r.ok()) return 0;
    std::string written = engine::json::WriteCompact(*r.value);
    auto again = engine::json::ReadLenient(written, {.maxBytes = 16 * 1024 * 1024, .maxDepth = 32});
    if (!again.ok() || *again.value != *r.value) std::abort();
    if (engine::json::WriteCompact(*again.value) != written) std::abort();
    return 0;
}
