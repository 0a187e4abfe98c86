/*
 * Serves assets from a path-keyed cache; a request made before any loader is set caches null until
 * SetLoader clears it.
 */
#include "Managers/AssetsManager.h"

const Engine::DataAsset* AssetsManager::GetAsset(const std::string& path) {
    if (auto it = assetsCache.find(path); it != assetsCache.end()) return it->second;
    const Engine::DataAsset* loaded = _loader ? _loader(path) : nullptr;
    assetsCache.emplace(path, loaded);
    return loaded;
}

void AssetsManager::SetLoader(Loader loader) {
    _loader = std::move(loader);
    assetsCache.clear();
}
