#include "App/Backend.h"

#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/AudioPreferences.h"
#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"

namespace App {

namespace {
// The window draws after everything else of the frame.
constexpr int kRenderOrder = 1000;
}  // namespace

// Opens the sound device once the first frame is on the screen: finding out that a machine
// has no sound card can take a tenth of a second, and the window should not wait for it.
// Music asked for before then starts as the device opens.
class Backend::DeferredAudio : public Engine::EngineSystem {
public:
    explicit DeferredAudio(Engine::AudioPlayer& player) : _player(player) {}
    void OnEndOfFrame() override {
        if (_opened) return;
        _opened = true;
        _player.OpenDevice();
    }

private:
    Engine::AudioPlayer& _player;
    bool _opened = false;
};

std::unique_ptr<Backend> Backend::Create(const AppOptions& options, Engine::World& world, const std::string& saveFolder,
                                         std::string& error) {
    std::unique_ptr<Backend> b(new Backend());
    b->_world = &world;
    // Baked sprites are kept in the user's cache folder, or beside saves kept somewhere of
    // their own, so a run with its own save folder leaves nothing elsewhere.
    const std::filesystem::path spriteCache = options.saveDir.empty() ? Engine::Renderer::DefaultSpriteCacheFolder()
                                                                      : std::filesystem::path(saveFolder) / "cache";
    if (!options.screenshot.empty()) {
        // Drawn once, at the end, by the software renderer: no display needed.
        b->_kind = EKind::Offscreen;
        b->_offscreen = Engine::Renderer::CreateOffscreen(720, 1280, spriteCache);
        if (!b->_offscreen) {
            error = "cannery: the offscreen renderer could not start";
            return nullptr;
        }
    } else if (!options.headless) {
        b->_kind = EKind::Window;
        Engine::WindowSettings settings;
        settings.spriteCache = spriteCache;
        b->_window = Engine::Window::Create(world.Loop(), settings);
        if (!b->_window) {
            error =
                "cannery: no window could be opened (is there a display?). "
                "Run with --headless --seconds N, or --screenshot FILE --seconds N to render offscreen.";
            return nullptr;
        }
        world.Loop().AddSystem(b->_window.get(), kRenderOrder);
        b->_audio = std::make_unique<Engine::AudioPlayer>();
        b->_audio->SetPreferences(Engine::AudioPreferences::Load(saveFolder));
        world.SetAudio(b->_audio.get());
        b->_deferredAudio = std::make_unique<DeferredAudio>(*b->_audio);
        world.Loop().AddSystem(b->_deferredAudio.get(), kRenderOrder + 1);
    }
    return b;
}

Backend::~Backend() {
    if (_window) _world->Loop().RemoveSystem(_window.get());
    if (_deferredAudio) _world->Loop().RemoveSystem(_deferredAudio.get());
    if (_audio && _world->Audio() == _audio.get()) _world->SetAudio(nullptr);
}

bool Backend::Finish(const AppOptions& options) {
    if (!_offscreen || options.screenshot.empty()) return true;
    _offscreen->RenderFrame();
    if (!_offscreen->SaveScreenshot(options.screenshot)) {
        Engine::Log::Error("could not write the screenshot " + options.screenshot);
        return false;
    }
    Engine::Log::Info("Wrote the screenshot " + options.screenshot);
    return true;
}

}  // namespace App
