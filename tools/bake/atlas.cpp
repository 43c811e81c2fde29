/*
 * Packs the sprites of several collections and the glyphs of several fonts into one set of page
 * images. Everything is rasterised first and flattened into one list for a single Pack call; the
 * placements are then handed back to the sprite or glyph they came from and drawn. The one-page
 * rule for fonts is checked while drawing, so a font that spreads over pages stops the bake before
 * any file is written. Pages go to disk ahead of the definitions that name them.
 */
#include <algorithm>

#include "bake.hpp"

namespace bake {

void BakeAtlas(const AtlasSpec& spec, const fs::path& collectionDir, const fs::path& fontDir, int threads) {
    if (spec.collections.empty()) throw Error("an atlas needs a collection to name its pages");
    const std::string& host = spec.collections.front().first;
    // Font definitions refer to their page by the fixed relative path ../Collection/, which
    // resolves only with this folder name and the sibling layout checked next.
    if (!spec.fonts.empty() && collectionDir.filename() != "Collection")
        throw Error("atlas " + host + ": fonts can only share pages kept in a folder named Collection");
    if (!spec.fonts.empty() &&
        fs::weakly_canonical(fontDir).parent_path() != fs::weakly_canonical(collectionDir).parent_path())
        throw Error("atlas " + host + ": the font and collection folders must sit side by side");

    std::vector<std::vector<SvgSprite>> sprites;
    for (const auto& [name, dir] : spec.collections)
        sprites.push_back(LoadCollectionSprites(name, dir, threads));
    std::vector<RasterFont> fonts;
    for (const FontSpec& f : spec.fonts) fonts.push_back(RasterizeFont(f));

    // One list of rects for everything: each collection's sprites, then each font's visible glyphs.
    struct Owner {
        // rects, what and owners run in parallel: entry k describes one item, with member picking
        // the collection or font and item the sprite or glyph inside it. The drawing loop depends
        // on rects keeping this order.
        bool glyph;
        size_t member, item;
    };
    std::vector<PackRect> rects;
    std::vector<std::string> what;
    std::vector<Owner> owners;
    for (size_t m = 0; m < sprites.size(); ++m)
        for (size_t i = 0; i < sprites[m].size(); ++i) {
            rects.push_back({sprites[m][i].image.w, sprites[m][i].image.h, 0, 0, 0});
            what.push_back(sprites[m][i].file.string());
            owners.push_back({false, m, i});
        }
    for (size_t m = 0; m < fonts.size(); ++m)
        for (size_t i = 0; i < fonts[m].glyphs.size(); ++i) {
            const Image& img = fonts[m].glyphs[i].image;
            // Blank glyphs take no space on a page; their entry in glyphRects stays zero.
            if (img.w == 0) continue;
            rects.push_back({img.w, img.h, 0, 0, 0});
            what.push_back(fonts[m].spec.name + " glyph " + std::to_string(fonts[m].glyphs[i].id));
            owners.push_back({true, m, i});
        }
    const std::vector<PageSize> pages = Pack(rects, kBorder, what);

    std::vector<Image> pageImages;
    for (PageSize p : pages) pageImages.emplace_back(p.w, p.h);
    std::vector<std::vector<PackRect>> spriteRects(sprites.size());
    for (size_t m = 0; m < sprites.size(); ++m) spriteRects[m].resize(sprites[m].size());
    std::vector<std::vector<PackRect>> glyphRects(fonts.size());
    for (size_t m = 0; m < fonts.size(); ++m) glyphRects[m].resize(fonts[m].glyphs.size());
    std::vector<int> fontPage(fonts.size(), -1);
    for (size_t k = 0; k < rects.size(); ++k) {
        const Owner& o = owners[k];
        Image& page = pageImages[static_cast<size_t>(rects[k].page)];
        if (!o.glyph) {
            BlitExtruded(page, sprites[o.member][o.item].image, rects[k].x, rects[k].y, kBorder);
            spriteRects[o.member][o.item] = rects[k];
            continue;
        }
        BlitGlyph(page, fonts[o.member].glyphs[o.item].image, rects[k].x, rects[k].y);
        glyphRects[o.member][o.item] = rects[k];
        if (fontPage[o.member] >= 0 && fontPage[o.member] != rects[k].page)
            throw Error("atlas " + host + ": the glyphs of " + fonts[o.member].spec.name +
                        " do not fit one page beside the sprites");
        fontPage[o.member] = rects[k].page;
    }

    const std::vector<std::string> files = WritePages(host, pageImages, collectionDir);
    for (size_t m = 0; m < sprites.size(); ++m) {
        const std::string& name = spec.collections[m].first;
        // A rect's page number indexes the shared list, so each collection gets all the pages,
        // even those holding none of its sprites.
        WriteCollection(name, sprites[m], spriteRects[m], files, pages, collectionDir);
        if (m > 0) RemoveStalePages(name, 0, collectionDir);  // its own pages from before it joined
    }
    for (size_t m = 0; m < fonts.size(); ++m) {
        // A font whose glyphs are all blank still has -1 here and is given page 0.
        const auto page = static_cast<size_t>(std::max(fontPage[m], 0));
        WriteFont(fonts[m], glyphRects[m], "../Collection/" + files[page], pages[page], fontDir);
        // This is the page BakeFont writes for a font baked alone. It goes after the new
        // definition has stopped naming it, and a missing file is no error.
        fs::remove(fontDir / (fonts[m].spec.name + ".qoi"));
    }
}

}  // namespace bake
