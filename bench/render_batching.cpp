// Building the frame's batches: 2,000 sprites from 3 atlases on 4 sorting layers, created in shuffled order
// and scattered over the screen. The sort must group them into at most one draw call per atlas per layer
// (12 here); the benchmark reports the CPU time per frame of collecting and batching them, against a bare
// loop that only writes the same quads (the floor any renderer pays).
#include <benchmark/benchmark.h>

#include <random>

#include "platform/app/engine.h"
#include "platform/render/draw_list.h"
#include "platform/scene/world.h"
#include "platform/toolkit/sprite.h"

namespace {
using namespace engine;

constexpr int kSprites = 2000, kAtlases = 3, kLayers = 4;
const char* kLayerNames[kLayers] = {"Background", "Platform", "Player", "UI"};

std::vector<SpriteCollectionPtr> Atlases() {
    std::vector<SpriteCollectionPtr> out;
    for (int a = 0; a < kAtlases; ++a) {
        auto c = std::make_shared<SpriteCollection>();
        c->name = "Atlas";  // appended, not "Atlas" + ...: g++ 12 warns falsely on that form in release
        c->name += std::to_string(a);
        c->textures.push_back(Texture::FromPixels(c->name, 4, 4, std::vector<std::uint8_t>(64, 255)));
        for (int s = 0; s < 8; ++s) {
            std::string name = "s";
            name += std::to_string(s);
            c->sprites.push_back({name, 0, s * 64, 0, 64, 64, {0.5f, 0.5f}, {1, 1}});
        }
        c->ComputeUvs({{1024, 64}});
        out.push_back(c);
    }
    return out;
}

void Populate(const std::vector<SpriteCollectionPtr>& atlases) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-9, 9), y(-5, 5), rot(0, 360);
    for (int i = 0; i < kSprites; ++i) {
        SceneObject* o = SceneObject::Create("sprite");
        o->transform().SetPosition(Vec2{x(rng), y(rng)});
        o->transform().SetLocalRotation(rot(rng));
        auto* s = o->AddComponent<Sprite>();
        s->SetSprite(atlases[rng() % kAtlases], static_cast<int>(rng() % 8));
        s->SetSortingLayer(kLayerNames[rng() % kLayers], 0);
    }
}

void BM_BuildBatches(benchmark::State& state) {
    Engine::Get().Reset();
    auto atlases = Atlases();
    Populate(atlases);
    DrawList list;
    std::size_t batches = 0;
    for (auto _ : state) {
        list.Clear();
        CollectRenderables(list, ~0u);
        list.Build();
        batches = list.batches().size();
        benchmark::DoNotOptimize(list.indices().data());
    }
    if (batches > static_cast<std::size_t>(kAtlases * kLayers))
        state.SkipWithError("more than one draw call per atlas per layer");
    state.counters["draw_calls"] = static_cast<double>(batches);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_BuildBatches)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of quads written straight into a vertex array, no sorting or transforms.
void BM_WriteQuadsOnly(benchmark::State& state) {
    std::vector<Vertex> v(static_cast<std::size_t>(kSprites) * 4);
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i)
            for (int k = 0; k < 4; ++k)
                v[static_cast<std::size_t>(i * 4 + k)] = {static_cast<float>(i), static_cast<float>(k), 0, 0, 0xffffffffu};
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteQuadsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
