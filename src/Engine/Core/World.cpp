/*
 * Builds a world's systems, registers them with its frame loop, and tracks which world is current.
 * Living worlds form a linked list, newest first, which the destructor and Scope use to choose a
 * world that still exists. The scene manager is made first and released last of the systems, but
 * its objects are destroyed before any system goes.
 */
#include "Engine/Core/World.h"

#include <stdexcept>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Tween/TweenSystem.h"

namespace Engine {

namespace {
World* g_current = nullptr;
World* g_newest = nullptr;  // the worlds alive, newest first, linked through _older

// Where the world's systems run in the frame loop's phases; the backend adds its window at 1000.
constexpr int kPhysicsOrder = 20;
constexpr int kNavigationOrder = 30;
constexpr int kAnimationOrder = 60;
constexpr int kTweenOrder = 61;
constexpr int kParticleOrder = 62;
}  // namespace

World::World(uint64_t seed) {
    _rng.seed = seed;
    _rng.engine.seed(seed);
    _older = g_newest;
    g_newest = this;
    // Set before the systems are made, so World::Current() already returns this world inside their
    // constructors.
    g_current = this;

    _scenes = std::make_unique<SceneManager>(*this);
    _physics = std::make_unique<PhysicsWorld>();
    _navigation = std::make_unique<NavigationWorld>();
    _animation = std::make_unique<AnimationSystem>();
    _tweens = std::make_unique<TweenSystem>();
    _particles = std::make_unique<ParticleSimulation>();
    _loop = std::make_unique<GameLoop>(*this);
    _loop->AddSystem(_physics.get(), kPhysicsOrder);
    _loop->AddSystem(_navigation.get(), kNavigationOrder);
    _loop->AddSystem(_animation.get(), kAnimationOrder);
    _loop->AddSystem(_tweens.get(), kTweenOrder);
    _loop->AddSystem(_particles.get(), kParticleOrder);
}

World::~World() {
    _scenes->DestroyAll();  // while every system still stands
    // The loop was given raw pointers to the systems, so it goes before them.
    _loop.reset();
    _particles.reset();
    _tweens.reset();
    _animation.reset();
    _navigation.reset();
    _physics.reset();
    _scenes.reset();
    _states.Clear();
    // link addresses the pointer that leads to each world, so the head and a middle entry are
    // unlinked the same way.
    for (World** link = &g_newest; *link; link = &(*link)->_older)
        if (*link == this) {
            *link = _older;
            break;
        }
    if (g_current == this) g_current = g_newest;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no Engine::World is running");
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

void World::MakeCurrent() { g_current = this; }

World::Scope::Scope(World& world) : _previous(g_current) { g_current = &world; }

World::Scope::~Scope() {
    // The previous world may have gone while the scope was open.
    for (World* w = g_newest; w; w = w->_older)
        if (w == _previous) {
            g_current = _previous;
            return;
        }
    g_current = g_newest;
}

void World::RunFrame(float unscaledDelta) { _loop->RunFrame(unscaledDelta); }

void World::UseContent(ContentSet& content) {
    _content = &content;
    _catalogs = &content.Catalogs();
}

}  // namespace Engine
