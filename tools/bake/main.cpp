// glomper_bake: the build's asset baker. Usage:
//   glomper_bake collection NAME SRC_DIR OUT_DIR
//   glomper_bake font NAME TTF SIZE OUTLINE OUT_DIR
//   glomper_bake animation SRC_TXT COLLECTION_DIR OUT_DIR
//   glomper_bake atlas COLLECTION_DIR FONT_DIR [collection NAME SRC_DIR | font NAME TTF SIZE OUTLINE]...
//   glomper_bake icon SRC_SVG SIZE OUT_PNG          (the desktop icon set, one size per call)
// Any failure prints the file at fault and exits 1, so the build stops instead of shipping holes.
#include <cstdio>
#include <exception>
#include <string>

#include "bake.hpp"

// Fontconfig (reached through librsvg's text layout) keeps caches for the life of the process;
// in sanitizer builds the leak checker would otherwise fail every bake that draws text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: glomper_bake collection NAME SRC_DIR OUT_DIR\n"
                 "       glomper_bake font NAME TTF SIZE OUTLINE OUT_DIR\n"
                 "       glomper_bake animation SRC_TXT COLLECTION_DIR OUT_DIR\n"
                 "       glomper_bake atlas COLLECTION_DIR FONT_DIR\n"
                 "                    [collection NAME SRC_DIR | font NAME TTF SIZE OUTLINE]...\n"
                 "       glomper_bake icon SRC_SVG SIZE OUT_PNG\n");
    return 2;
}

int ToInt(const std::string& s, const char* what) {
    size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != s.size())
        throw bake::Error(std::string(what) + " must be an integer, got \"" + s + "\"");
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    try {
        if (mode == "collection" && argc == 5) {
            bake::BakeCollection(argv[2], argv[3], argv[4]);
        } else if (mode == "font" && argc == 7) {
            bake::BakeFont({argv[2], argv[3], ToInt(argv[4], "SIZE"), ToInt(argv[5], "OUTLINE")}, argv[6]);
        } else if (mode == "animation" && argc == 5) {
            bake::BakeAnimation(argv[2], argv[3], argv[4]);
        } else if (mode == "atlas" && argc >= 7) {
            bake::AtlasSpec spec;
            for (int i = 4; i < argc;) {
                const std::string kind = argv[i];
                if (kind == "collection" && i + 2 < argc) {
                    spec.collections.emplace_back(argv[i + 1], argv[i + 2]);
                    i += 3;
                } else if (kind == "font" && i + 4 < argc) {
                    spec.fonts.push_back({argv[i + 1], argv[i + 2], ToInt(argv[i + 3], "SIZE"),
                                          ToInt(argv[i + 4], "OUTLINE")});
                    i += 5;
                } else {
                    return Usage();
                }
            }
            bake::BakeAtlas(spec, argv[2], argv[3]);
        } else if (mode == "icon" && argc == 5) {
            const int size = ToInt(argv[3], "SIZE");
            if (size < 16 || size > 1024) throw bake::Error("SIZE must be from 16 to 1024 pixels");
            bake::WriteIconPng(argv[4], bake::LoadSvg(argv[2], size).image);
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glomper_bake: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
