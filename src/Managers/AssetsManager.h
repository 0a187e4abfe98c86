#pragma once
// Loads resources by path once and remembers them; a miss is remembered too, so a missing
// resource is not looked for again.
#include <functional>
#include <map>
#include <string>

#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/Singletons/Singleton2.h"

class AssetsManager : public Modules::DesignPatterns::Singletons::Singleton2<AssetsManager> {
public:
    using Loader = std::function<const Engine::DataAsset*(const std::string& path)>;

    const Engine::DataAsset* GetAsset(const std::string& path);
    template <class T>
    const T* GetAsset(const std::string& path) {
        return dynamic_cast<const T*>(GetAsset(path));
    }

    // Where resources come from (the content set once it is loaded); clears the cache.
    void SetLoader(Loader loader);

private:
    friend class Modules::DesignPatterns::Singletons::Singleton2<AssetsManager>;
    AssetsManager() = default;

    Loader _loader;
    std::map<std::string, const Engine::DataAsset*> assetsCache;
};
