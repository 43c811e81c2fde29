#pragma once
// Sprite collections: atlas pages plus sprite definitions (docs/assets.md).
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/texture.h"

namespace engine {

struct SpriteDefinition {
    std::string name;
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // pixels, top-left origin
    Vec2 anchor{0.5f, 0.5f};         // fraction of the rect from its bottom-left
    Vec2 size;                       // world units
    // Texture coordinates (v = 0 at the page's bottom).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Local bounds of the quad at scale 1: min corner and size.
    Vec2 boundsMin() const { return {-anchor.x * size.x, -anchor.y * size.y}; }
    Vec2 texelDimensions() const { return {static_cast<float>(w), static_cast<float>(h)}; }
};

class SpriteCollection {
  public:
    std::string name;
    int pixelsPerUnit = 64;
    float texelSize = 1.0f / 64.0f;
    std::vector<TexturePtr> textures;       // one per page
    std::vector<SpriteDefinition> sprites;  // sorted by name

    // -1 when the collection has no such sprite.
    int GetSpriteIdByName(const std::string& sprite) const;
    const SpriteDefinition* Find(const std::string& sprite) const;
    const SpriteDefinition* Get(int id) const {
        return id >= 0 && id < static_cast<int>(sprites.size()) ? &sprites[static_cast<std::size_t>(id)]
                                                                : nullptr;
    }
    Texture* PageTexture(int page) const {
        return page >= 0 && page < static_cast<int>(textures.size())
                   ? textures[static_cast<std::size_t>(page)].get()
                   : nullptr;
    }

    // Parses Collection/<Name>.json; pages are not read. False with a message on bad data.
    static bool ParseDefinition(const std::string& jsonText, SpriteCollection& out,
                                std::vector<std::string>& pageFiles, std::vector<Vec2>& pageSizes,
                                std::string& error);
    // Fills the texture coordinates from the page sizes.
    void ComputeUvs(const std::vector<Vec2>& pageSizes);
};

using SpriteCollectionPtr = std::shared_ptr<SpriteCollection>;

}  // namespace engine
