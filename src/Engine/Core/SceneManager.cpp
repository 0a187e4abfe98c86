/*
 * Owns the objects of an active and a persistent scene and drives their components through Awake,
 * OnEnable, Start, the update phases, OnDisable and OnDestroy. A component added during
 * construction waits in a queue for Awake; once enabled it enters the kind lists and the start
 * queue, and only with Start done the phase lists. Destroy marks and queues, and a LoadScene made
 * inside a frame is deferred; EndOfFrame carries out both, destruction first. A component's
 * creation index is its key in the live lists.
 */
#include "Engine/Core/SceneManager.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace Engine {

// Both scenes exist from the start, so objects can be created before any scene is loaded.
SceneManager::SceneManager(Engine::World& world)
    : _world(world),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      _active(std::make_unique<Scene>("Untitled", -1)) {}

SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::DestroyAll() {
    // Tear down as a quitting app would: every component gets OnDisable and OnDestroy.
    for (Scene* scene : {_active.get(), _persistent.get()})
        for (GameObject* root : scene->GetRootGameObjects()) DestroyNow(root);
    // Cleared last, since OnDisable and OnDestroy handlers may still start routines.
    _routines.Clear();
}

SceneManager& SceneManager::Current() { return Engine::World::Current().Scenes(); }

SceneManager* SceneManager::CurrentOrNull() {
    Engine::World* world = Engine::World::CurrentOrNull();
    return world ? &world->Scenes() : nullptr;
}

// --- objects ---------------------------------------------------------------------------------

GameObject* SceneManager::CreateGameObject(const std::string& name, Transform* parent) {
    // A child joins its parent's scene, so one created under a persistent object survives
    // LoadScene with it.
    Scene* scene = parent ? parent->GameObject()->Scene() : _active.get();
    scene->_objects.push_back(std::make_unique<GameObject>(name, scene, this));
    GameObject* go = scene->_objects.back().get();
    if (parent) go->Transform()->SetParent(parent, false);
    return go;
}

GameObject* SceneManager::Instantiate(const Prefab& prefab, Transform* parent) {
    Engine::World::Scope current(_world);
    // Declared after the world scope and so closed before it: this world is still current when
    // construction ends.
    ConstructionScope scope(*this);
    return prefab.Build(*this, parent);
}

GameObject* SceneManager::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    Engine::World::Scope current(_world);
    ConstructionScope scope(*this);
    GameObject* go = prefab.Build(*this, parent);
    // Placed while the construction scope is open, so components still queued for Awake do not
    // wake before the move.
    if (go) {
        go->Transform()->SetPosition(position);
        go->Transform()->SetRotation(rotation);
    }
    return go;
}

// Appends go first and then each child's subtree, so parents come before their children in out;
// inactive objects are included.
void SceneManager::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->Transform()->Children()) CollectSubtree(child->GameObject(), out);
}

void SceneManager::Destroy(GameObject* object) {
    if (!object || object->IsDestroyRequested()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked but only its root is queued, so a later Destroy on a child
    // returns early and the child goes with its root.
    for (GameObject* go : subtree) go->_destroyRequested = true;
    _pendingDestroyObjects.push_back(object);
}

void SceneManager::Destroy(Component* component) {
    if (!component || component->IsDestroyRequested()) return;
    component->_destroyRequested = true;
    Unlist(component);  // no more phases or system steps; OnDisable still comes at the end of the frame
    _pendingDestroyComponents.push_back(component);
}

void SceneManager::DestroyImmediate(GameObject* object) {
    if (!object) return;
    _pendingDestroyObjects.erase(std::remove(_pendingDestroyObjects.begin(), _pendingDestroyObjects.end(), object),
                                 _pendingDestroyObjects.end());
    DestroyNow(object);
}

// Runs in two passes: OnDisable reaches the enabled components of the whole subtree before the
// first OnDestroy, so an OnDestroy handler finds its relatives already disabled. Storage is freed
// last.
void SceneManager::DestroyNow(GameObject* object) {
    Engine::World::Scope current(_world);
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marked up front, so a Destroy that a handler calls on this subtree returns early instead of
    // queueing it.
    for (GameObject* go : subtree) go->_destroyRequested = true;
    for (GameObject* go : subtree)
        for (auto& c : go->_components)
            if (c->_onEnableCalled) {
                // Cleared before the callback, so switching the component off inside OnDisable
                // does not call OnDisable again.
                c->_onEnableCalled = false;
                Unlist(c.get());
                _routines.StopAll(c.get());
                c->OnDisable();
            }
    for (GameObject* go : subtree)
        for (auto& c : go->_components) {
            // Also reaches components that were not enabled and routines started since the first
            // pass.
            _routines.StopAll(c.get());
            // A component that never woke gets no OnDestroy.
            if (c->_awoken) c->OnDestroy();
        }
    object->Transform()->DetachFromParent();
    RemoveObjectStorage(object);
}

// Purges the subtree from the bookkeeping before freeing it, since raw pointers left in a queue
// would dangle. Slots in _components are nulled, not erased; EndOfFrame or DoLoadScene compacts
// them.
void SceneManager::RemoveObjectStorage(GameObject* object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::unordered_set<const Component*> dead;
    std::unordered_set<const GameObject*> deadObjects(subtree.begin(), subtree.end());
    for (GameObject* go : subtree)
        for (auto& c : go->_components) dead.insert(c.get());
    for (auto& c : _components)
        if (c && dead.count(c)) {
            c = nullptr;
            _componentHoles = true;
        }
    auto dropDead = [&](std::vector<Component*>& v) {
        std::erase_if(v, [&](Component* c) { return dead.count(c) > 0; });
    };
    dropDead(_pendingAwake);
    dropDead(_pendingStart);
    dropDead(_pendingDestroyComponents);
    std::erase_if(_pendingDestroyObjects, [&](GameObject* g) { return deadObjects.count(g) > 0; });
    // Children must go before their parent's Transform, which they point into.
    Scene* scene = object->Scene();
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Only this scene's list is searched, so the whole subtree must lie in the same scene as its
    // root.
    auto& objs = scene->_objects;
    for (auto& o : objs)
        if (deadObjects.count(o.get())) doomed.push_back(std::move(o));
    std::erase_if(objs, [](const std::unique_ptr<GameObject>& o) { return !o; });
    // Emptied on each doomed object before any is freed, so no Transform still lists a freed
    // child, whatever order they go in.
    for (auto& o : doomed) o->Transform()->_children.clear();
    doomed.clear();
}

// Follows DestroyNow's order for one component: leave the lists, OnDisable, OnDestroy. The
// pointers in _components and the awake and start queues are dropped before the owning object's
// list frees the component.
void SceneManager::DestroyComponentNow(Component* c) {
    Engine::World::Scope current(_world);
    if (c->_onEnableCalled) {
        c->_onEnableCalled = false;
        Unlist(c);
        _routines.StopAll(c);
        c->OnDisable();
    }
    _routines.StopAll(c);
    if (c->_awoken) c->OnDestroy();
    for (auto& slot : _components)
        if (slot == c) {
            slot = nullptr;
            _componentHoles = true;
        }
    std::erase(_pendingAwake, c);
    std::erase(_pendingStart, c);
    auto& owned = c->_gameObject->_components;
    std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Works on the root, so the whole tree moves even when a child is passed; RemoveObjectStorage
    // relies on a tree not being split across scenes.
    GameObject* root = object->Transform()->Root()->GameObject();
    Scene* from = root->Scene();
    if (from == _persistent.get()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::unordered_set<const GameObject*> moving(subtree.begin(), subtree.end());
    for (auto& o : from->_objects)
        if (o && moving.count(o.get())) {
            o->_scene = _persistent.get();
            _persistent->_objects.push_back(std::move(o));
        }
    // Moving the unique_ptrs out left nulls in the old scene's list, which other loops dereference
    // unchecked.
    std::erase_if(from->_objects, [](const std::unique_ptr<GameObject>& o) { return !o; });
}

// The active scene is searched first, so its object wins over a persistent one of the same name;
// inactive or doomed objects are skipped.
GameObject* SceneManager::Find(const std::string& name) const {
    for (Scene* scene : {_active.get(), _persistent.get()})
        for (const auto& o : scene->_objects)
            if (o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroyRequested()) return o.get();
    return nullptr;
}

// Objects waiting for EndOfFrame still count.
size_t SceneManager::LiveObjectCount() const { return _active->_objects.size() + _persistent->_objects.size(); }

// Destroyed components leave null slots until the next compaction, so size() could count too many.
size_t SceneManager::ComponentCount() const {
    return static_cast<size_t>(std::count_if(_components.begin(), _components.end(), [](Component* c) { return c; }));
}

// --- lifecycle ------------------------------------------------------------------------------

void SceneManager::OnComponentAdded(Component* c) {
    // The index only grows, which makes it a unique key for the live lists.
    c->_creationIndex = _nextCreationIndex++;
    _components.push_back(c);
    // During construction Awake waits in the queue, so a component does not wake while its
    // hierarchy is half built.
    if (_constructionDepth > 0)
        _pendingAwake.push_back(c);
    else
        WakeIfReady(c);
}

// Takes a component as far as its state allows: Awake once, then OnEnable, then the start queue.
// On an inactive object it returns at once and can be called again later.
void SceneManager::WakeIfReady(Component* c) {
    GameObject* go = c->_gameObject;
    if (c->IsDestroyRequested() || !go->ActiveInHierarchy()) return;
    Engine::World::Scope current(_world);  // a component's callbacks always see its own world
    if (!c->_awoken) {
        // Set before the call, so a nested wake during Awake does not run it twice.
        c->_awoken = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled, deactivated or doomed the component. A disabled
    // component gets Awake here but no OnEnable.
    if (c->_enabled && !c->_onEnableCalled && go->ActiveInHierarchy() && !c->IsDestroyRequested()) {
        c->_onEnableCalled = true;
        c->OnEnable();
        if (c->_onEnableCalled) List(c);  // OnEnable may have switched it off again
        // Start runs once, and toggling the component before then must not queue it twice.
        if (!c->_started && std::find(_pendingStart.begin(), _pendingStart.end(), c) == _pendingStart.end())
            _pendingStart.push_back(c);
    }
}

void SceneManager::FlushPendingAwake() {
    // Taken out of the member first, so components queued during these wakes do not change the
    // list being walked.
    auto pending = std::move(_pendingAwake);
    _pendingAwake.clear();
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        // A wake may destroy later entries (a duplicate singleton destroys its object).
        if (std::find(_components.begin(), _components.end(), c) == _components.end()) continue;
        WakeIfReady(c);
    }
}

// Switching on during construction only queues. Switching off does nothing unless OnEnable was
// called, which keeps OnEnable and OnDisable paired.
void SceneManager::SetComponentActive(Component* c, bool active) {
    if (active) {
        if (_constructionDepth > 0) {
            if (std::find(_pendingAwake.begin(), _pendingAwake.end(), c) == _pendingAwake.end())
                _pendingAwake.push_back(c);
            return;
        }
        WakeIfReady(c);
    } else if (c->_onEnableCalled) {
        Engine::World::Scope current(_world);
        c->_onEnableCalled = false;
        Unlist(c);
        _routines.StopAll(c);
        c->OnDisable();
    }
}

void SceneManager::OnObjectActivationChanged(GameObject* go, bool active) {
    // Kept buffers, so switching pooled objects on and off allocates nothing once they have
    // grown. An OnEnable or OnDisable may switch other objects: that call appends past this
    // one's part of the buffers and trims them back, so this call reads its part by index.
    const size_t objectsFrom = _activationObjects.size();
    // Only the part of the subtree whose own flags let the change through.
    _activationStack.clear();
    // Nested calls share this stack, but it is empty again before the first callback can run.
    _activationStack.push_back(go);
    while (!_activationStack.empty()) {
        GameObject* g = _activationStack.back();
        _activationStack.pop_back();
        if (g != go && !g->_activeSelf) continue;  // the root flipped; below it, own flags hold
        _activationObjects.push_back(g);
        const auto& children = g->Transform()->Children();
        // Pushed in reverse so they pop in order: children A, B go on as B, A and A is visited
        // first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) _activationStack.push_back((*it)->GameObject());
    }
    const size_t objectsTo = _activationObjects.size();
    // With three objects the outer call owns entries 0 to 2; a nested call that adds two uses 3
    // and 4, then trims back to 3.
    for (size_t i = objectsFrom; i < objectsTo; ++i) {
        GameObject* g = _activationObjects[i];
        const size_t componentsFrom = _activationComponents.size();
        // Copied, since a callback may add components to g and so reallocate its own list.
        for (auto& c : g->_components) _activationComponents.push_back(c.get());
        const size_t componentsTo = _activationComponents.size();
        for (size_t k = componentsFrom; k < componentsTo; ++k) {
            Component* c = _activationComponents[k];
            // A disabled component is passed false even when the object is switched on, so it gets
            // no OnEnable.
            SetComponentActive(c, active && c->_enabled);
        }
        _activationComponents.resize(componentsFrom);
    }
    _activationObjects.resize(objectsFrom);
}

void SceneManager::RunPendingStarts() {
    if (_pendingStart.empty()) return;
    // Starts may queue more components, which start at the next call. The queue and the list
    // being started swap buffers, so starting allocates nothing once they have grown.
    std::swap(_pendingStart, _startingNow);
    for (Component* c : _startingNow) {
        // Switched off by an earlier Start: it is queued again when it comes back.
        if (c->IsDestroyRequested() || c->_started || !c->_onEnableCalled) continue;
        // Set before Start, so a component that goes off and on inside it is not queued for a
        // second one.
        c->_started = true;
        c->Start();
        // The component joins the phase lists only now, so no update phase runs ahead of its
        // Start.
        if (c->_onEnableCalled && !c->IsDestroyRequested()) ListPhases(c, FactsOf(c));
    }
    _startingNow.clear();
}

// Each phase steps only its list: the started, live components whose type overrides it.
void SceneManager::RunFixedUpdate() {
    // ListPhases adds plain Component pointers, which makes this cast back from void* valid; the
    // other two phases rely on it too.
    _fixedUpdates.ForEach([](void* c) { static_cast<Component*>(c)->FixedUpdate(); });
}

void SceneManager::RunUpdate() {
    _updates.ForEach([](void* c) { static_cast<Component*>(c)->Update(); });
}

void SceneManager::RunLateUpdate() {
    _lateUpdates.ForEach([](void* c) { static_cast<Component*>(c)->LateUpdate(); });
}

ComponentList& SceneManager::PhaseList(Phase phase) {
    switch (phase) {
        case Phase::FixedUpdate:
            return _fixedUpdates;
        case Phase::Update:
            return _updates;
        case Phase::LateUpdate:
            break;
    }
    return _lateUpdates;
}

// The flag belongs to the type, so instances listed later skip this phase; of those already
// listed, only c is removed here.
void SceneManager::OnPhaseUnused(Component* c, Phase phase) {
    FactsOf(c).unusedPhases |= static_cast<unsigned char>(phase);
    PhaseList(phase).Remove(c->_creationIndex);
}

// --- live lists -----------------------------------------------------------------------------

SceneManager::TypeFacts& SceneManager::FactsOf(Component* c) {
    // Facts are kept per dynamic type, so each kind is cast once per type and remembered as a bit.
    // If two kinds were known and a third was added, only index 2 is tested, and a match sets bit
    // value 4.
    TypeFacts& facts = _facts[std::type_index(typeid(*c))];
    // Kinds asked for since this type was last seen.
    for (; facts.kindsKnown < _kinds.size(); ++facts.kindsKnown)
        if (_kinds[facts.kindsKnown]->cast(c)) facts.kinds |= 1u << facts.kindsKnown;
    return facts;
}

ComponentList& SceneManager::KindList(std::size_t slot, KindCast cast) {
    // -1 marks a slot nobody has asked for; other values index _kinds, so kinds are numbered in
    // the order of first request.
    if (slot >= _kindOfSlot.size()) _kindOfSlot.resize(slot + 1, -1);
    if (_kindOfSlot[slot] >= 0) return _kinds[static_cast<size_t>(_kindOfSlot[slot])]->list;
    // Each kind needs its own bit in the mask, and shifting a 32-bit 1u by 32 would be undefined.
    if (_kinds.size() >= 32) throw std::logic_error("more than 32 kinds of live components asked for");
    _kindOfSlot[slot] = static_cast<int>(_kinds.size());
    // Held by pointer, so a list reference returned earlier stays valid when _kinds grows.
    _kinds.push_back(std::make_unique<Kind>(Kind{cast, {}}));
    ComponentList& list = _kinds.back()->list;
    for (Component* c : _components)  // the ones already live
        if (c && c->_onEnableCalled && !c->IsDestroyRequested())
            if (void* as = cast(c)) list.Add(c->_creationIndex, as);
    return list;
}

void SceneManager::List(Component* c) {
    if (c->IsDestroyRequested()) return;
    const TypeFacts& facts = FactsOf(c);
    // The cast result is what gets stored, since under multiple inheritance it can differ from the
    // Component pointer.
    for (std::size_t k = 0; k < _kinds.size(); ++k)
        if (facts.kinds & (1u << k)) _kinds[k]->list.Add(c->_creationIndex, _kinds[k]->cast(c));
    // A re-enabled component that has started rejoins its phases here; a new one waits for
    // RunPendingStarts.
    if (c->_started) ListPhases(c, facts);
}

void SceneManager::ListPhases(Component* c, const TypeFacts& facts) {
    for (Phase phase : {Phase::FixedUpdate, Phase::Update, Phase::LateUpdate})
        if (!(facts.unusedPhases & static_cast<unsigned char>(phase))) PhaseList(phase).Add(c->_creationIndex, c);
}

// Also called for components that Destroy has unlisted already, so Remove must accept an index
// that has no entry.
void SceneManager::Unlist(Component* c) {
    for (auto& kind : _kinds) kind->list.Remove(c->_creationIndex);
    for (Phase phase : {Phase::FixedUpdate, Phase::Update, Phase::LateUpdate})
        PhaseList(phase).Remove(c->_creationIndex);
}

void SceneManager::EndOfFrame() {
    // OnDestroy handlers may destroy more; keep going until nothing is queued.
    while (!_pendingDestroyComponents.empty() || !_pendingDestroyObjects.empty()) {
        // Taken out of the member so that components queued by a handler wait for the next pass of
        // the loop.
        auto comps = std::move(_pendingDestroyComponents);
        _pendingDestroyComponents.clear();
        for (Component* c : comps) DestroyComponentNow(c);
        if (!_pendingDestroyObjects.empty()) {
            // Only one object goes per pass, because DestroyNow may itself drop entries from this
            // queue or, through handlers, add some.
            GameObject* go = _pendingDestroyObjects.front();
            _pendingDestroyObjects.erase(_pendingDestroyObjects.begin());
            DestroyNow(go);
        }
    }
    // Holes are squeezed out once here instead of at each destruction.
    if (_componentHoles) {
        std::erase(_components, nullptr);
        _componentHoles = false;
    }
    if (_pendingLoad >= 0) {
        // Reset before loading, so a request made during this load is not wiped afterwards.
        int index = std::exchange(_pendingLoad, -1);
        DoLoadScene(index);
    }
}

// --- scenes ---------------------------------------------------------------------------------

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering a build index again replaces its earlier name and builder.
    _registered[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    // Tested before any deferral, so an unknown index throws at the caller and not at the end of
    // the frame.
    if (!_registered.count(buildIndex))
        throw std::out_of_range("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    // Inside a frame the caller may belong to the scene being replaced, so the load waits. The
    // last request wins: LoadScene(1) then LoadScene(2) loads only 2.
    if (_inFrame)
        _pendingLoad = buildIndex;
    else
        DoLoadScene(buildIndex);
}

void SceneManager::LoadScene(const std::string& name) {
    // If two scenes share a name, the first one met in the map is loaded.
    for (const auto& [index, entry] : _registered)
        if (entry.first == name) return LoadScene(index);
    throw std::out_of_range("Scene '" + name + "' is not registered");
}

void SceneManager::DoLoadScene(int buildIndex) {
    Engine::World::Scope current(_world);
    // Only the active scene is emptied; persistent objects keep their components and list entries.
    for (GameObject* root : _active->GetRootGameObjects()) DestroyNow(root);
    std::erase(_components, nullptr);
    _componentHoles = false;
    const auto& [name, builder] = _registered.at(buildIndex);
    // Replaced before the builder runs, so parentless objects it creates land in the new scene.
    _active = std::make_unique<Scene>(name, buildIndex);
    Log::Debug("Loading scene " + name);
    ConstructionScope scope(*this);
    builder(*this);
}

// --- free functions ---------------------------------------------------------------------------

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // The free functions act on the current world's manager, so the same call reaches another
    // scene set when another world is current.
    return SceneManager::Current().Instantiate(prefab, parent);
}
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return SceneManager::Current().Instantiate(prefab, position, rotation, parent);
}
void Destroy(GameObject* object) { SceneManager::Current().Destroy(object); }
void Destroy(Component* component) { SceneManager::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject* object) { SceneManager::Current().DontDestroyOnLoad(object); }

}  // namespace Engine
