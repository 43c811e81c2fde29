/*
 * Finds the player's folder, the program's folder and the log path on the desktop, and flushes a
 * folder to disk after a rename.
 */
#include "platform/io/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/io/paths.h"

namespace engine::storage {

std::string DefaultUserDir() {
    char* p = SDL_GetPrefPath("Tovelk", "Glomper");
    // A null path falls back to a folder relative to the working directory.
    if (!p) return ".glomper";
    std::string dir = p;
    SDL_free(p);
    return dir;
}

std::string ProgramDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.parent_path().string();
}

std::string DefaultLogFile() {
    return Paths::User("glomper.log");
}

void CommitFolder(const std::string& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace engine::storage
