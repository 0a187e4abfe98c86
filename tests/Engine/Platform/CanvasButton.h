#pragma once
// A canvas with one button, kept in its own file: the UI image and the renderer's pixel
// image share a name and cannot meet in one translation unit.
#include <functional>

#include "Engine/Core/Math.h"

namespace Engine {
class SceneManager;
}

// A 200 x 100 button low on the screen; returns its centre in layout pixels.
Engine::Vector2 AddLowCanvasButton(Engine::SceneManager& scenes, std::function<void()> onClick);
