#pragma once
// Animation libraries: named clips of sprite frames with a frame rate and a wrap mode (docs/assets.md).
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/collection.h"

namespace engine {

enum class WrapMode { Once, Loop };

struct AnimationFrame {
    std::string collectionName, spriteName;
    // Bound on load from the loaded collections (or later by the caller); may be null.
    SpriteCollectionPtr collection;
    int spriteId = -1;
};

struct AnimationClip {
    std::string name;
    float fps = 30;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationFrame> frames;
    float length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0; }
    // Binds every frame to this collection (when the library was made without it).
    void SetCollection(const SpriteCollectionPtr& c);
};

class AnimationLibrary {
  public:
    std::string name;
    std::vector<AnimationClip> clips;
    int GetClipIdByName(const std::string& clip) const;  // -1 when absent
    AnimationClip* GetClipByName(const std::string& clip);
    AnimationClip* GetClip(int id) {
        return id >= 0 && id < static_cast<int>(clips.size()) ? &clips[static_cast<std::size_t>(id)]
                                                              : nullptr;
    }
    static bool Parse(const std::string& jsonText, AnimationLibrary& out, std::string& error);
};

using AnimationLibraryPtr = std::shared_ptr<AnimationLibrary>;

}  // namespace engine
