// A phone held upright shows the game's picture across its width with a "turn your device" card under
// it: the levels are framed for a landscape view, so the picture keeps that shape and the card says how
// to see it larger. The card is a sprite of the always-loaded UI collection, handed to the renderer once
// that collection is there.
#include "platform/app/app.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/toolkit/resources.h"

namespace {
constexpr const char* kCollection = "UICollection";
constexpr const char* kSprite = "turn_device";

void OfferCard() {
    engine::SpriteCollectionPtr ui = engine::ResourceStore::FindLoadedCollection(kCollection);
    if (!ui) return;
    for (const engine::SpriteDefinition& d : ui->sprites) {
        if (d.name != kSprite || d.page < 0 || static_cast<std::size_t>(d.page) >= ui->textures.size())
            continue;
        engine::Renderer::SetBarPicture({ui->textures[static_cast<std::size_t>(d.page)], d.x, d.y, d.w, d.h});
        return;
    }
}

const bool registered [[maybe_unused]] = [] {
    engine::AppHooks::AddStartup(70, [](const engine::AppOptions& opt) {
        if (opt.headless) return true;
        // Every scene start looks again: the collection may have been loaded (or reloaded) since.
        engine::SceneManager::AddLoadedListener([](const std::string&) { OfferCard(); });
        return true;
    });
    return true;
}();
}  // namespace
