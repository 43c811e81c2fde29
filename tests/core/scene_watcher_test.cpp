// Reloading the running scene from its file: a changed scene or prefab file reloads it with the camera
// kept in place; a broken file keeps the old scene, logs the error and keeps it shown until a good save.
#include "platform/scene/scene_watcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/engine.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
// Gives each test a Room scene and a Crate prefab in a temporary data folder. The engine and the
// scene manager are global, so both are reset before and after a test to keep scenes from leaking
// into the next one.
class SceneWatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Get().Reset();
        SceneManager::Reset();
        oldData_ = Paths::DataDir();
        // The name holds just the process id, so the tests of one run use the same folder and each
        // has to start by emptying it.
        dir_ = fs::temp_directory_path() / ("glomper_watch_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
        Paths::SetDataDir(dir_.string());
        // Every scene written below contains a Crate, so the prefab has to exist before the first
        // load.
        WritePrefab(1);
    }
    void TearDown() override {
        Engine::Get().Reset();
        SceneManager::Reset();
        Paths::SetDataDir(oldData_);
        fs::remove_all(dir_);
    }
    // A camera, one object named `piece` and an instance of the prefab.
    void WriteScene(const std::string& piece, const std::string& extra = "") {
        // The extra text goes in unchecked after the last object, so it must bring its own leading
        // comma. This is how the tests break the file on purpose.
        std::ofstream(dir_ / "scenes" / "Room.json")
            << R"({ "objects": [ { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
                 { "name": ")"
            << piece << R"(" }, { "prefab": "Crate" } )" << extra << "] }";
    }
    void WritePrefab(int size) {
        std::ofstream(dir_ / "prefabs" / "Crate.json")
            << R"({ "name": "Crate", "scale": [)" << size << ", " << size << "] }";
    }
    // Gives null when no such object exists, which the tests use to see that an old object is
    // gone.
    static SceneObject* Find(const std::string& path) { return World::Get().FindPath(path); }
    static void Frame() { Engine::Get().Frame(1.0f / 60.0f); }

    fs::path dir_;
    std::string oldData_;
};
}  // namespace

TEST_F(SceneWatcherTest, ChangedFilesReloadTheSceneAndKeepTheCamera) {
    WriteScene("Apple");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Room"));
    Frame();
    EXPECT_FALSE(SceneWatcher::CheckForChanges()) << "nothing changed yet";
    // The scene file gives the camera no position, so finding (3, 4, -10) after the reload means
    // that it was carried over from the old camera.
    Camera::main()->transform().SetPosition(Vec3{3, 4, -10});

    WriteScene("Banana");
    EXPECT_TRUE(SceneWatcher::CheckForChanges());
    Frame();  // the scene changes at the end of the frame
    EXPECT_EQ(Find("Apple"), nullptr);
    ASSERT_NE(Find("Banana"), nullptr);
    EXPECT_EQ(Camera::main()->transform().position(), (Vec3{3, 4, -10}));

    WritePrefab(22);  // a prefab the scene uses changed
    EXPECT_TRUE(SceneWatcher::CheckForChanges());
    Frame();
    EXPECT_FLOAT_EQ(Find("Crate")->transform().localScale().x, 22);
}

TEST_F(SceneWatcherTest, ABrokenFileKeepsTheOldSceneAndReportsUntilFixed) {
    WriteScene("Apple");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Room"));
    Frame();
    // Kept to compare addresses later: the same pointer shows that the object was left alone, not
    // built again under the same name.
    SceneObject* apple = Find("Apple");
    LogCapture log;
    // Two kinds of damage: valid JSON with a component type that does not exist, and JSON that
    // breaks off in the middle of an object.
    for (const char* broken :
         {R"(, { "name": "Bad", "components": [ { "type": "NoSuchThing" } ] })", R"(, { "name": )"}) {
        WriteScene("Apple", broken);
        // The file did change, but false is the answer because no reload was started.
        EXPECT_FALSE(SceneWatcher::CheckForChanges()) << broken;
        Frame();
        EXPECT_EQ(Find("Apple"), apple) << "the old scene runs on";
        EXPECT_NE(SceneWatcher::lastError().find("Room"), std::string::npos) << SceneWatcher::lastError();
        EXPECT_TRUE(log.Contains("scene reload failed, Room keeps running"));
        // Emptied so that the next check sees just what a second look at the same broken file
        // logs, which must be nothing.
        log.Clear();
        EXPECT_FALSE(SceneWatcher::CheckForChanges()) << "tried again only after the next change";
        EXPECT_TRUE(log.Lines().empty());
    }
    WriteScene("Cherry");
    EXPECT_TRUE(SceneWatcher::CheckForChanges());
    Frame();
    EXPECT_NE(Find("Cherry"), nullptr);
    // A successful reload clears the error that the broken file left behind.
    EXPECT_TRUE(SceneWatcher::lastError().empty());
}

TEST_F(SceneWatcherTest, F5ReloadsEvenWithoutAChange) {
    WriteScene("Apple");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Room"));
    Frame();
    // Moves the object in the running scene while the file stays as it is. Unlike the camera, it
    // must be back at the file's position after the reload.
    Find("Apple")->transform().SetPosition(Vec3{9, 9, 0});
    EXPECT_TRUE(SceneWatcher::ReloadNow());
    Frame();
    ASSERT_NE(Find("Apple"), nullptr);
    EXPECT_EQ(Find("Apple")->transform().position(), (Vec3{0, 0, 0})) << "a fresh object";
}
