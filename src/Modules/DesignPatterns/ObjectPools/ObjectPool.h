#pragma once
// A first-in-first-out pool of one kind of IPoolable. Idle objects wait in the queue; a lent
// object belongs to whoever took it until it comes back.
//
// Scene components stay owned by their scene: "destroying" one destroys its scene object.
// Plain objects are owned by the pool while idle and deleted when it destroys them (or when
// the pool itself goes away). An idle component whose scene object was destroyed behind the
// pool's back (a scene change) is dropped from the queue instead of being lent out.
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Modules/DesignPatterns/ObjectPools/ICustomObjectPool.h"
#include "Modules/DesignPatterns/ObjectPools/IPoolable.h"

namespace Modules::DesignPatterns::ObjectPools {

// Lets the manager keep pools of any T under one key map.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual void DestroyPool() = 0;

    // The pool's books, for the soak's check that nothing is made or lost behind its back:
    // every object its factory made and it has not destroyed is either idle in it or lent.
    struct Tally {
        int created = 0;    // made by the factory over the pool's life
        int destroyed = 0;  // destroyed by the pool (a full fixed pool, DestroyPool)
        int idle = 0;       // queue entries whose object still exists (an object there twice counts twice)
    };
    virtual Tally Count() const = 0;
    // The idle objects themselves (as their whole objects), in queue order.
    virtual std::vector<const void*> IdleObjects() const = 0;
};

template <class T>
class ObjectPool final : public ICustomObjectPool<T>, public IObjectPool {
    static_assert(std::is_base_of_v<IPoolable, T>, "pooled classes implement IPoolable");

public:
    using Factory = std::function<T*()>;

    ObjectPool(int initialSize, int maxSize, bool isFlexible, Factory objectFactory,
               Engine::Transform* parentTransform = nullptr)
        : isFlexible(isFlexible),
          maxSize(maxSize),
          objectFactory(std::move(objectFactory)),
          parentTransform(parentTransform) {
        for (int i = 0; i < initialSize; ++i) poolQueue.push_back(MakeObject());
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() override {
        for (Entry& e : poolQueue)
            if (!e.component) delete e.object;
    }

    T* GetObject() override {
        while (!poolQueue.empty()) {
            Entry e = poolQueue.front();
            poolQueue.pop_front();
            if (!e.Alive()) continue;
            e.object->GetFromPool();
            PlaceUnderParent(e);
            return e.object;
        }
        Entry fresh = MakeObject();
        fresh.object->GetFromPool();
        return fresh.object;
    }

    void ReturnObject(T* obj) override {
        if (!obj) throw std::invalid_argument("Cannot return a null object to the pool.");
        Entry e = Track(obj);
        if (!isFlexible && static_cast<int>(poolQueue.size()) >= maxSize) {
            DestroyObject(e);
            return;
        }
        obj->ReturnToPool();
        PlaceUnderParent(e);
        poolQueue.push_back(e);
    }

    // The idle objects in queue order; the pool is left as it is.
    std::vector<T*> GetAllObjects() const {
        std::vector<T*> out;
        for (const Entry& e : poolQueue)
            if (e.Alive()) out.push_back(e.object);
        return out;
    }

    // Destroys every idle object; lent ones are not touched.
    void DestroyPool() override {
        while (!poolQueue.empty()) {
            Entry e = poolQueue.front();
            poolQueue.pop_front();
            if (e.Alive()) DestroyObject(e);
        }
    }

    int IdleCount() const { return static_cast<int>(poolQueue.size()); }

    Tally Count() const override {
        Tally t{created, destroyed, 0};
        for (const Entry& e : poolQueue) t.idle += e.Alive() ? 1 : 0;
        return t;
    }
    std::vector<const void*> IdleObjects() const override {
        std::vector<const void*> out;
        for (const Entry& e : poolQueue)
            if (e.Alive()) out.push_back(dynamic_cast<const void*>(e.object));
        return out;
    }

private:
    struct Entry {
        T* object = nullptr;
        Engine::Component* component = nullptr;  // set when the object is a scene component
        std::weak_ptr<void> alive;
        bool Alive() const { return !component || !alive.expired(); }
    };

    static Entry Track(T* obj) {
        Entry e{obj, dynamic_cast<Engine::Component*>(obj), {}};
        if (e.component) e.alive = e.component->AliveToken();
        return e;
    }

    Entry MakeObject() {
        T* obj = objectFactory ? objectFactory() : nullptr;
        if (!obj) throw std::runtime_error("The object factory of the pool made no object.");
        Entry e = Track(obj);
        ++created;
        obj->Create();
        PlaceUnderParent(e);
        return e;
    }

    void PlaceUnderParent(const Entry& e) const {
        Engine::Transform* parent = parentTransform.Get();
        if (!e.component || !parent) return;
        if (Engine::GameObject* go = e.component->GameObject()) go->Transform()->SetParent(parent);
    }

    void DestroyObject(const Entry& e) {
        ++destroyed;
        e.object->ReturnToPool();
        if (!e.component) {
            delete e.object;
            return;
        }
        if (Engine::GameObject* go = e.component->GameObject()) go->SceneManager()->Destroy(go);
    }

    const bool isFlexible;
    const int maxSize;
    const Factory objectFactory;
    const Engine::Ref<Engine::Transform> parentTransform;
    std::deque<Entry> poolQueue;
    int created = 0;
    int destroyed = 0;
};

}  // namespace Modules::DesignPatterns::ObjectPools
