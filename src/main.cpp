// Glomper: the game's entry point. Everything else is the engine's frame loop and the scenes.
#include "game/core/replay_hash_sections.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
    Tovelk::Glomper::Game::AddReplayHashSections();
    return engine::RunApp(argc, argv, "Loading");
}
