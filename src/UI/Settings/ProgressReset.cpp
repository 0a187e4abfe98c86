#include "UI/Settings/ProgressReset.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/CurrencyManager.h"
#include "Managers/ESaveKey.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"

namespace fs = std::filesystem;

namespace {

// The workers the stored settings remember as hired.
constexpr const char* kWorkerSettings[] = {"unlock_sale", "unlock_deliver"};

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// "<file>.before-reset-<time>", or with "-2", "-3" ... when a reset in the same second left one.
fs::path FreeBackupName(const fs::path& file, const std::string& stamp) {
    const std::string base = file.string() + ProgressReset::BackupMarker + stamp;
    fs::path target = base;
    for (int n = 2; Engine::JsonFile::Exists(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

// A durable copy of the game's own `file` under `target`; false with `why` set.
bool CopyDurably(const fs::path& file, const fs::path& target, std::string& why) {
    std::string readWhy;
    const std::optional<std::string> bytes = Engine::JsonFile::ReadBytes(file, readWhy);
    if (!bytes) {
        why = "could not read " + file.string() + ": it " + readWhy;
        return false;
    }
    if (!Engine::JsonFile::WriteAtomically(target, *bytes, 0, why)) {
        why = "could not write " + target.string() + ": " + why;
        return false;
    }
    return true;
}

void StoreRecord(Engine::SaveStore& store, const SaveRecord& record) {
    std::string text;
    record.EncodeJson(text);
    store.SaveEncodedValue(SaveKeyText(ESaveKey::SaveRecord), std::move(text));
}

}  // namespace

ProgressReset::Outcome ProgressReset::Run() {
    Outcome outcome;
    GameManager* game = GameManager::InstanceIfAny();
    Engine::SaveStore* store = game ? game->SaveStore() : nullptr;
    if (!store) {
        outcome.why = "no game is running";
        return outcome;
    }

    // The save as it is now, on disk first: the backup must hold what the player had.
    StoreRecord(*store, game->SaveRecord());
    if (!store->WriteFile()) {
        outcome.why = "the current game could not be saved";
        return outcome;
    }
    const std::string stamp = TimeStamp();
    const fs::path saveBackup = FreeBackupName(store->FilePath(), stamp);
    if (!CopyDurably(store->FilePath(), saveBackup, outcome.why)) return outcome;

    Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    fs::path settingsBackup;
    std::error_code ec;
    // Only a file of the game's own is kept; a link or the like under the name is left alone.
    if (settings && Engine::JsonFile::IsRegularFile(settings->FilePath())) {
        settingsBackup = FreeBackupName(settings->FilePath(), stamp);
        if (!CopyDurably(settings->FilePath(), settingsBackup, outcome.why)) {
            fs::remove(saveBackup, ec);  // nothing changed, so nothing to keep
            return outcome;
        }
    }

    // From here the game starts over; the backups hold everything it had.
    game->SetSaveRecord(SaveRecord{});
    // The balances follow at once: gold earned before the first stage reloads (a coin landing
    // this frame) must not carry the old balance into the fresh record.
    CurrencyManager::Instance().Initialize();
    StoreRecord(*store, game->SaveRecord());
    if (!store->WriteFile())
        Engine::Log::Error("progress reset: the fresh game could not be saved yet; the next save tries again");
    if (settings)
        for (const char* key : kWorkerSettings)
            if (settings->HasKey(key)) settings->SetInt(key, 0);

    Engine::Log::Info("Progress reset; the old save is kept as " + saveBackup.filename().string() +
                      (settingsBackup.empty() ? std::string() : " and " + settingsBackup.filename().string()));
    outcome.ok = true;
    outcome.saveBackup = saveBackup;
    outcome.settingsBackup = settingsBackup;
    return outcome;
}
