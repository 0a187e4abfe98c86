#pragma once
// The tutorial's pointing hand, drawn on the interface so it reads the same at any zoom: it
// follows a point of the world as the camera moves, pointing down at it while the point is on
// screen, and waits at the edge of the screen pointing towards it while it is not: where the
// line from the middle of the screen to the point leaves it, and never beside another pad (it
// comes in along the line until it is clear). It bobs a little so the eye finds it.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

class TutorialHand : public Engine::Component {
public:
    // Set in the template: the finger's image (anchored at the canvas's bottom-left corner).
    Engine::Ref<Engine::Image> pointer;
    // How far the finger keeps from the screen's edges, and from the top where the panels are.
    float edgeMargin = 64.f;
    float topMargin = 300.f;
    float bottomMargin = 120.f;
    // The fingertip's distance from the point, and the bob.
    float reach = 56.f;
    float bobAmplitude = 10.f;
    float bobSpeed = 5.f;
    // Off screen, how far (canvas units) the finger keeps from the other pads it must not seem to
    // point at, and the steps it comes in by.
    float keepClear = 150.f;
    static constexpr float keepClearStep = 12.f;

    void PointAt(Engine::Vector3 worldPoint);
    // The world points of the pads the finger must not stand beside (the others on the stage).
    void SetAvoided(std::vector<Engine::Vector3> worldPoints);
    Engine::Vector3 Target() const { return _target; }
    // Where the finger is and which way it points ("pointer" down, "hand" up, "hand_left",
    // "hand_right"), as of the last frame.
    bool OnScreen() const { return _onScreen; }
    Engine::Vector2 FingerPosition() const;

    // Places the finger for the camera as it is now (each frame, after the camera moved).
    void Place();
    void LateUpdate() override { Place(); }
    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Vector2 CanvasPoint(Engine::Vector3 world, Engine::Vector2 size) const;
    bool NearAvoided(Engine::Vector2 canvasPoint, Engine::Vector2 size) const;

    std::vector<Engine::Vector3> _avoided;
    Engine::Vector3 _target{};
    bool _hasTarget = false;
    bool _onScreen = true;
};
