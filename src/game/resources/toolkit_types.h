#pragma once
// The toolkit's asset types as the resource code holds them.
#include <memory>

namespace engine {
class SpriteCollection;
class AnimationLibrary;
class Font;
class Texture;
}  // namespace engine

using CollectionPtr = std::shared_ptr<engine::SpriteCollection>;
using AnimationPtr = std::shared_ptr<engine::AnimationLibrary>;
using FontPtr = std::shared_ptr<engine::Font>;
using TexturePtr = std::shared_ptr<engine::Texture>;
