#include "App/Backend.h"

#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/AudioPreferences.h"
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

std::unique_ptr<Backend> Backend::Create(const AppOptions& options, Engine::World& world, const std::string& saveFolder,
                                         std::string& error) {
    std::unique_ptr<Backend> b(new Backend());
    b->_world = &world;
    if (!options.screenshot.empty()) {
        // Drawn once, at the end, by the software renderer: no display needed.
        b->_kind = EKind::Offscreen;
        b->_offscreen = Engine::Renderer::CreateOffscreen();
        if (!b->_offscreen) {
            error = "cannery: the offscreen renderer could not start";
            return nullptr;
        }
    } else if (!options.headless) {
        b->_kind = EKind::Window;
        b->_window = Engine::Window::Create(world.Loop());
        if (!b->_window) {
            error =
                "cannery: no window could be opened (is there a display?). "
                "Run with --headless --seconds N, or --screenshot FILE --seconds N to render offscreen.";
            return nullptr;
        }
        world.Loop().AddSystem(b->_window.get(), kRenderOrder);
        b->_audio = std::make_unique<Engine::AudioPlayer>();
        b->_audio->OpenDevice();
        b->_audio->SetPreferences(Engine::AudioPreferences::Load(saveFolder));
        world.SetAudio(b->_audio.get());
    }
    return b;
}

Backend::~Backend() {
    if (_window) _world->Loop().RemoveSystem(_window.get());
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
