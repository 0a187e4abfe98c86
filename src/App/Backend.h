#pragma once
// Where a run's frames go: nowhere (headless), into an image (offscreen, for --screenshot)
// or into a desktop window with sound. Chosen once from the command line.
#include <memory>
#include <string>

#include "App/AppOptions.h"

namespace Engine {
class AudioPlayer;
class Renderer;
class Window;
class World;
}  // namespace Engine

namespace App {

class Backend {
public:
    enum class EKind { Headless, Offscreen, Window };

    // Null with `error` set when the chosen backend cannot start (no display for a window).
    static std::unique_ptr<Backend> Create(const AppOptions& options, Engine::World& world,
                                           const std::string& saveFolder, std::string& error);
    ~Backend();

    EKind Kind() const { return _kind; }
    // Windowed runs follow the wall clock; the others advance by the fixed frame delta.
    bool RealTime() const { return _kind == EKind::Window; }
    // Draws the last frame into the screenshot file when one was asked for.
    bool Finish(const AppOptions& options);

private:
    Backend() = default;
    EKind _kind = EKind::Headless;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Renderer> _offscreen;
    std::unique_ptr<Engine::AudioPlayer> _audio;
    Engine::World* _world = nullptr;
    class DeferredAudio;
    std::unique_ptr<DeferredAudio> _deferredAudio;
};

}  // namespace App
