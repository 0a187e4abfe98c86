/*
 * Keeps each saved value as its own JSON text in a map, so building the file only joins finished
 * texts. Loading fills the map from the best file found, saving replaces single entries, and
 * RequestWrite hands the joined object to the writer. A stored value reaches the disk only once a
 * write is requested. Waiting and polling callers both go through Report, whose attempt counter
 * keeps one outcome from being logged twice.
 */
#include "Engine/Storage/SaveStore.h"

#include <SDL.h>

#include <sstream>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonFile.h"

namespace Engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Compact, on one line. Invalid UTF-8 becomes the replacement character; the default handler would
// throw.
std::string Dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

// _folder is declared before _writer in the class, so it is already set when the writer's path is
// built from it.
SaveStore::SaveStore(fs::path folder)
    : _folder(std::move(folder)), _writer(_folder / "save.json", JsonFile::BackupGenerations) {}

SaveStore::LoadResult SaveStore::LoadFile(const Validator& validate) {
    _values.clear();
    RemoveStaleTemporaries(FilePath());

    bool passedOver = false;
    auto keepAside = [&](const fs::path& file, const std::string& why) {
        // An empty path means the rename failed and the file is still there; it counts as passed
        // over either way.
        const fs::path aside = JsonFile::SetAside(file);
        passedOver = true;
        Log::Warning("save file " + file.string() + " " + why + "; kept aside as " +
                     (aside.empty() ? std::string("(rename failed, left in place)") : aside.string()));
    };
    auto take = [&](const json& root) {
        for (const auto& [key, value] : root.items()) _values[key] = Dumped(value);
    };

    struct Candidate {
        fs::path file;
        json root;
        std::string why;
    };
    std::vector<Candidate> damaged;  // newest first
    for (int generation = 0; generation <= JsonFile::BackupGenerations; ++generation) {
        const fs::path file = generation == 0 ? FilePath() : JsonFile::BackupPath(FilePath(), generation);
        JsonFile::Reading read = JsonFile::ReadObject(file);
        if (read.found == JsonFile::Found::Missing) continue;
        if (read.found == JsonFile::Found::NotOurs) {
            passedOver = true;
            Log::Warning("save file " + file.string() + " " + read.why + "; it is left as it is and passed over");
            continue;
        }
        if (read.found == JsonFile::Found::Broken) {
            keepAside(file, read.why);
            continue;
        }
        std::string why;
        // Without a validator, any file that reads as a JSON object is accepted.
        const Verdict verdict = validate ? validate(read.root, why) : Verdict::Usable;
        if (verdict == Verdict::Unusable) {
            keepAside(file, why.empty() ? "holds nothing usable" : why);
            continue;
        }
        if (verdict == Verdict::Damaged) {
            // Held back, not yet renamed: whether it is set aside or used depends on the older
            // files still to be read.
            damaged.push_back(Candidate{file, std::move(read.root), why});
            continue;
        }
        // With save.json Damaged and the first backup Usable, save.json is set aside here and the
        // result is LoadedBackup.
        for (const Candidate& newer : damaged) keepAside(newer.file, newer.why);  // this one is whole
        take(read.root);
        if (generation == 0) return LoadResult::Loaded;
        Log::Warning("save restored from backup " + file.string());
        return LoadResult::LoadedBackup;
    }
    if (!damaged.empty()) {
        // The best there is: used with repairs, and left in place so a crash before the next
        // save finds it again. The copy keeps it as it was once the backups rotate.
        const Candidate& best = damaged.front();
        const fs::path copy = JsonFile::CopyAside(best.file);
        Log::Warning("save file " + best.file.string() + " " + best.why +
                     "; no whole backup, so it is used with repairs" +
                     (copy.empty() ? std::string() : "; a copy is kept as " + copy.string()));
        // Starts at 1 because entry 0 is the file in use, which must stay in place.
        for (size_t i = 1; i < damaged.size(); ++i) keepAside(damaged[i].file, damaged[i].why);
        take(best.root);
        return LoadResult::LoadedDamaged;
    }
    // Tells a player whose files were all rejected from one who never had a save.
    if (passedOver) {
        Log::Warning("no readable save in " + _folder.string() + "; starting fresh");
        return LoadResult::RecoveredFresh;
    }
    return LoadResult::NoFile;
}

void SaveStore::RemoveStaleTemporaries(const fs::path& file) {
    // Left by a write that was cut off (the process was killed); the save itself is intact.
    // Only regular files: a link or anything else under such a name is not ours to remove.
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (!fs::is_directory(folder, ec)) return;
    const std::string name = file.filename().string();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string other = entry.path().filename().string();
        // rfind from position 0 is a starts-with test, so "save.json.tmp-1" matches and
        // "old-save.json.tmp-1" does not.
        if ((other.rfind(name + ".tmp-", 0) == 0 || other == name + ".bak.tmp") && JsonFile::IsRegularFile(entry.path()))
            fs::remove(entry.path(), ec);
    }
}

bool SaveStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

json SaveStore::LoadValue(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return json();
    // Text that does not parse gives a discarded value, not an exception, and is returned as null
    // like an absent key; HasKey still reports it.
    json value = json::parse(it->second, nullptr, /*allow_exceptions=*/false);
    return value.is_discarded() ? json() : value;
}

bool SaveStore::SaveValue(const std::string& key, const json& value) {
    std::string why;
    // One level less than the file's limit, because the value will sit inside the root object. On
    // failure the map is untouched, so the old value survives.
    std::optional<std::string> text = JsonFile::Dump(value, "save.json", why, "/" + key, JsonFile::MaxDepth - 1);
    if (!text) {
        Log::Error("save value \"" + key + "\" " + why + "; not stored");
        return false;
    }
    _values[key] = std::move(*text);
    return true;
}

// The text is not checked here and goes into the file verbatim, so malformed text would spoil the
// whole document, not just this key.
void SaveStore::SaveEncodedValue(const std::string& key, std::string jsonText) { _values[key] = std::move(jsonText); }

void SaveStore::RequestWrite() {
    // An estimate to limit reallocation: 2 for the braces, and 8 per entry for two quotes, a
    // colon, a comma and some escapes. Key "a" with text "1" reserves 12 and uses 7.
    size_t size = 2;
    for (const auto& [key, text] : _values) size += key.size() + text.size() + 8;
    std::string bytes;
    bytes.reserve(size);
    bytes += '{';
    for (const auto& [key, text] : _values) {
        // More than the opening brace means an entry came before, so a comma is due.
        if (bytes.size() > 1) bytes += ',';
        bytes += Dumped(key);
        bytes += ':';
        bytes += text;
    }
    bytes += '}';
    _writer.Request(std::move(bytes));
}

bool SaveStore::WaitForWrites() {
    const FileWriter::Status status = _writer.Wait();
    Report(status);
    // Taken from the status, since Report returns nothing when this attempt was already reported.
    return status.lastOk;
}

bool SaveStore::WriteFile() {
    RequestWrite();
    return WaitForWrites();
}

std::optional<bool> SaveStore::TakeWriteOutcome() {
    if (_writer.Attempts() == _reportedAttempts) return std::nullopt;
    return Report(_writer.Current());
}

std::optional<bool> SaveStore::Report(const FileWriter::Status& status) {
    // Attempts finished between two calls are reported together: going from 2 to 5 gives one
    // report, with the newest result.
    if (status.attempts == _reportedAttempts) return std::nullopt;
    _reportedAttempts = status.attempts;
    std::istringstream lines(status.warnings);
    for (std::string line; std::getline(lines, line);) Log::Warning("save: " + line);
    if (!status.lastOk)
        Log::Error("could not write save " + FilePath().string() + ": " + status.why + "; will retry at the next save");
    return status.lastOk;
}

fs::path SaveStore::DefaultFolder() {
    char* pref = SDL_GetPrefPath("Cannery", "CanneryVillage");
    if (!pref) return fs::current_path() / "saves";
    // The path copies the string, which SDL allocated, so it can be freed before returning.
    fs::path folder = pref;
    SDL_free(pref);
    return folder;
}

}  // namespace Engine
