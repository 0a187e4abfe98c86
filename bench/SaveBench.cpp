// Storing and writing a save record that holds the books of 50 buildings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "Engine/Storage/SaveStore.h"
#include "Managers/SaveRecord.h"

namespace {

SaveRecord FiftyBuildings() {
    SaveRecord r;
    const char* letters[] = {"A", "B", "C", "D"};
    for (int b = 0; b < 50; ++b) {
        const std::string key = "KitchenA_" + std::string(letters[b % 4]) + std::to_string(b);
        for (const char* m : letters) {
            r.BuildingInputItems[key]["Material_" + std::string(m)] = b + 3;
            r.BuildingOutputItems[key]["ProductA_" + std::string(m)] = b + 5;
        }
        r.CurrentBuildingLevel[key] = 1 + b % 5;
        r.CurrentBuildingOption1Level[key] = 1 + b % 3;
        r.CurrentBuildingOption2Level[key] = 1 + b % 4;
        r.BuildingActiveStatuses[key] = EActiveStatus::Active;
    }
    r.CreatureItems["Player"] = {{"Material_A", 12}, {"ProductA_B", 4}, {"Money", 30}};
    return r;
}

struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() /
               ("cannery-bench-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_StoreRecord(benchmark::State& state) {
    Folder folder;
    Engine::SaveStore store(folder.path);
    const SaveRecord record = FiftyBuildings();
    for (auto _ : state) store.SaveValue("SaveRecord", record);
}
BENCHMARK(BM_StoreRecord);

void BM_StoreAndWriteRecord(benchmark::State& state) {
    Folder folder;
    Engine::SaveStore store(folder.path);
    const SaveRecord record = FiftyBuildings();
    for (auto _ : state) {
        store.SaveValue("SaveRecord", record);
        if (!store.WriteFile()) state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(store.FilePath()));
}
BENCHMARK(BM_StoreAndWriteRecord)->Unit(benchmark::kMillisecond);

void BM_LoadRecord(benchmark::State& state) {
    Folder folder;
    Engine::SaveStore store(folder.path);
    store.SaveValue("SaveRecord", FiftyBuildings());
    store.WriteFile();
    for (auto _ : state) {
        Engine::SaveStore again(folder.path);
        again.LoadFile();
        benchmark::DoNotOptimize(again.LoadValue("SaveRecord").get<SaveRecord>());
    }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
