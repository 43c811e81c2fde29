// The asset baker's building blocks. docs/assets.md describes every file they write.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

constexpr int kPixelsPerUnit = 64;
constexpr int kMaxPage = 2048;
// Border around every packed rect, filled by repeating the rect's edge pixels, so filtering
// at a sprite's edge never reaches into a neighbour. Rects are 2 * kBorder apart.
constexpr int kBorder = 2;

// Every failure carries the file it is about; main prints it and exits non-zero.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Straight-alpha RGBA8 image, rows top to bottom.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    Image() = default;
    Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}
    std::uint8_t* at(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Gives fully transparent pixels the colour of nearby visible ones (a few rings deep) so that
// bilinear filtering of straight alpha does not pull dark fringes into edges.
void BleedAlpha(Image& img, int rings = 4);
// Copies src into dst with its top-left at (x, y) and repeats its edge pixels `border` times outward.
void BlitExtruded(Image& dst, const Image& src, int x, int y, int border);
void WriteQoi(const fs::path& path, const Image& img);
// An image as a PNG file (the desktop icons).
void WriteIconPng(const fs::path& path, const Image& img);

struct PackRect {
    int w = 0, h = 0;  // content size, without border
    int x = 0, y = 0;  // content top-left in its page, filled by Pack
    int page = 0;
};
struct PageSize {
    int w = 0, h = 0;
};
// Packs every rect (each grown by `border` on all sides) into as few pages of at most kMaxPage as
// it can, each page as small as it can: packed into the smallest power-of-two square or strip that
// holds it, then cut down to what it holds (rounded up to a multiple of 4). Throws when a rect
// cannot fit a page; `what` names the rect for that message.
std::vector<PageSize> Pack(std::vector<PackRect>& rects, int border, const std::vector<std::string>& what);

struct SvgSprite {
    std::string name;
    fs::path file;
    Image image;
    double anchorX = 0.5, anchorY = 0.5;  // fractions from the bottom-left
};
// Rasterises one SVG at 1 user unit = 1 pixel (or, with fitSize, into a fitSize square, scaled to fit
// and centred) and reads its data-anchor. Throws naming the file.
SvgSprite LoadSvg(const fs::path& file, int fitSize = 0);

// Bakes assets/art/<name>/*.svg into <out>/<name>.json and <out>/<name>_<page>.qoi.
struct CollectionResult {
    int sprites = 0;
    int pages = 0;
};
CollectionResult BakeCollection(const std::string& name, const fs::path& srcDir, const fs::path& outDir,
                                int threads = 0);

struct FontSpec {
    std::string name;
    fs::path ttf;
    int size = 32;    // pixel height (ascent - descent)
    int outline = 0;  // dark outline thickness, pixels; 0 = plain white glyphs
};
void BakeFont(const FontSpec& spec, const fs::path& outDir);

// The pieces the bakes above are made of, shared with the atlas bake below.
std::vector<SvgSprite> LoadCollectionSprites(const std::string& name, const fs::path& srcDir,
                                             int threads = 0);
// Writes <prefix>_<n>.qoi for each page (removing higher-numbered leftovers); returns the file names.
std::vector<std::string> WritePages(const std::string& prefix, const std::vector<Image>& pages,
                                    const fs::path& outDir);
// Removes <prefix>_<n>.qoi for every n from `keep` up.
void RemoveStalePages(const std::string& prefix, size_t keep, const fs::path& outDir);
void WriteCollection(const std::string& name, const std::vector<SvgSprite>& sprites,
                     const std::vector<PackRect>& rects, const std::vector<std::string>& pageFiles,
                     const std::vector<PageSize>& pages, const fs::path& outDir);
struct FontGlyph {
    int id = 0;
    Image image;  // empty for blanks
    int xoffset = 0, yoffset = 0, xadvance = 0;
};
struct RasterFont {
    FontSpec spec;
    int base = 0, lineHeight = 0;
    std::vector<FontGlyph> glyphs;            // by code point
    std::vector<std::array<int, 3>> kerning;  // first, second, amount
};
RasterFont RasterizeFont(const FontSpec& spec);
void BlitGlyph(Image& page, const Image& glyph, int x, int y);
// `where` holds each glyph's place on the page (ignored for blanks); `pageFile` is relative to outDir.
void WriteFont(const RasterFont& font, const std::vector<PackRect>& where, const std::string& pageFile,
               PageSize page, const fs::path& outDir);

// Several collections and fonts packed onto shared pages, named after the first collection, so that
// what is drawn from any of them batches into one draw call. Each collection's definition lists all
// the pages; a font's glyphs must all land on one page, which its definition names in the collection
// folder ("../Collection/<first>_<n>.qoi", so the font and collection folders must be siblings).
struct AtlasSpec {
    std::vector<std::pair<std::string, fs::path>> collections;  // name, art folder; the first names the pages
    std::vector<FontSpec> fonts;
};
void BakeAtlas(const AtlasSpec& spec, const fs::path& collectionDir, const fs::path& fontDir,
               int threads = 0);

// Reads an animation text source and writes <out>/<name>.json; every frame is checked against
// the baked collection definitions found in `collectionDir`.
void BakeAnimation(const fs::path& src, const fs::path& collectionDir, const fs::path& outDir);

// Writes text to path through a temporary file and a rename, so a failed bake never leaves a
// half-written definition that the build would take as up to date.
// Names become file names in the data folder: letters, digits, '_' and '-' only.
bool ValidName(const std::string& s);

void WriteFileAtomic(const fs::path& path, const std::string& text);
std::string ReadFile(const fs::path& path);

}  // namespace bake
