// Saving a record that holds the books of 50 buildings: what the main thread pays for a save
// (encoding and handing the bytes to the writer thread), the old way of storing it as a JSON
// tree, the durable write itself (which the writer thread pays) and reading it back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Engine/Storage/SaveStore.h"
#include "Managers/GameManager.h"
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

// The record as JSON text, straight from its fields.
void BM_EncodeRecord(benchmark::State& state) {
    const SaveRecord record = FiftyBuildings();
    std::string text;
    for (auto _ : state) {
        text.clear();
        record.EncodeJson(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond);

// The main thread's whole share of a save, as the game root does it: encode, store in the
// cache, put the file's bytes together and hand them over. The writer thread meanwhile
// writes (or is replaced by the next request), so the disk is never waited for here.
void BM_SaveOnMainThread(benchmark::State& state) {
    Folder folder;
    Engine::SaveStore store(folder.path);
    const SaveRecord record = FiftyBuildings();
    for (auto _ : state) {
        std::string text;
        text.reserve(16 * 1024);
        record.EncodeJson(text);
        store.SaveEncodedValue("SaveRecord", std::move(text));
        store.RequestWrite();
    }
    if (!store.WaitForWrites()) state.SkipWithError("write failed");
}
BENCHMARK(BM_SaveOnMainThread)->Unit(benchmark::kMicrosecond);

// One durable write, waited for: what the writer thread pays per save (temporary file,
// fsync, three backups rotated, rename, folder fsync).
void BM_StoreAndWriteRecord(benchmark::State& state) {
    Folder folder;
    Engine::SaveStore store(folder.path);
    const SaveRecord record = FiftyBuildings();
    for (auto _ : state) {
        std::string text;
        record.EncodeJson(text);
        store.SaveEncodedValue("SaveRecord", std::move(text));
        if (!store.WriteFile()) state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(store.FilePath()));
}
BENCHMARK(BM_StoreAndWriteRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadRecord(benchmark::State& state) {
    Folder folder;
    Engine::SaveStore store(folder.path);
    store.SaveValue("SaveRecord", FiftyBuildings());
    store.WriteFile();
    for (auto _ : state) {
        Engine::SaveStore again(folder.path);
        again.LoadFile(&GameManager::ValidateSave);
        std::vector<SaveRecord::FieldProblem> problems;
        benchmark::DoNotOptimize(SaveRecord::Read(again.LoadValue("SaveRecord"), problems));
    }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
