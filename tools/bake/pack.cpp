#include <stb_rect_pack.h>

#include <algorithm>
#include <numeric>
#include <utility>

#include "bake.hpp"

namespace bake {

namespace {

// Candidate page sizes, smallest area first; a wide page is tried before the square of the
// same height because text strips and parallax layers are wide.
std::vector<PageSize> Candidates() {
    std::vector<PageSize> out;
    for (int h = 32; h <= kMaxPage; h *= 2) {
        for (int w = h; w <= std::min(kMaxPage, h * 4); w *= 2) out.push_back({w, h});
        if (h * 2 <= kMaxPage) out.push_back({h, h * 2});
    }
    std::stable_sort(out.begin(), out.end(), [](PageSize a, PageSize b) {
        return static_cast<long>(a.w) * a.h < static_cast<long>(b.w) * b.h;
    });
    return out;
}

// Tries to pack the given rect indices into one page; returns which ones fit and where.
bool TryPack(PageSize page, const std::vector<PackRect>& rects, const std::vector<int>& ids, int border,
             std::vector<stbrp_rect>& out) {
    stbrp_context ctx;
    std::vector<stbrp_node> nodes(static_cast<size_t>(page.w));
    stbrp_init_target(&ctx, page.w, page.h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    out.clear();
    for (int id : ids) {
        stbrp_rect r{};
        r.id = id;
        r.w = rects[id].w + 2 * border;
        r.h = rects[id].h + 2 * border;
        out.push_back(r);
    }
    return stbrp_pack_rects(&ctx, out.data(), static_cast<int>(out.size())) == 1;
}

// The page cut down to the rects placed on it (with their border), so no empty rows or columns are
// baked, kept, decoded or uploaded. A multiple of 4 keeps every page a whole number of 4x4 texel
// blocks; GL 3.3, GLES 3 and WebGL 2 take any size.
PageSize Trimmed(const std::vector<stbrp_rect>& placed) {
    PageSize used;
    for (const stbrp_rect& r : placed) {
        if (!r.was_packed) continue;
        used.w = std::max(used.w, r.x + r.w);
        used.h = std::max(used.h, r.y + r.h);
    }
    auto roundUp = [](int v) { return std::min(kMaxPage, (v + 3) / 4 * 4); };
    return {roundUp(used.w), roundUp(used.h)};
}

}  // namespace

std::vector<PageSize> Pack(std::vector<PackRect>& rects, int border, const std::vector<std::string>& what) {
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].w <= 0 || rects[i].h <= 0)
            throw Error(what[i] + ": empty sprite (" + std::to_string(rects[i].w) + "x" +
                        std::to_string(rects[i].h) + ")");
        if (rects[i].w + 2 * border > kMaxPage || rects[i].h + 2 * border > kMaxPage)
            throw Error(what[i] + ": " + std::to_string(rects[i].w) + "x" + std::to_string(rects[i].h) +
                        " px does not fit a " + std::to_string(kMaxPage) + " px atlas page with its border");
    }
    std::vector<PageSize> pages;
    std::vector<int> remaining(rects.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    const std::vector<PageSize> candidates = Candidates();
    std::vector<stbrp_rect> placed;
    while (!remaining.empty()) {
        long area = 0;
        for (int id : remaining)
            area += static_cast<long>(rects[id].w + 2 * border) * (rects[id].h + 2 * border);
        bool done = false;
        for (PageSize c : candidates) {
            if (static_cast<long>(c.w) * c.h < area) continue;
            if (TryPack(c, rects, remaining, border, placed)) {
                for (const stbrp_rect& r : placed) {
                    rects[r.id].x = r.x + border;
                    rects[r.id].y = r.y + border;
                    rects[r.id].page = static_cast<int>(pages.size());
                }
                pages.push_back(Trimmed(placed));
                remaining.clear();
                done = true;
                break;
            }
        }
        if (done) break;
        // Too much for one page: fill a full page and carry the rest over.
        TryPack({kMaxPage, kMaxPage}, rects, remaining, border, placed);
        std::vector<int> left;
        std::vector<int> fitted;
        for (const stbrp_rect& r : placed) (r.was_packed ? fitted : left).push_back(r.id);
        // Repack what fitted so this page, too, shrinks when it can; the full page always holds it.
        std::sort(fitted.begin(), fitted.end());
        bool repacked = false;
        for (PageSize c : candidates)
            if ((repacked = TryPack(c, rects, fitted, border, placed))) break;
        if (!repacked) TryPack({kMaxPage, kMaxPage}, rects, fitted, border, placed);
        for (const stbrp_rect& r : placed) {
            rects[r.id].x = r.x + border;
            rects[r.id].y = r.y + border;
            rects[r.id].page = static_cast<int>(pages.size());
        }
        pages.push_back(Trimmed(placed));
        std::sort(left.begin(), left.end());
        remaining = std::move(left);
    }
    return pages;
}

}  // namespace bake
