// The game root in the desktop window (SDL's dummy video driver, no display needed): the window
// raises the trip to the background once, and the game root saves on it; the window's own
// start-up saves nothing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>  // the test builds SDL events itself

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Storage/TempFolder.h"
#include "Managers/GameManager.h"

namespace {

TEST(GameRootInAWindow, SavesOnceEachTimeTheWindowGoesToTheBackground) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    StorageTest::TempFolder dir;
    GameManager::ConfigureSaveFolder(dir.path);
    Engine::World world;
    auto window = Engine::Window::Create(world.Loop());
    ASSERT_NE(window, nullptr) << SDL_GetError();
    window->OnInput();  // the window's own start-up events
    const Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(window->Renderer().NativeWindow()));
    auto send = [&](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        e.window.windowID = id;
        window->HandleEvent(&e);
    };
    GameManager* game = world.Scenes().CreateGameObject("GameManager")->AddComponent<GameManager>();
    const auto saveFile = dir.path / "save.json";
    auto storedGold = [&] {
        return nlohmann::json::parse(StorageTest::ReadBytes(saveFile))["SaveRecord"]["Gold"].get<int>();
    };
    ASSERT_FALSE(std::filesystem::exists(saveFile));

    // The window hidden and shown again as X11 makes it is no trip: nothing is saved.
    for (Uint8 what : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = id;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    window->OnInput();
    EXPECT_FALSE(std::filesystem::exists(saveFile)) << "the start saved as if the window went away";

    game->SaveRecord().Gold = 777;
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(std::filesystem::exists(saveFile));
    EXPECT_EQ(storedGold(), 777);

    game->SaveRecord().Gold = 778;
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN);  // the same trip to the background: no second save
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(storedGold(), 777) << "coming back writes nothing";

    send(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(storedGold(), 778);
    send(SDL_APP_DIDENTERFOREGROUND);

    // Another window taking the focus the game had is a trip away too.
    game->SaveRecord().Gold = 779;
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(storedGold(), 778);
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(storedGold(), 779);
    GameManager::ConfigureSaveFolder(std::nullopt);
}

}  // namespace
