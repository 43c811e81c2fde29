// Building the preferences file for a save, against the store's size: it must grow linearly (each save
// writes the whole store). Google Benchmark fits the complexity; "BigO" should read N, not N^2.
#include <benchmark/benchmark.h>

#include "platform/prefs/prefs_document.h"

namespace {

engine::PrefsEntries Entries(int n) {
    engine::PrefsEntries entries;
    for (int i = 0; i < n; ++i) {
        std::string key = "KEY_" + std::to_string(i);
        if (i % 3 == 0) entries[key] = i;
        if (i % 3 == 1) entries[key] = 0.25f * static_cast<float>(i);
        if (i % 3 == 2) entries[key] = std::string("AQAAAAAAAAAA");
    }
    return entries;
}

void BM_PrefsDocumentWrite(benchmark::State& state) {
    const auto entries = Entries(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::PrefsDocument::Write(entries));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrefsDocumentWrite)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

void BM_PrefsDocumentRead(benchmark::State& state) {
    const std::string text = engine::PrefsDocument::Write(Entries(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(engine::PrefsDocument::Read(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrefsDocumentRead)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

}  // namespace
