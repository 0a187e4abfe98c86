/*
 * Keeps controllers by name and fills that store from a folder of JSON files. LoadFolder parses
 * each file, hands the document to AnimatorControllerLoader and registers what comes back, so a
 * file that fails to parse or check costs only itself and a false result.
 */
#include "Engine/Animation/AnimatorControllerLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Core/World.h"

namespace Engine {

AnimatorControllerLibrary& AnimatorControllerLibrary::Current() {
    return World::Current().Catalogs().Get<AnimatorControllerLibrary>();
}

void AnimatorControllerLibrary::Register(AnimatorControllerPtr controller) {
    // The key is looked up before the assignment empties the pointer. A later controller of the
    // same name replaces the earlier one; null is ignored.
    if (controller) _controllers[controller->name] = std::move(controller);
}

AnimatorControllerPtr AnimatorControllerLibrary::Find(const std::string& name) const {
    auto it = _controllers.find(name);
    return it == _controllers.end() ? nullptr : it->second;
}

bool AnimatorControllerLibrary::LoadFolder(const std::string& folder, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        errors.push_back(folder + ": folder not found");
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration order is unspecified, so sorting keeps the messages in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& path : files) {
        std::ifstream in(path);
        // With exceptions turned off, bad syntax or a file that cannot be opened gives a discarded
        // value.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) {
            errors.push_back(path.generic_string() + ": not valid JSON");
            ok = false;
            continue;
        }
        auto controller = AnimatorControllerLoader::Load(j, path.generic_string(), path.stem().string(), errors);
        if (controller)
            Register(controller);
        else
            ok = false;
    }
    return ok;
}

}  // namespace Engine
