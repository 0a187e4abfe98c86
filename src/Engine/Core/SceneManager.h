#pragma once
// Owns the scenes and drives every component's lifecycle. Each world has one; the free
// functions below (Instantiate, Destroy, FindObjectOfType) go to the current world's, the way
// game code expects a runtime to work.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Core/ComponentList.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/TypeSlots.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

class World;

class SceneManager {
public:
    explicit SceneManager(Engine::World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The current world's manager, which the free functions and singletons use.
    static SceneManager& Current();
    static SceneManager* CurrentOrNull();
    Engine::World& World() const { return _world; }

    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }

    // --- objects -------------------------------------------------------------------
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // Deferred to the end of the frame; takes the whole subtree. OnDisable and OnDestroy run then.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys now; only for tear-down paths that are outside any frame.
    void DestroyImmediate(GameObject* object);
    // Destroys every object of both scenes now, as a quitting app would; the world does this
    // before its systems go.
    void DestroyAll();
    // Moves the object's root to the scene that survives LoadScene.
    void DontDestroyOnLoad(GameObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _components)
            if (c && !c->IsDestroyRequested() && (includeInactive || c->GameObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : _components)
            if (c && !c->IsDestroyRequested() && (includeInactive || c->GameObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Finds an active root-level or nested object by name (first in creation order).
    GameObject* Find(const std::string& name) const;

    // The live components of a kind (a component type or an interface): enabled, in an active
    // object, woken and not asked to be destroyed, in creation order. Engine systems step theirs
    // through this instead of searching the scene; the list is made on first request and kept
    // up to date from then on (see ComponentList for changes made while it is walked).
    template <class K>
    LiveComponents<K> Live() {
        return LiveComponents<K>(
            KindList(detail::TypeSlotOf<K>(), [](Component* c) -> void* { return dynamic_cast<K*>(c); }));
    }

    // --- scenes ------------------------------------------------------------------------
    using SceneBuilder = std::function<void(SceneManager&)>;
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Replaces the active scene at the end of the current frame (now, when outside a frame);
    // objects in the DontDestroyOnLoad scene stay.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    int SceneCountInBuildSettings() const { return static_cast<int>(_registered.size()); }
    bool HasScene(const std::string& name) const {
        for (const auto& [index, entry] : _registered)
            if (entry.first == name) return true;
        return false;
    }

    // --- construction scope --------------------------------------------------------------
    // While a scope is open, new components are not woken; closing the last scope wakes them
    // in creation order (Awake, then OnEnable) if their object is active in the hierarchy.
    class ConstructionScope {
    public:
        explicit ConstructionScope(SceneManager& m) : _m(m) { ++_m._constructionDepth; }
        ~ConstructionScope() {
            if (--_m._constructionDepth == 0) _m.FlushPendingAwake();
        }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        SceneManager& _m;
    };

    // --- frame phases (GameLoop calls these in order) ----------------------------------------
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Deferred destroys and scene loads.
    void EndOfFrame();

    RoutineScheduler& Routines() { return _routines; }
    size_t LiveObjectCount() const;
    size_t ComponentCount() const;
    // How many live components each update phase steps (those that override it).
    size_t FixedUpdateCount() const { return _fixedUpdates.Size(); }
    size_t UpdateCount() const { return _updates.Size(); }
    size_t LateUpdateCount() const { return _lateUpdates.Size(); }

    // Internal hooks used by GameObject / Component.
    enum class Phase : unsigned char { FixedUpdate = 1, Update = 2, LateUpdate = 4 };
    void OnPhaseUnused(Component* c, Phase phase);
    void OnComponentAdded(Component* c);
    void SetComponentActive(Component* c, bool active);
    void OnObjectActivationChanged(GameObject* go, bool active);

private:
    using KindCast = void* (*)(Component*);
    struct Kind {
        KindCast cast;
        ComponentList list;
    };
    // What the manager learned about a component type: the kinds it is of, and the update
    // phases it does not override.
    struct TypeFacts {
        std::uint32_t kinds = 0;
        std::size_t kindsKnown = 0;
        unsigned char unusedPhases = 0;
    };
    ComponentList& KindList(std::size_t slot, KindCast cast);
    TypeFacts& FactsOf(Component* c);
    // A component became live (OnEnable delivered) or stopped being live.
    void List(Component* c);
    void ListPhases(Component* c, const TypeFacts& facts);
    void Unlist(Component* c);
    ComponentList& PhaseList(Phase phase);

    void FlushPendingAwake();
    void WakeIfReady(Component* c);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void RemoveObjectStorage(GameObject* object);
    void DoLoadScene(int buildIndex);
    static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);

    Engine::World& _world;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::vector<Component*> _components;  // creation order; null slots compacted at frame end
    std::vector<Component*> _pendingAwake;
    std::vector<Component*> _pendingStart;  // enabled, not started yet
    std::vector<Component*> _startingNow;   // the queue being started, swapped with it
    // Scratch of OnObjectActivationChanged, kept between calls.
    std::vector<GameObject*> _activationStack, _activationObjects;
    std::vector<Component*> _activationComponents;
    std::vector<GameObject*> _pendingDestroyObjects;
    std::vector<Component*> _pendingDestroyComponents;
    std::map<int, std::pair<std::string, SceneBuilder>> _registered;
    int _pendingLoad = -1;
    int _constructionDepth = 0;
    bool _inFrame = false;
    unsigned long long _nextCreationIndex = 0;
    RoutineScheduler _routines;
    ComponentList _fixedUpdates, _updates, _lateUpdates;
    std::vector<std::unique_ptr<Kind>> _kinds;  // in the order systems first asked
    std::vector<int> _kindOfSlot;               // type slot -> index in _kinds, -1 when none
    std::unordered_map<std::type_index, TypeFacts> _facts;
    bool _componentHoles = false;  // _components has null slots to compact

    friend class GameLoop;
};

// Free functions in the runtime's usual spelling; all go to the current world's SceneManager.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return SceneManager::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace Engine
