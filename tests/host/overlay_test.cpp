// The desktop host's pieces on screen: a real window (offscreen driver), the frame read back as pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/services/ad_flows.h"
#include "game/services/ad_manager.h"
#include "platform/app/app.h"
#include "platform/app/engine.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace fs = std::filesystem;

namespace {

// Asks for an interstitial and, when `banner` is set, for the banner instead.
class AdProbe : public engine::Component {
  public:
    // A static flag, because the scene builder creates the component itself and leaves no place to
    // pass an argument. The value outlives a test, so a test has to set it before calling Run.
    static inline bool banner = false;
    void Start() override {
        if (!banner) {
            AdFlows::ShowInterstitialNowOrOnLoad();
            return;
        }
        // Showing the banner hangs on the load: the callback is stored in the info before
        // LoadAdById gets it, and ShowAd runs with the id the callback receives.
        auto info = std::make_shared<AdInfo>();
        info->adType = AdManager::BannerAd;
        info->adViewOnLoaded = [](const std::string& id, bool) { AdManager::Instance()->ShowAd(id); };
        AdManager::Instance()->LoadAdById(AdManager::Instance()->GetDefaultAdBanner(), info);
    }
};

// The constant exists for its initialiser, which registers the scene builder before the tests run.
// RunApp can then find the scene by the name given in Run's arguments.
const bool kScene [[maybe_unused]] = [] {
    engine::SceneManager::RegisterBuilder("HostOverlayProbe", [] {
        engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::SceneObject::Create("AdManager")->AddComponent<AdManager>();
        engine::SceneObject::Create("Probe")->AddComponent<AdProbe>();
    });
    return true;
}();

// Pixels are four bytes each, row after row from the top. At takes fractions of the width and
// height, so the tests need not know the picture's size.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 3> At(float fx, float fy) const {
        // The clamp keeps a fraction of 1 on the last column or row. On a 1136 by 640 picture,
        // At(0.2, 0.6) reads x 227, y 384, which starts at byte (384 * 1136 + 227) * 4 = 1745804.
        int x = std::min(w - 1, static_cast<int>(fx * w)), y = std::min(h - 1, static_cast<int>(fy * h));
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

class HostOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, hence the removal before it is created.
        dir = fs::temp_directory_path() / ("glomper_overlay_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A sure fill with a fixed latency makes the ad's arrival predictable, and 30 seconds
        // keeps the interstitial far from its end. The temporary stream closes at the end of the
        // statement, so the settings are on disk before the app starts.
        std::ofstream(dir / "host_settings.json")
            << "{'ads': {'fill_rate': 1, 'failure_rate': 0, 'latency_min': 0.1, 'latency_max': 0.1,"
               " 'interstitial_seconds': 30}}";
    }
    void TearDown() override {
        engine::HostHub::Get().Reset();
        fs::remove_all(dir);
    }
    bool Run(Image& img) {
        std::string shot = (dir / "shot.png").string();
        std::vector<std::string> args = {"glomper",    "--scene",    "HostOverlayProbe", "--frames", "30",
                                         "--data-dir", dir.string(), "--screenshot",     shot};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so that vector must be complete before this
        // loop and must outlive RunApp.
        for (auto& a : args) argv.push_back(a.data());
        if (engine::RunApp(static_cast<int>(argv.size()), argv.data(), "HostOverlayProbe") != 0) return false;
        int n = 0;
        // The final 4 asks for RGBA whatever the file holds; n merely receives the file's own
        // channel count. The buffer belongs to stb, so it is copied and then freed.
        unsigned char* data = stbi_load(shot.c_str(), &img.w, &img.h, &n, 4);
        if (!data) return false;
        img.rgba.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 4);
        stbi_image_free(data);
        return true;
    }
    static bool Near(std::array<int, 3> a, std::array<int, 3> b) {
        return std::abs(a[0] - b[0]) <= 6 && std::abs(a[1] - b[1]) <= 6 && std::abs(a[2] - b[2]) <= 6;
    }
    fs::path dir;
};

}  // namespace

TEST_F(HostOverlayTest, AnInterstitialCoversTheScreenWithItsCloseButtonStillLocked) {
    AdProbe::banner = false;
    Image img;
    ASSERT_TRUE(Run(img));
    EXPECT_TRUE(Near(img.At(0.2f, 0.6f), {56, 69, 115})) << img.At(0.2f, 0.6f)[0];  // the panel
    // The button's place depends on the picture's width over height. Sampling 0.01 further in on
    // both axes keeps the probe off the very edge.
    const auto b = engine::DesktopHostLayout::CloseButton(static_cast<float>(img.w) / img.h);
    EXPECT_TRUE(Near(img.At(b.x + 0.01f, b.y + 0.01f), {64, 64, 77}));
    EXPECT_FALSE(Near(img.At(0.05f, 0.9f), {48, 77, 120}));  // the game's clear colour is covered
}

TEST_F(HostOverlayTest, ABannerIsAStripAlongTheBottom) {
    AdProbe::banner = true;
    Image img;
    ASSERT_TRUE(Run(img));
    EXPECT_TRUE(Near(img.At(0.3f, 0.97f), {237, 237, 242})) << img.At(0.3f, 0.97f)[0];
    // The middle of the picture must differ from the strip, otherwise a banner filling the whole
    // screen would pass too.
    EXPECT_FALSE(Near(img.At(0.3f, 0.5f), {237, 237, 242}));
}
