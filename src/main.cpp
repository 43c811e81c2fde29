// Glomper: the game's entry point. Everything else is the engine's frame loop and the scenes.
#include "platform/app/app.h"

int main(int argc, char** argv) { return engine::RunApp(argc, argv, "Level1"); }
