// A long headless run holds its memory: nothing the main loop keeps grows with the frame count.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/app/app.h"
#include "platform/app/engine.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own allocator keeps its count here (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Notes the heap in use once the run has settled and the most it reaches afterwards.
class HeapProbe : public engine::Component {
    GLOMPER_COMPONENT(HeapProbe)
  public:
    static inline std::size_t settled = 0, peak = 0;
    void Update() override {
        const int frame = engine::Time::frameCount();
        if (frame == 1000) settled = peak = HeapInUse();
        if (frame > 1000) peak = std::max(peak, HeapInUse());
    }
};
GLOMPER_REGISTER_COMPONENT(HeapProbe, [](auto&) {});

}  // namespace

TEST(AppMemory, AHeadlessRunWithoutRecordingKeepsNothingPerFrame) {
    auto dir = std::filesystem::temp_directory_path() / ("glomper-app-memory-" + std::to_string(::getpid()));
    engine::SceneManager::RegisterBuilder(
        "HeapProbe", [] { engine::SceneObject::Create("Probe")->AddComponent<HeapProbe>(); });
    std::vector<std::string> args = {"glomper",  "--headless", "--scene",    "HeapProbe",
                                     "--frames", "600000",     "--data-dir", dir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_EQ(engine::RunApp(static_cast<int>(argv.size()), argv.data(), "HeapProbe"), 0);
    engine::SceneManager::UnregisterBuilder("HeapProbe");
    std::filesystem::remove_all(dir);
    ASSERT_GT(HeapProbe::settled, 0u);
    // One byte a frame of controls, were they kept, would be over half a megabyte here.
    EXPECT_LT(HeapProbe::peak - HeapProbe::settled, 64u * 1024) << "settled " << HeapProbe::settled;
}
