/*
 * Puts a hand image over a world point, or at the nearest edge of the allowed area when the point
 * lies outside it. PointAt stores the target and calls Place, which works out the position afresh
 * from the main camera, the canvas size and the current time. Place must therefore run again for
 * the hand to bob or to follow a moving view.
 */
#include "UI/Tutorial/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace {
void SetSpriteIfNot(Engine::Image& image, const char* name) {
    if (image.Sprite() != name) image.SetSprite(name);
}
}  // namespace

void TutorialHand::PointAt(Engine::Vector3 worldPoint) {
    _target = worldPoint;
    _hasTarget = true;
    Place();
}

Engine::Vector2 TutorialHand::FingerPosition() const {
    const Engine::Image* image = pointer.Get();
    const auto* rect = image ? image->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->AnchoredPosition() : Engine::Vector2{};
}

void TutorialHand::Place() {
    Engine::Image* image = pointer.Get();
    Engine::RectTransform* rect = image ? image->GetComponent<Engine::RectTransform>() : nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    // Leaves before anything is changed, so the hand keeps its last position and _onScreen its
    // last value.
    if (!rect || !camera || !_hasTarget) return;

    // The camera's screen is the portrait layout (y down); the canvas has y up.
    const Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    const Engine::Vector2 size = canvas ? canvas->Size() : Engine::Vector2{Engine::LogicalWidth, Engine::LogicalHeight};
    const Engine::Vector2 screen = camera->WorldToScreenPoint(_target);
    // Scales the logical screen to the canvas and flips y: a point at screen y 0 lands at size.y,
    // one halfway down at half of it.
    const Engine::Vector2 point{screen.x * size.x / Engine::LogicalWidth,
                                size.y - screen.y * size.y / Engine::LogicalHeight};

    const float left = edgeMargin, right = size.x - edgeMargin;
    const float bottom = bottomMargin, top = size.y - topMargin;
    // The sine swings both ways, but the uses below take its absolute value, so the hand moves 0
    // to bobAmplitude away from its resting place and never through it.
    const float bob = bobAmplitude * static_cast<float>(std::sin(Engine::Time::Now() * bobSpeed));
    // The upper limit is lowered by reach because the hand is drawn that far above the point: with
    // top 1000 and reach 100, a point at 950 already takes the edge branch.
    _onScreen = point.x >= left && point.x <= right && point.y >= bottom && point.y <= top - reach;
    if (_onScreen) {
        // Above the point, the fingertip touching it.
        SetSpriteIfNot(*image, "pointer");
        rect->SetAnchoredPosition({point.x, point.y + reach + std::fabs(bob)});
        return;
    }
    // std::clamp needs its low bound not above its high one, so the margins together must not
    // exceed the canvas size.
    const Engine::Vector2 edge{std::clamp(point.x, left, right), std::clamp(point.y, bottom, top)};
    // Zero for a point in the strip just below top; it then counts as upward, with the "hand"
    // sprite resting on the point itself.
    const Engine::Vector2 away = point - edge;
    // Weighs the overshoot by the canvas shape: on a 1000 by 2000 canvas, 60 sideways counts as
    // 120 and beats 100 upwards. A tie goes to the vertical.
    const bool sideways = std::fabs(away.x) * (size.y / size.x) > std::fabs(away.y);
    Engine::Vector2 towards{};
    if (sideways) {
        SetSpriteIfNot(*image, away.x < 0.f ? "hand_left" : "hand_right");
        towards = {away.x < 0.f ? -1.f : 1.f, 0.f};
    } else {
        SetSpriteIfNot(*image, away.y < 0.f ? "pointer" : "hand");
        towards = {0.f, away.y < 0.f ? -1.f : 1.f};
    }
    // The bob pushes outwards from the edge, into the margin, along one axis.
    rect->SetAnchoredPosition(edge + towards * std::fabs(bob));
}

void TutorialHand::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "pointer", pointer);
    Engine::Field(v, "edgeMargin", edgeMargin, Engine::AtLeast(0));
    Engine::Field(v, "topMargin", topMargin, Engine::AtLeast(0));
    Engine::Field(v, "bottomMargin", bottomMargin, Engine::AtLeast(0));
    Engine::Field(v, "reach", reach, Engine::AtLeast(0));
    Engine::Field(v, "bobAmplitude", bobAmplitude, Engine::AtLeast(0));
    Engine::Field(v, "bobSpeed", bobSpeed, Engine::AtLeast(0));
}
