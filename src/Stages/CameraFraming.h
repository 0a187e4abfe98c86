#pragma once
// Where the stage's camera stands to keep what the player works with in view: the player's
// surroundings (their own box, and the building they work at: a kitchen with the panel over
// its roof, the desk) in the part of the screen that the heads-up display leaves free, the
// player's feet a little below its middle; and, when asked, a point of interest (the pad on
// offer) in that free part too, zooming out as far as a limit allows. Insets are layout pixels
// of the 720 x 1280 portrait screen; everything else is in world units.
#include <optional>

#include "Engine/Core/Math.h"
#include "Engine/Core/Reflect.h"

struct CameraFraming {
    float topInset = 0.f;     // covered at the top (the heads-up display's band)
    float bottomInset = 0.f;  // covered at the foot (the tutorial's bubble, the stick's place)
    float upgradePanelInset = 0.f;  // covered at the foot while the upgrade panel is up
    float sideInset = 0.f;
    float playerScreenY = .5f;  // where the player's feet are drawn, a share of the height from the top
    float playerSide = 1.f;     // the player's own box: so far to either side,
    float playerBelow = 1.f;    // below the feet
    float playerAbove = 2.f;    // and above them
    float workReach = 1.5f;     // a building whose look comes this near the feet is worked at
    float pointMargin = 1.f;    // a point of interest takes this much room round it
    float maxZoomOut = 1.f;     // the size grows to at most this many times the stage's own

    struct Shot {
        Engine::Vector2 position;
        float size = 0.f;
    };

    // The player's box, grown to take in `work` (where the building they work at is drawn).
    Engine::Rect Surroundings(Engine::Vector2 player, const std::optional<Engine::Rect>& work) const;
    // Whether a building drawn over `look` is near enough to the player's feet to be worked at.
    bool WorksAt(Engine::Vector2 player, const Engine::Rect& look) const;
    // The orthographic size (at least `baseSize`) at which `keep` and the point both lie in the
    // free part of the screen.
    float SizeFor(const Engine::Rect& keep, Engine::Vector2 point, float baseSize) const;
    bool Reaches(const Engine::Rect& keep, Engine::Vector2 point, float baseSize) const {
        return SizeFor(keep, point, baseSize) <= baseSize * maxZoomOut;
    }
    // The camera at `size`: the player's feet at their place on screen, moved as little as it
    // takes to bring `keep` into the free part, and the point as far as it can be beside it.
    Shot Frame(Engine::Vector2 player, const Engine::Rect& keep, std::optional<Engine::Vector2> point,
               float size) const;

    void Reflect(Engine::FieldVisitor& v);
};
