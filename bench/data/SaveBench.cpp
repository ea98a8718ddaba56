// Cost of reading the save and of updating one value in it, on the default
// file in a temporary folder on the real disk, flushes included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/FileSystem.h"
#include "game/data/SaveDefaults.h"
#include "game/data/ShopData.h"

namespace {

std::string FreshSave() {
    char pattern[] = "/tmp/broadside-bench-XXXXXX";
    const char* folder = ::mkdtemp(pattern);
    std::string path = std::string(folder ? folder : "/tmp") + "/" + std::string(SaveDefaults::FileName);
    engine::FileSystem::WriteTextAtomic(path, SaveDefaults::Content);
    return path;
}

void RemoveSave(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
}

void ReadSave(benchmark::State& state) {
    std::string path = FreshSave();
    for (auto _ : state) {
        ShopData data;
        benchmark::DoNotOptimize(data.ReadSaveByXml(path));
        benchmark::DoNotOptimize(data.goldCount);
    }
    RemoveSave(path);
}
BENCHMARK(ReadSave);

// Each update rewrites the save and its last good copy, each through a
// flushed temporary file and a flushed folder.
void UpdateSave(benchmark::State& state) {
    std::string path = FreshSave();
    ShopData data;
    int gold = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.UpdateSaveByXml(path, "GoldCount", std::to_string(++gold)));
    }
    RemoveSave(path);
}
BENCHMARK(UpdateSave)->Unit(benchmark::kMillisecond);

// One flushed atomic write of the default content: the floor under
// UpdateSave, which does two of them plus a parse and a check.
void AtomicWrite(benchmark::State& state) {
    std::string path = FreshSave();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FileSystem::WriteTextAtomic(path, SaveDefaults::Content));
    }
    RemoveSave(path);
}
BENCHMARK(AtomicWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
