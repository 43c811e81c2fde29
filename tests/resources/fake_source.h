/*
 * Answers loads from maps the test fills, notes the paths of asynchronous collection loads and
 * animation loads, and counts unloads and sweeps so the test can check them. An asynchronous load
 * is driven by its reader: each progress() call moves it one step, and isDone() compares the steps
 * with framesPerLoad as it stood when the load began.
 */
#pragma once
// A resource store for tests: loads finish after a set number of polls, libraries and fonts come from maps.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/collection_source.h"

class FakeSource : public CollectionSource {
  public:
    struct Req : Request {
        int polls = 0, needed = 2;
        CollectionPtr result;
        bool isDone() const override { return polls >= needed; }
        float progress() const override {
            // With needed = 2, two reads give 1/3 and 2/3 and the load is then done, so a finished
            // load can still read below 1.
            const_cast<Req*>(this)->polls++;
            return static_cast<float>(polls) / static_cast<float>(needed + 1);
        }
        CollectionPtr collection() override { return result; }
    };
    std::unique_ptr<Request> LoadCollectionAsync(const std::string& path) override {
        requested.push_back(path);
        auto r = std::make_unique<Req>();
        r->needed = framesPerLoad;
        // A path with no entry still gives a request that completes, but its collection() is null.
        if (auto it = collections.find(path); it != collections.end()) r->result = it->second;
        return r;
    }
    CollectionPtr LoadCollection(const std::string& path) override {
        auto it = collections.find(path);
        return it == collections.end() ? nullptr : it->second;
    }
    AnimationPtr LoadAnimation(const std::string& path) override {
        animationLoads.push_back(path);
        auto it = animations.find(path);
        return it == animations.end() ? nullptr : it->second;
    }
    FontPtr LoadFont(const std::string& path) override {
        auto it = fonts.find(path);
        return it == fonts.end() ? nullptr : it->second;
    }
    void UnloadTexture(const TexturePtr&) override { ++unloaded; }
    void UnloadUnusedAssets() override { ++sweeps; }

    int framesPerLoad = 2;
    std::vector<std::string> requested, animationLoads;
    std::map<std::string, CollectionPtr> collections;
    std::map<std::string, AnimationPtr> animations;
    std::map<std::string, FontPtr> fonts;
    int unloaded = 0, sweeps = 0;
};
