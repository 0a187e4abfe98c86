#pragma once
// Every pool of the game under a text key ("ItemPool", "GuestPool", "monsterA", ...).
// A key holds a pool of exactly one T; asking for it with another T is an error:
//   GetObject                         -> std::invalid_argument (the wrong-type cast)
//   ReturnObject / GetAllObjects /
//   DestroyPool on a missing or
//   wrong-type key                    -> std::runtime_error
// Nothing changes when either is thrown. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Modules/DesignPatterns/ObjectPools/ObjectPool.h"
#include "Modules/DesignPatterns/Singletons/Singleton.h"

namespace Modules::DesignPatterns::ObjectPools {

class ObjectPoolManager : public Singletons::Singleton<ObjectPoolManager> {
public:
    static constexpr int DefaultPoolSize = 10;
    static constexpr int MaxPoolSize = 10;

    // Builds a pool and stores it under `key`, replacing any pool already there.
    template <class T>
    void CreatePool(const std::string& key, int initialSize, int maxSize, bool isFlexible,
                    std::function<T*()> objectFactory, Engine::Transform* parentTransform = nullptr) {
        auto pool = std::make_unique<ObjectPool<T>>(initialSize, maxSize, isFlexible, std::move(objectFactory),
                                                    parentTransform);
        poolDictionary[key] = std::move(pool);
    }

    // Lends from the pool under `key`, making a flexible pool of DefaultPoolSize first when
    // there is none.
    template <class T>
    T* GetObject(const std::string& key, std::function<T*()> objectFactory) {
        if (!poolDictionary.count(key))
            CreatePool<T>(key, DefaultPoolSize, MaxPoolSize, true, std::move(objectFactory));
        auto* pool = dynamic_cast<ObjectPool<T>*>(poolDictionary.at(key).get());
        if (!pool) throw std::invalid_argument("The pool with key '" + key + "' does not match the requested type.");
        return pool->GetObject();
    }

    template <class T>
    void ReturnObject(const std::string& key, T* obj) {
        FindPool<T>(key).ReturnObject(obj);
    }

    template <class T>
    std::vector<T*> GetAllObjects(const std::string& key) {
        return FindPool<T>(key).GetAllObjects();
    }

    // Destroys the pool's idle objects and forgets the key.
    template <class T>
    void DestroyPool(const std::string& key) {
        FindPool<T>(key).DestroyPool();
        poolDictionary.erase(key);
    }

    bool HasPool(const std::string& key) const { return poolDictionary.count(key) > 0; }

    // Every pool by key, to read their books (IObjectPool::Count).
    const std::map<std::string, std::unique_ptr<IObjectPool>>& Pools() const { return poolDictionary; }

private:
    template <class T>
    ObjectPool<T>& FindPool(const std::string& key) {
        auto it = poolDictionary.find(key);
        auto* pool = it == poolDictionary.end() ? nullptr : dynamic_cast<ObjectPool<T>*>(it->second.get());
        if (!pool) throw std::runtime_error("Pool with key '" + key + "' does not exist or is of a different type.");
        return *pool;
    }

    std::map<std::string, std::unique_ptr<IObjectPool>> poolDictionary;
};

}  // namespace Modules::DesignPatterns::ObjectPools
