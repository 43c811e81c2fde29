// Controller mapping files: the one beside the data and the one SDL_GAMECONTROLLERCONFIG_FILE names are
// both read; an unreadable file is logged and changes nothing.
#include "platform/input/controller_db.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/io/paths.h"
#include "platform/log/log.h"

namespace {
// Copies out the mapping SDL holds for a GUID written as hex text; when SDL returns null the
// result is empty, so a search in it fails an expectation instead of crashing.
std::string MappingFor(const char* guid) {
    char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    std::string s = m ? m : "";
    // SDL allocates the string for its caller, so it is released here, after the copy above.
    SDL_free(m);
    return s;
}
}  // namespace

TEST(ControllerDb, BothFilesAreReadAndAMissingOneIsLogged) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("glomper_pads_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    const char* besideGuid = "03000000ffff0000a1a1000000000000";
    const char* envGuid = "03000000ffff0000b2b2000000000000";
    // The unnamed stream dies at the end of the statement, which flushes and closes the file
    // before the loader opens it.
    std::ofstream(dir / "data" / "gamecontrollerdb.txt")
        << "# hand-made pads\n"
        << besideGuid << ",Beside Pad,a:b0,b:b1,back:b6,leftx:a0,lefty:a1,platform:Linux,\n";
    std::ofstream(dir / "env.txt") << envGuid << ",Env Pad,a:b2,b:b3,leftx:a0,lefty:a1,platform:Linux,\n";
    const std::string oldData = engine::Paths::DataDir();
    engine::Paths::SetDataDir((dir / "data").string());
    setenv("SDL_GAMECONTROLLERCONFIG_FILE", (dir / "env.txt").c_str(), 1);

    // One mapping comes from each file; the line starting with # adds nothing to the count.
    EXPECT_EQ(engine::LoadControllerDatabases(), 2);
    EXPECT_NE(MappingFor(besideGuid).find("Beside Pad"), std::string::npos);
    EXPECT_NE(MappingFor(envGuid).find("a:b2"), std::string::npos);

    // Capturing starts after the first load, so the message looked for below can only come from
    // the second.
    engine::LogCapture log;
    setenv("SDL_GAMECONTROLLERCONFIG_FILE", (dir / "missing.txt").c_str(), 1);
    EXPECT_EQ(engine::LoadControllerDatabases(), 0) << "mappings SDL has already are not added again";
    EXPECT_TRUE(log.Contains("missing.txt not read"));
    EXPECT_NE(MappingFor(besideGuid).find("Beside Pad"), std::string::npos);

    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    engine::Paths::SetDataDir(oldData);
    fs::remove_all(dir);
}
