// The save loader: whatever save.json holds, loading it neither crashes nor hangs, and what it
// loads survives a save and a reload unchanged (load, save, reload and compare).
#include <nlohmann/json.hpp>

#include "Engine/Storage/SaveStore.h"
#include "FuzzSupport.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"

namespace fs = std::filesystem;
using nlohmann::json;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = Fuzz::Scratch("save");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    Fuzz::WriteBytes(dir / "save.json", Fuzz::Bytes(data, size));

    const std::string key = "SaveRecord";
    SaveRecord loaded;
    {
        Engine::SaveStore store(dir);
        store.LoadFile(&GameManager::ValidateSave);
        if (!store.HasKey(key)) return 0;  // nothing usable: kept aside, a fresh start
        std::vector<SaveRecord::FieldProblem> problems;
        loaded = SaveRecord::Read(store.LoadValue(key), problems);

        std::string text;
        loaded.EncodeJson(text);
        // The fast encoder and the plain serialiser write the same record.
        const json encoded = json::parse(text, nullptr, false);
        if (encoded.is_discarded()) Fuzz::Fail("the record's encoding is not JSON: " + text.substr(0, 300));
        if (encoded != json(loaded)) Fuzz::Fail("EncodeJson and to_json disagree");
        store.SaveEncodedValue(key, std::move(text));
        if (!store.WriteFile()) Fuzz::Fail("a loaded record could not be saved");
    }
    Engine::SaveStore again(dir);
    const auto result = again.LoadFile(&GameManager::ValidateSave);
    if (result != Engine::SaveStore::LoadResult::Loaded)
        Fuzz::Fail("a saved record does not load whole (result " + std::to_string(static_cast<int>(result)) + ")");
    std::vector<SaveRecord::FieldProblem> problems;
    const SaveRecord reloaded = SaveRecord::Read(again.LoadValue(key), problems);
    if (!problems.empty()) Fuzz::Fail("a saved record reads back with a problem: " + problems.front().Text());
    if (json(reloaded) != json(loaded)) Fuzz::Fail("the record changed over a save and a reload");
    return 0;
}
