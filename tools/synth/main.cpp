// glomper_synth [--levels] RECIPE OUTPUT.wav
// Renders one sound recipe (see assets/sound/README.md) into a 44.1 kHz 16-bit WAV file.
// --levels prints how loud each voice is in the mix, for balancing without listening.
#include <cstdio>
#include <exception>
#include <string>

#include "recipe.hpp"
#include "render.hpp"
#include "wav.hpp"

int main(int argc, char** argv) {
    bool levels = argc == 4 && std::string(argv[1]) == "--levels";
    if (argc != 3 && !levels) {
        std::fprintf(stderr, "usage: %s [--levels] RECIPE.txt OUTPUT.wav\n", argv[0]);
        return 2;
    }
    const char* recipePath = argv[argc - 2];
    const char* outPath = argv[argc - 1];
    try {
        synth::Recipe recipe = synth::LoadRecipe(recipePath);
        synth::Audio audio = synth::Render(recipe);
        synth::WriteWav(outPath, audio);
        if (levels) {
            std::printf("%s: %.2f s, gain %+.1f dB\n", recipePath, recipe.length, audio.gainDb);
            for (size_t i = 0; i < recipe.voices.size(); ++i)
                std::printf("  %-12s %6.1f dB\n", recipe.voices[i].name.c_str(), audio.voiceShareDb[i]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
