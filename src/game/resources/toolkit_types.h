#pragma once
// The toolkit's asset types as the resource code holds them.
#include "platform/render/texture.h"
#include "platform/toolkit/animation.h"
#include "platform/toolkit/collection.h"
#include "platform/toolkit/font.h"

using CollectionPtr = engine::SpriteCollectionPtr;
using AnimationPtr = engine::AnimationLibraryPtr;
using FontPtr = engine::FontPtr;
using TexturePtr = engine::TexturePtr;
