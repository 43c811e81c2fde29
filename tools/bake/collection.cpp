/*
 * Bakes a folder of SVG files into packed page images and a JSON definition. LoadCollectionSprites
 * rasterises the files on several threads and returns them in name order; BakeCollection packs
 * them, draws them onto pages and passes the results to WritePages and WriteCollection. Sprites
 * and rects are matched by index throughout, so neither list may be reordered alone. Page images
 * go to disk before the definition that names them.
 */
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "bake.hpp"

namespace bake {

std::vector<SvgSprite> LoadCollectionSprites(const std::string& name, const fs::path& srcDir, int threads) {
    if (!ValidName(name))
        throw Error("collection name \"" + name + "\" may only use letters, digits, '_' and '-'");
    if (!fs::is_directory(srcDir)) throw Error(srcDir.string() + ": no such art folder");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(srcDir)) {
        // The comparison is case-sensitive and subfolders are not entered, so icon.SVG is passed
        // over without a message.
        if (e.path().extension() != ".svg") continue;
        if (!ValidName(e.path().stem().string()))
            throw Error(e.path().string() + ": sprite names may only use letters, digits, '_' and '-'");
        files.push_back(e.path());
    }
    // Byte order of names: the definitions list sprites in this order, whatever the file system does.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.stem().string() < b.stem().string(); });
    if (files.empty()) throw Error(srcDir.string() + ": collection has no .svg sprites");

    // Both lists get their full size up front: a worker writes only to the slots whose index it
    // drew, so no lock is needed and the order does not depend on timing.
    std::vector<SvgSprite> sprites(files.size());
    std::vector<std::string> errors(files.size());
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0, hence the floor of 1. The next line caps the count at one
    // thread per file.
    int n = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    n = std::min<int>(n, static_cast<int>(files.size()));
    {
        // The inner scope matters: jthread joins when destroyed, so the workers are done before
        // errors is read.
        std::vector<std::jthread> pool;
        for (int t = 0; t < n; ++t) {
            pool.emplace_back([&] {
                for (size_t i = next++; i < files.size(); i = next++) {
                    try {
                        sprites[i] = LoadSvg(files[i]);
                        BleedAlpha(sprites[i].image);
                    } catch (const std::exception& e) {
                        // An exception leaving a thread function would end the program, so its
                        // text is kept; the other files are still tried and all messages are
                        // reported together in file order.
                        errors[i] = e.what();
                    }
                }
            });
        }
    }
    std::string allErrors;
    for (const std::string& e : errors)
        if (!e.empty()) allErrors += (allErrors.empty() ? "" : "\n") + e;
    if (!allErrors.empty()) throw Error(allErrors);
    return sprites;
}

std::vector<std::string> WritePages(const std::string& prefix, const std::vector<Image>& pages,
                                    const fs::path& outDir) {
    fs::create_directories(outDir);
    std::vector<std::string> files;
    for (size_t p = 0; p < pages.size(); ++p) {
        files.push_back(prefix + "_" + std::to_string(p) + ".qoi");
        WriteQoi(outDir / files.back(), pages[p]);
    }
    // A bake of three pages writes numbers 0 to 2 and removes 3 and up.
    RemoveStalePages(prefix, pages.size(), outDir);
    return files;
}

void RemoveStalePages(const std::string& prefix, size_t keep, const fs::path& outDir) {
    // Pages left over from an earlier, larger bake would otherwise linger in the data folder.
    const std::string start = prefix + "_";
    if (!fs::is_directory(outDir)) return;
    for (const auto& e : fs::directory_iterator(outDir)) {
        std::string fname = e.path().filename().string();
        // At least one character must stand between the prefix and the four of .qoi.
        if (fname.size() <= start.size() + 4 || fname.compare(0, start.size(), start) != 0 ||
            e.path().extension() != ".qoi")
            continue;
        std::string index = fname.substr(start.size(), fname.size() - start.size() - 4);
        // Only digits count as a page number, so cleaning up hud leaves hud_icons_0.qoi in place:
        // its index would read icons_0. The limit of six characters keeps stoul from overflowing.
        if (index.empty() || index.size() > 6 ||
            !std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (std::stoul(index) >= keep) fs::remove(e.path());
    }
}

void WriteCollection(const std::string& name, const std::vector<SvgSprite>& sprites,
                     const std::vector<PackRect>& rects, const std::vector<std::string>& pageFiles,
                     const std::vector<PageSize>& pages, const fs::path& outDir) {
    nlohmann::ordered_json doc;
    doc["format"] = 1;
    doc["name"] = name;
    doc["pixelsPerUnit"] = kPixelsPerUnit;
    doc["texelSize"] = 1.0 / kPixelsPerUnit;
    doc["pages"] = nlohmann::ordered_json::array();
    // The order here is what a sprite's page number refers to.
    for (size_t p = 0; p < pages.size(); ++p)
        doc["pages"].push_back({{"file", pageFiles[p]}, {"width", pages[p].w}, {"height", pages[p].h}});
    doc["sprites"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SvgSprite& s = sprites[i];
        // Position, w and h are in pixels without the border; size gives w and h in units, so a
        // sprite 96 pixels wide gets 96 / 64 = 1.5.
        doc["sprites"].push_back({{"name", s.name},
                                  {"page", rects[i].page},
                                  {"x", rects[i].x},
                                  {"y", rects[i].y},
                                  {"w", rects[i].w},
                                  {"h", rects[i].h},
                                  {"anchor", {s.anchorX, s.anchorY}},
                                  {"size",
                                   {static_cast<double>(rects[i].w) / kPixelsPerUnit,
                                    static_cast<double>(rects[i].h) / kPixelsPerUnit}}});
    }
    WriteFileAtomic(outDir / (name + ".json"), doc.dump(1) + "\n");
}

CollectionResult BakeCollection(const std::string& name, const fs::path& srcDir, const fs::path& outDir,
                                int threads) {
    std::vector<SvgSprite> sprites = LoadCollectionSprites(name, srcDir, threads);
    std::vector<PackRect> rects(sprites.size());
    std::vector<std::string> what(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        rects[i].w = sprites[i].image.w;
        rects[i].h = sprites[i].image.h;
        what[i] = sprites[i].file.string();
    }
    std::vector<PageSize> pages = Pack(rects, kBorder, what);

    std::vector<Image> pageImages;
    for (PageSize p : pages) pageImages.emplace_back(p.w, p.h);
    // The border must match the one given to Pack; a wider one would run into neighbouring rects.
    for (size_t i = 0; i < sprites.size(); ++i)
        BlitExtruded(pageImages[rects[i].page], sprites[i].image, rects[i].x, rects[i].y, kBorder);
    WriteCollection(name, sprites, rects, WritePages(name, pageImages, outDir), pages, outDir);
    return {static_cast<int>(sprites.size()), static_cast<int>(pages.size())};
}

}  // namespace bake
