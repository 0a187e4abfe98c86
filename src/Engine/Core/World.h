#pragma once
// One run of the runtime: the clock, the seeded generator, the scenes and their routines, the
// frame loop and the systems it steps (physics, navigation, animators, tweens, particles), the
// lifecycle events, the state of the input and drawing services, and the catalogs of the
// content it plays. The app makes one and hands it down; a test makes a fresh one.
//
// Game code reaches it through the usual static facades (Time::DeltaTime(), Random::Range,
// Physics2D::CircleCast, Instantiate, FindObjectOfType, Application::PauseChanged, ...), which
// go to the current world: the newest one alive, or the one made current by MakeCurrent or a
// Scope, and always the one running a frame. Two worlds can live side by side; each steps only
// its own objects.
#include <cstdint>
#include <memory>

#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeSlots.h"

namespace Engine {

class AnimationSystem;
class AudioPlayer;
class ContentSet;
class GameLoop;
class NavigationWorld;
class ParticleSimulation;
class PhysicsWorld;
class SceneManager;
class StoredSettings;
class TweenSystem;

class World {
public:
    // Becomes the current world.
    explicit World(uint64_t seed = 1);
    // Tears the scenes down first (every component gets OnDisable and OnDestroy while the
    // systems still stand), then the systems. The newest other world becomes current.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Throws std::logic_error when no world is alive.
    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // Makes a world current for its lifetime, then puts the previous one back.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* _previous;
    };

    ClockState& Clock() { return _clock; }
    RandomState& Rng() { return _rng; }
    ApplicationState& Lifecycle() { return _lifecycle; }

    SceneManager& Scenes() { return *_scenes; }
    GameLoop& Loop() { return *_loop; }
    PhysicsWorld& Physics() { return *_physics; }
    NavigationWorld& Navigation() { return *_navigation; }
    AnimationSystem& Animation() { return *_animation; }
    TweenSystem& Tweens() { return *_tweens; }
    ParticleSimulation& Particles() { return *_particles; }

    // Runs one frame that lasted `unscaledDelta` real seconds (see GameLoop).
    void RunFrame(float unscaledDelta);

    // Sprites, sounds, particle effects, icons, animator controllers, layer names and tags:
    // the content's catalogs once UseContent was called, the world's own (empty) before.
    Engine::Catalogs& Catalogs() { return *_catalogs; }
    // Plays `content`: its catalogs become the world's. The set must outlive the world.
    void UseContent(ContentSet& content);
    const ContentSet* Content() const { return _content; }

    // Set by the app for the run; null when there is none (headless runs, tests).
    AudioPlayer* Audio() const { return _audio; }
    void SetAudio(AudioPlayer* player) { _audio = player; }
    StoredSettings* Settings() const { return _settings; }
    void SetSettings(StoredSettings* settings) { _settings = settings; }

    // State of the smaller services (input devices, pointer routing, screen layers, debug
    // shapes, the focused input field): one T per world, made on first use.
    template <class T>
    T& State() {
        return _states.Get<T>();
    }

private:
    ClockState _clock;
    RandomState _rng;
    ApplicationState _lifecycle;
    TypeSlots _states;
    Engine::Catalogs _ownCatalogs;
    Engine::Catalogs* _catalogs = &_ownCatalogs;
    const ContentSet* _content = nullptr;
    AudioPlayer* _audio = nullptr;
    StoredSettings* _settings = nullptr;

    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<NavigationWorld> _navigation;
    std::unique_ptr<AnimationSystem> _animation;
    std::unique_ptr<TweenSystem> _tweens;
    std::unique_ptr<ParticleSimulation> _particles;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<GameLoop> _loop;

    World* _older = nullptr;  // the next older world alive
};

}  // namespace Engine
