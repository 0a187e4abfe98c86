// The stored settings: whatever settings.json holds, the settings load, every value read is
// one the game can use, and a change written out reads back with the other values kept.
#include "Engine/Storage/StoredSettings.h"
#include "FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = Fuzz::Scratch("settings");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    Fuzz::WriteBytes(dir / "settings.json", Fuzz::Bytes(data, size));
    int deliver = 0;
    {
        Engine::StoredSettings settings(dir);
        deliver = settings.GetInt("unlock_deliver", -7);
        (void)settings.GetInt("unlock_sale");
        settings.SetInt("unlock_sale", 1);
    }
    Engine::StoredSettings again(dir);
    if (again.GetInt("unlock_sale") != 1) Fuzz::Fail("a setting written out did not read back");
    if (again.GetInt("unlock_deliver", -7) != deliver) Fuzz::Fail("writing one setting changed another");
    return 0;
}
