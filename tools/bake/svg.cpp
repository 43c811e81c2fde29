/*
 * Turns an SVG file into a sprite of straight RGBA pixels plus an optional anchor. The text is
 * read once and used twice: a plain search of the root tag finds the anchor, and librsvg parses
 * the same bytes for drawing. The drawing goes through a Cairo surface, whose pixels are then
 * converted one by one. Bad input of any kind ends in an Error that names the file.
 */
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

#include "bake.hpp"

namespace bake {

namespace {

// librsvg does not expose unknown attributes, so the anchor is read from the root tag's text.
bool ReadAnchor(const std::string& text, const fs::path& file, double& ax, double& ay) {
    size_t root = text.find("<svg");
    if (root == std::string::npos) return false;
    size_t close = text.find('>', root);
    // Cutting at the first '>' keeps a data-anchor on a child element from being taken for the
    // root's.
    std::string tag = text.substr(root, close == std::string::npos ? std::string::npos : close - root);
    size_t at = tag.find("data-anchor=");
    // A missing attribute is not an error: ax and ay stay untouched, so the caller's defaults
    // hold.
    if (at == std::string::npos) return false;
    at += std::strlen("data-anchor=");
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\''))
        throw Error(file.string() + ": data-anchor must be a quoted \"x y\" pair");
    char quote = tag[at];
    size_t end = tag.find(quote, at + 1);
    if (end == std::string::npos) throw Error(file.string() + ": unterminated data-anchor");
    std::istringstream in(tag.substr(at + 1, end - at - 1));
    if (!(in >> ax >> ay) || !std::isfinite(ax) || !std::isfinite(ay))
        throw Error(file.string() + ": data-anchor must hold two numbers, got \"" +
                    tag.substr(at + 1, end - at - 1) + "\"");
    return true;
}

// Lets unique_ptr drop the GObject reference on every way out of LoadSvg, throws included.
struct GObjectDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

}  // namespace

// With fitSize 0 or less the image takes the drawing's own size; a positive fitSize gives a square
// of that many pixels.
SvgSprite LoadSvg(const fs::path& file, int fitSize) {
    SvgSprite out;
    out.file = file;
    out.name = file.stem().string();
    const std::string text = ReadFile(file);
    ReadAnchor(text, file, out.anchorX, out.anchorY);

    GError* err = nullptr;
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err));
    if (!handle) {
        std::string msg = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        throw Error(file.string() + ": not a readable SVG: " + msg);
    }
    rsvg_handle_set_dpi(handle.get(), 96.0);
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h))
        throw Error(file.string() + ": the root <svg> needs an absolute width and height in px");
    // Part pixels round up so nothing is cut off, but the small tolerance absorbs float noise:
    // 64.3 becomes 65, while 64.0000001 stays 64.
    int iw = static_cast<int>(std::ceil(w - 1e-6)), ih = static_cast<int>(std::ceil(h - 1e-6));
    RsvgRectangle viewport{0, 0, w, h};
    if (fitSize > 0 && w > 0 && h > 0) {
        // A square image of that size with the drawing scaled to fit, centred (icons).
        const double k = fitSize / std::max(w, h);
        // A 200x100 drawing with fitSize 64 has k = 0.32, so it is drawn 64x32 at (0, 16).
        viewport = {(fitSize - w * k) / 2, (fitSize - h * k) / 2, w * k, h * k};
        iw = ih = fitSize;
    }
    // A drawing with a zero side skips the fitting above and is caught here.
    if (iw <= 0 || ih <= 0)
        throw Error(file.string() + ": zero size (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    if (iw > kMaxPage || ih > kMaxPage)
        throw Error(file.string() + ": " + std::to_string(iw) + "x" + std::to_string(ih) +
                    " px is larger than an atlas page");

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* cr = cairo_create(surface);
    gboolean ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &err);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    if (!ok) {
        std::string msg = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        // The surface is a raw pointer with no owner, so it has to be released by hand before the
        // throw.
        cairo_surface_destroy(surface);
        throw Error(file.string() + ": cannot render: " + msg);
    }

    // Cairo holds premultiplied native-endian ARGB; the atlas wants straight RGBA bytes.
    out.image = Image(iw, ih);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    bool any = false;
    for (int y = 0; y < ih; ++y) {
        // Rows are stepped by Cairo's stride in bytes, which need not equal iw * 4.
        const std::uint32_t* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < iw; ++x) {
            std::uint32_t v = row[x];
            unsigned a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
            std::uint8_t* p = out.image.at(x, y);
            // Fully transparent pixels have no colour to recover, and the division below would be
            // by zero.
            if (a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            any = true;
            // Undoes the premultiplication, with a / 2 added to round to nearest: r 64 at a 128
            // gives (16320 + 64) / 128 = 128.
            p[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
            p[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
            p[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    if (!any) throw Error(file.string() + ": renders fully transparent (empty drawing or broken content)");
    return out;
}

}  // namespace bake
