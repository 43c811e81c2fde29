#include <stb_image_write.h>

#include "bake.hpp"

namespace bake {

// Desktops read their icons as PNG files.
void WriteIconPng(const fs::path& path, const Image& img) {
    fs::path tmp = path;
    tmp += ".tmp";
    if (!stbi_write_png(tmp.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4))
        throw Error(path.string() + ": cannot write the PNG");
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) throw Error(path.string() + ": " + ec.message());
}

}  // namespace bake
