// The state dump's "images" section (how many image files the run decoded and how many textures live)
// and "render" section (the last frame's draw calls and the most one frame took, to measure a level's
// draw calls over a replay, and what the peak frame drew). Diagnostics only (replays hash the gameplay
// sections); tests check that headless runs decode nothing.
#include "platform/app/app.h"
#include "platform/app/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace engine {
namespace {
class ImageStats final : public EngineSystem {
  public:
    unsigned Hooks() const override { return 0; }
    void OnDumpState(nlohmann::ordered_json& root) override {
        root["images"] = {{"decoded", Texture::decodeCount()}, {"live", Texture::liveCount()}};
        root["render"] = {{"drawCalls", Graphics::LastStats().drawCalls},
                          {"peakDrawCalls", Graphics::PeakDrawCalls()},
                          {"peakFrame", Graphics::PeakFrameBatches()}};
    }
};

const bool registered [[maybe_unused]] = [] {
    AppHooks::AddStartup(0, [](const AppOptions&) {
        static ImageStats stats;
        Engine::Get().AddSystem(&stats, 1000);
        return true;
    });
    return true;
}();
}  // namespace
}  // namespace engine
