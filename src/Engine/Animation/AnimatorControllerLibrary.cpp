#include "Engine/Animation/AnimatorControllerLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimatorControllerLoader.h"

namespace Engine {

std::map<std::string, AnimatorControllerPtr>& AnimatorControllerLibrary::Map() {
    static std::map<std::string, AnimatorControllerPtr> map;
    return map;
}

void AnimatorControllerLibrary::Register(AnimatorControllerPtr controller) {
    if (controller) Map()[controller->name] = std::move(controller);
}

AnimatorControllerPtr AnimatorControllerLibrary::Find(const std::string& name) {
    auto it = Map().find(name);
    return it == Map().end() ? nullptr : it->second;
}

void AnimatorControllerLibrary::Clear() { Map().clear(); }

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
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& path : files) {
        std::ifstream in(path);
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
