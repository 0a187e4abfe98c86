#pragma once
// A scene that shows every sprite of the catalog with its name, a few texts and bars, and a
// hero that walks with the joystick: the quickest way to judge how the game looks.
#include <string>

namespace Engine {
class SceneManager;
}

namespace App {

void BuildShowcaseScene(Engine::SceneManager& scenes);

// Loads the sprites from `contentDir`, runs the showcase offscreen for `seconds` of game
// time at 60 frames a second and writes the last frame to `screenshotPath` (PNG).
bool RunShowcaseOffscreen(const std::string& screenshotPath, float seconds = 2.f,
                          const std::string& contentDir = "content");

}  // namespace App
