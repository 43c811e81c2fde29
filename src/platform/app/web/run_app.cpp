// The browser's program: the page starts main() once its data and the player's saves are loaded
// (web/pre.js), and the game then runs in the browser's animation frames. A played game steps with the
// real time between animation frames (physics in fixed 1/60 s steps, as on the desktop) and holds the
// target frame rate on faster screens. Replays and other exact runs step 1/60 s per frame as fast as the
// browser allows, drawing the last frame of each animation frame. The page sees the active scene and, at
// the end, the run's outcome (tests read them).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include "platform/app/app.h"
#include "platform/app/platform.h"
#include "platform/render/web/web_events.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace engine {
namespace {

EM_JS(void, glomper_scene_changed, (const char* name), {
    if (Module["onSceneChanged"]) Module["onSceneChanged"](UTF8ToString(name));
});
EM_JS(void, glomper_finished, (int status, const char* outcome), {
    if (Module["onFinished"]) Module["onFinished"](status, JSON.parse(UTF8ToString(outcome)));
});

// An exact run's share of an animation frame: leaves the browser time to draw and take events.
constexpr double kExactBudgetMs = 12.0;

struct Loop {
    AppRun run;
    double last = -1;
    std::string scene;

    void ReportScene() {
        const std::string& now = SceneManager::ActiveSceneName();
        if (now == scene) return;
        scene = now;
        glomper_scene_changed(scene.c_str());
    }

    // One animation frame; false once the run has ended.
    bool Tick(double nowMs) {
        if (run.deterministic()) {
            const double start = emscripten_get_now();
            double frameMs = 0;
            while (!run.Done()) {
                const double before = emscripten_get_now();
                // Draw only the frame that ends this animation frame's share.
                web::SetDrawing(before - start + 2 * frameMs >= kExactBudgetMs);
                run.Frame(1.0f / 60.0f);
                ReportScene();
                frameMs = emscripten_get_now() - before;
                if (emscripten_get_now() - start >= kExactBudgetMs) break;
            }
            web::SetDrawing(true);
        } else {
            const int fps = Time::targetFrameRate();
            // A 120 Hz screen calls twice as often as a 60 fps game wants: skip an early call (a
            // millisecond of slack so that a 60 Hz screen's slightly early frames still count).
            if (last >= 0 && fps > 0 && nowMs - last < 1000.0 / fps - 1.0) return true;
            const float dt = last < 0 ? 1.0f / 60.0f : static_cast<float>((nowMs - last) / 1000.0);
            last = nowMs;
            run.Frame(dt);
            ReportScene();
        }
        if (!run.Done()) return true;
        Finish(run.End());
        return false;
    }

    void Finish(int status) {
        const AppRun::Outcome& o = run.outcome();
        nlohmann::ordered_json out;
        out["status"] = status;
        out["frames"] = o.frames;
        out["frameMicros"] = o.frameMicros;
        out["hash"] = o.hash;
        out["recordedHash"] = o.recordedHash;
        out["state"] = o.state;
        glomper_finished(status, out.dump().c_str());
    }
};

EM_BOOL OnAnimationFrame(double nowMs, void* data) {
    auto* loop = static_cast<Loop*>(data);
    if (loop->Tick(nowMs)) return EM_TRUE;
    delete loop;
    return EM_FALSE;
}

}  // namespace

void StartPlatform(const AppOptions&) {}
void StopPlatform() {}
std::string PlatformError() {
    return "see the browser's console";
}

int RunApp(int argc, char** argv, const std::string& defaultScene) {
    auto* loop = new Loop;
    int rc = loop->run.Begin(std::vector<std::string>(argv + 1, argv + argc), defaultScene);
    if (rc >= 0) {
        glomper_finished(rc, "{}");
        delete loop;
        return rc;
    }
    loop->ReportScene();
    emscripten_request_animation_frame_loop(OnAnimationFrame, loop);
    return 0;
}

}  // namespace engine
