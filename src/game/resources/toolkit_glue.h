#pragma once
// The few toolkit facts the resource code needs, kept in one place.
#include <string>
#include <vector>

#include "game/resources/toolkit_types.h"

namespace resources_glue {
std::vector<TexturePtr> CollectionTextures(const CollectionPtr& collection);
std::string TextureName(const TexturePtr& texture);
// Mutes the background music and the sound effects while the loading panel shows.
void SilenceAudio();
}  // namespace resources_glue
