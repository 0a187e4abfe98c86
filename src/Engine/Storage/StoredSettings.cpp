#include "Engine/Storage/StoredSettings.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonFile.h"

namespace Engine {
namespace fs = std::filesystem;

StoredSettings::StoredSettings(fs::path folder) : _folder(std::move(folder)) {
    std::error_code ec;
    const fs::path file = FilePath();
    if (!fs::exists(file, ec)) return;
    std::string why;
    if (auto root = JsonFile::ReadObject(file, {}, why)) {
        _values = std::move(*root);
        return;
    }
    fs::path aside = JsonFile::SetAside(file);
    Log::Warning("settings file " + file.string() + " " + why + "; kept aside as " +
                 (aside.empty() ? std::string("(rename failed, left in place)") : aside.string()) +
                 "; settings start empty");
}

StoredSettings::~StoredSettings() {
    if (World* world = World::CurrentOrNull(); world && world->Settings() == this) world->SetSettings(nullptr);
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

bool StoredSettings::HasKey(const std::string& key) const { return _values.contains(key); }

void StoredSettings::SetInt(const std::string& key, int value) {
    _values[key] = value;
    WriteFile();
}

bool StoredSettings::WriteFile() {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    std::string why;
    if (!JsonFile::WriteAtomically(FilePath(), JsonFile::Dump(_values, "settings.json"), false, why)) {
        Log::Error("could not write settings " + FilePath().string() + ": " + why + "; will retry at the next change");
        return false;
    }
    return true;
}

StoredSettings* StoredSettings::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->Settings() : nullptr;
}

void StoredSettings::MakeCurrent() { World::Current().SetSettings(this); }

}  // namespace Engine
