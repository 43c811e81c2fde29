// The desktop's program: SDL's subsystems around a plain loop. Frames are paced by the window.
#include <SDL.h>

#include <chrono>

#include "platform/app/app.h"
#include "platform/app/platform.h"
#include "platform/log/log.h"

namespace engine {

void StartPlatform(const AppOptions& opt) {
    // The hint has to be in place before SDL's audio starts, as the driver is chosen then.
    if (opt.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // A failure is only logged and the run goes on. Headless runs leave out game controllers.
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | (opt.headless ? 0 : SDL_INIT_GAMECONTROLLER)) != 0)
        Log::Warnf("SDL_Init: {}", SDL_GetError());
}

void StopPlatform() {
    SDL_Quit();
}

std::string PlatformError() {
    return SDL_GetError();
}

int RunApp(int argc, char** argv, const std::string& defaultScene) {
    AppRun run;
    // Begin gets the arguments without the program's name. A status of 0 or more ends the program
    // here, without End.
    if (int rc = run.Begin(std::vector<std::string>(argv + 1, argv + argc), defaultScene); rc >= 0) return rc;
    using Clock = std::chrono::steady_clock;
    // Started after Begin, so start-up time does not count towards the first frame.
    auto last = Clock::now();
    while (!run.Done()) {
        auto now = Clock::now();
        run.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return run.End();
}

}  // namespace engine
