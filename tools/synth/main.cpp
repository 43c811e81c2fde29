// glomper_synth RECIPE OUTPUT.wav
// Renders one sound recipe (see assets/sound/README.md) into a 44.1 kHz 16-bit WAV file.
#include <cstdio>
#include <exception>
#include <string>

#include "recipe.hpp"
#include "render.hpp"
#include "wav.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RECIPE.txt OUTPUT.wav\n", argv[0]);
        return 2;
    }
    try {
        synth::Recipe recipe = synth::LoadRecipe(argv[1]);
        synth::Audio audio = synth::Render(recipe);
        synth::WriteWav(argv[2], audio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
