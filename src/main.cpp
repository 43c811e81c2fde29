// Glomper: the game's entry point. Everything else is the engine's frame loop and the scenes.
#include "platform/app/app.h"

int main(int argc, char** argv) {
    // A replay checks the play itself: the game's state, the level, the ball and every body.
    for (const char* section : {"game", "level", "ball", "bodies", "stars", "checkpoints", "goal"})
        engine::AppHooks::AddReplayHashSection(section);
    return engine::RunApp(argc, argv, "Loading");
}
