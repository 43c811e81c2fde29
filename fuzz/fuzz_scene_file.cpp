// A scene file from arbitrary bytes, built with the data folder's prefabs and every registered
// component (the engine's and the game's). It must either build or fail with a message naming the
// file; what it builds is thrown away again without ever starting.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_common.h"
#include "platform/io/paths.h"
#include "platform/scene/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = (QuietServices(), engine::Paths::SetDataDir(GLOMPER_FUZZ_ASSETS), true);
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SceneFileResult r = engine::SceneFile::FromText(text, "fuzz.json");
    if (r.ok() == !r.error.empty()) std::abort();
    if (!r.ok() && (r.error.rfind("fuzz.json: ", 0) != 0 || !r.roots.empty())) std::abort();
    return 0;
}
