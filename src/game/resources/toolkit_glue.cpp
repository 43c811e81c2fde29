#include "game/resources/toolkit_glue.h"

#include "game/resources/collection_source.h"

namespace resources_glue {
std::vector<TexturePtr> CollectionTextures(const CollectionPtr&) { return {}; }
std::string TextureName(const TexturePtr&) { return {}; }
void SilenceAudio() {}
}  // namespace resources_glue

namespace {
class NullSource : public CollectionSource {
public:
    std::unique_ptr<Request> LoadCollectionAsync(const std::string&) override { return nullptr; }
    AnimationPtr LoadAnimation(const std::string&) override { return nullptr; }
    FontPtr LoadFont(const std::string&) override { return nullptr; }
    void UnloadTexture(const TexturePtr&) override {}
    void UnloadUnusedAssets() override {}
};
}  // namespace

CollectionSource& CollectionSource::Default() {
    static NullSource s;
    return s;
}
