#pragma once
// The backend's part of the file layer (io/sdl/, io/web/): where the player's folder is by default, and
// how a replaced file is made to last.
#include <string>

namespace engine::storage {

// The player's folder when --data-dir names none.
std::string DefaultUserDir();
// The folder holding the program; "" when unknown.
std::string ProgramDir();
// The debug log when --log names none; "" for no file.
std::string DefaultLogFile();
// After a file in `folder` was replaced atomically: makes the rename itself last (the folder's fsync on
// the desktop; the browser copies the player's folder to its IndexedDB).
void CommitFolder(const std::string& folder);

}  // namespace engine::storage
