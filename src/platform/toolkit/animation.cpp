/*
 * Reads animation libraries from JSON and finds their clips by name. Parse stores only the names
 * of collections and sprites; the frames stay unbound until SetCollection or a later lookup fills
 * them in. Clip pointers handed out point into the `clips` vector, so adding or removing clips can
 * invalidate them.
 */
#include "platform/toolkit/animation.h"

#include <nlohmann/json.hpp>

#include "platform/json/json.h"

namespace engine {

// A null collection unbinds the frames again: their ids go back to -1 and only the names remain.
void AnimationClip::SetCollection(const SpriteCollectionPtr& c) {
    for (auto& f : frames) {
        f.collection = c;
        f.spriteId = c ? c->GetSpriteIdByName(f.spriteName) : -1;
    }
}

// With duplicate names the first clip wins.
int AnimationLibrary::GetClipIdByName(const std::string& clip) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return static_cast<int>(i);
    return -1;
}

AnimationClip* AnimationLibrary::GetClipByName(const std::string& clip) {
    return GetClip(GetClipIdByName(clip));
}

bool AnimationLibrary::Parse(const std::string& text, AnimationLibrary& out, std::string& error) {
    auto doc = json::ReadDocument(text, json::kBakedDataLimits);
    if (!doc.ok()) return error = doc.error, false;
    const nlohmann::json& j = *doc.value;
    if (!j.is_object()) return error = "not a JSON object", false;
    // at() and get() throw on a missing key or a wrong type; the catch below turns that into the
    // error text.
    try {
        if (j.at("format").get<int>() != 1) return error = "unsupported format", false;
        out.name = j.at("name").get<std::string>();
        for (auto& c : j.at("clips")) {
            AnimationClip clip;
            clip.name = c.at("name").get<std::string>();
            clip.fps = c.at("fps").get<float>();
            if (!(clip.fps > 0)) return error = "clip " + clip.name + ": fps must be above 0", false;
            std::string wrap = c.value("wrap", std::string("once"));
            if (wrap == "loop")
                clip.wrapMode = WrapMode::Loop;
            else if (wrap == "once")
                clip.wrapMode = WrapMode::Once;
            else
                return error = "clip " + clip.name + ": unknown wrap '" + wrap + "'", false;
            for (auto& f : c.at("frames")) {
                AnimationFrame fr;
                fr.collectionName = f.at(0).get<std::string>();
                fr.spriteName = f.at(1).get<std::string>();
                clip.frames.push_back(std::move(fr));
            }
            // An empty clip is refused because playback takes a remainder by the frame count.
            if (clip.frames.empty()) return error = "clip " + clip.name + " has no frames", false;
            // Clips are appended as they are read, so after a failure `out` can hold some of them;
            // it is complete only when true is returned.
            out.clips.push_back(std::move(clip));
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace engine
