/*
 * Splits the text at the first 'x' and accepts each side only if the whole of it is a decimal
 * number in range.
 */
#include "platform/render/window.h"

#include <charconv>

namespace engine {

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto side = [](std::string_view t) -> std::optional<int> {
        int v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // from_chars stops at the first bad character, so "800x600x2" fails.
        if (t.empty() || ec != std::errc{} || end != t.data() + t.size() || v < 160 || v > 8192)
            return std::nullopt;
        return v;
    };
    auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return WindowSize{*w, *h};
}

}  // namespace engine
