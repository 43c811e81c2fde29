// Starts the audio helper with the program: the mixer with a window, the silent backend headless or when
// no device opens.
#include "platform/app/app.h"
#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"

namespace engine {
namespace {

bool StartAudio(const AppOptions& opt) {
    std::unique_ptr<AudioBackend> backend;
    if (!opt.headless && !Engine::Get().headless()) backend = MakeDeviceAudioBackend();
    if (!backend) backend = MakeNullAudioBackend();
    AudioHelper* a = AudioHelper::Start(std::move(backend));
    Log::Infof("audio: {} backend", a->backendName());
    return true;
}

const bool registered [[maybe_unused]] = [] {
    AppHooks::AddStartup(20, StartAudio);
    // The device goes at exit; the helper stays so the state dump still describes it.
    AppHooks::AddShutdown([] {
        if (auto* a = AudioHelper::Instance()) a->ReleaseDevice();
    });
    return true;
}();

}  // namespace
}  // namespace engine
