/*
 * Pixel work on whole images and saving them as QOI. Colour is spread into transparent pixels in
 * place, sprites are copied with their edge pixels repeated outwards, and the encoded bytes go to
 * a temporary file that is renamed over the target. The functions share no state beyond the images
 * passed in.
 */
#include <algorithm>
#include <fstream>

#include "bake.hpp"
#include "platform/render/qoi.h"

namespace bake {

// Filled pixels keep alpha 0 and gain only colour, so texture filtering at an edge blends with a
// matching colour.
void BleedAlpha(Image& img, int rings) {
    // Each ring colours the transparent pixels that touch an already coloured one.
    std::vector<std::uint8_t> known(static_cast<size_t>(img.w) * img.h, 0);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) known[static_cast<size_t>(y) * img.w + x] = img.at(x, y)[3] > 0;
    // Fills are marked in next while known stays fixed for the pass; otherwise one ring would run
    // on in scan order.
    std::vector<std::uint8_t> next = known;
    for (int r = 0; r < rings; ++r) {
        bool changed = false;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                if (known[static_cast<size_t>(y) * img.w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
                        if (!known[static_cast<size_t>(ny) * img.w + nx]) continue;
                        const std::uint8_t* p = img.at(nx, ny);
                        sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                std::uint8_t* p = img.at(x, y);
                // Integer mean over the coloured neighbours: reds 10, 20 and 31 give 61 / 3 = 20.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / n);
                next[static_cast<size_t>(y) * img.w + x] = 1;
                changed = true;
            }
        }
        known = next;
        if (!changed) break;
    }
}

// x and y place src's own top left pixel, with the border outside it: x 10 and border 2 start at
// column 8. src must be at least 1x1 for the clamps to have a valid range.
void BlitExtruded(Image& dst, const Image& src, int x, int y, int border) {
    for (int sy = -border; sy < src.h + border; ++sy) {
        int cy = std::clamp(sy, 0, src.h - 1);
        int dy = y + sy;
        if (dy < 0 || dy >= dst.h) continue;
        for (int sx = -border; sx < src.w + border; ++sx) {
            int cx = std::clamp(sx, 0, src.w - 1);
            int dx = x + sx;
            if (dx < 0 || dx >= dst.w) continue;
            std::copy_n(src.at(cx, cy), 4, dst.at(dx, dy));
        }
    }
}

void WriteQoi(const fs::path& path, const Image& img) {
    fs::create_directories(path.parent_path());
    const std::vector<std::uint8_t> bytes = engine::qoi::Encode(img.px.data(), img.w, img.h);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw Error("cannot write " + path.string());
    }
    // The scope above has closed the stream by now, so the rename moves a closed file.
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) throw Error("cannot rename " + tmp.string() + ": " + ec.message());
}

}  // namespace bake
