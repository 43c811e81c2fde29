// The player's folder in the browser: /persist, an IndexedDB-backed folder (Emscripten's IDBFS) that the
// page loads before the game starts (web/pre.js). A replaced file is copied to IndexedDB at once, so a
// save lasts even if the tab is closed right after; the copies are queued so none overlap.
#include "platform/io/storage.h"

#include <emscripten/emscripten.h>

#include "platform/io/paths.h"

namespace engine::storage {
namespace {
EM_JS(void, glomper_persist, (), {
    if (Module["glomperPersist"]) Module["glomperPersist"]();
});
}  // namespace

std::string DefaultUserDir() {
    return "/persist";
}

std::string ProgramDir() {
    return "";
}

// The browser's console carries the log; a file in the player's folder would be copied with every save.
std::string DefaultLogFile() {
    return "";
}

void CommitFolder(const std::string& folder) {
    const std::string& user = Paths::UserDir();
    if (folder == user || folder.rfind(user + "/", 0) == 0) glomper_persist();
}

}  // namespace engine::storage
