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

void TutorialHand::SetAvoided(std::vector<Engine::Vector3> worldPoints) { _avoided = std::move(worldPoints); }

Engine::Vector2 TutorialHand::CanvasPoint(Engine::Vector3 world, Engine::Vector2 size) const {
    // The camera's screen is the portrait layout (y down); the canvas has y up.
    const Engine::Vector2 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x * size.x / Engine::LogicalWidth, size.y - screen.y * size.y / Engine::LogicalHeight};
}

void TutorialHand::Place() {
    Engine::Image* image = pointer.Get();
    Engine::RectTransform* rect = image ? image->GetComponent<Engine::RectTransform>() : nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!rect || !camera || !_hasTarget) return;

    const Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    const Engine::Vector2 size = canvas ? canvas->Size() : Engine::Vector2{Engine::LogicalWidth, Engine::LogicalHeight};
    const Engine::Vector2 point = CanvasPoint(_target, size);

    const float left = edgeMargin, right = size.x - edgeMargin;
    const float bottom = bottomMargin, top = size.y - topMargin;
    const float bob = bobAmplitude * static_cast<float>(std::sin(Engine::Time::Now() * bobSpeed));
    _onScreen = point.x >= left && point.x <= right && point.y >= bottom && point.y <= top - reach;
    if (_onScreen) {
        // Above the point, the fingertip touching it.
        SetSpriteIfNot(*image, "pointer");
        rect->SetAnchoredPosition({point.x, point.y + reach + std::fabs(bob)});
        return;
    }
    // Off screen: on the line from the middle of the screen (where the player is) towards the
    // point, where it leaves the margins, so the finger shows the way to go.
    const Engine::Vector2 middle = size * 0.5f;
    const Engine::Vector2 away = point - middle;
    if (away.SqrMagnitude() < 1e-6f) return;
    const float reachX = away.x != 0.f ? ((away.x < 0.f ? left : right) - middle.x) / away.x : 1e9f;
    const float reachY = away.y != 0.f ? ((away.y < 0.f ? bottom : top) - middle.y) / away.y : 1e9f;
    const bool sideways = reachX < reachY;
    float along = std::min({reachX, reachY, 1.f});
    // Never beside another pad, where the finger would seem to mean that one: it comes in
    // along the line until it is clear of them (no closer to the middle than a third).
    const float innermost = along / 3.f;
    while (along > innermost && NearAvoided(middle + away * along, size)) along -= keepClearStep / away.Magnitude();
    Engine::Vector2 towards{};
    if (sideways) {
        SetSpriteIfNot(*image, away.x < 0.f ? "hand_left" : "hand_right");
        towards = {away.x < 0.f ? -1.f : 1.f, 0.f};
    } else {
        SetSpriteIfNot(*image, away.y < 0.f ? "pointer" : "hand");
        towards = {0.f, away.y < 0.f ? -1.f : 1.f};
    }
    rect->SetAnchoredPosition(middle + away * std::max(along, innermost) + towards * std::fabs(bob));
}

bool TutorialHand::NearAvoided(Engine::Vector2 canvasPoint, Engine::Vector2 size) const {
    return std::any_of(_avoided.begin(), _avoided.end(), [&](Engine::Vector3 world) {
        return Engine::Vector2::Distance(CanvasPoint(world, size), canvasPoint) < keepClear;
    });
}

void TutorialHand::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "pointer", pointer);
    Engine::Field(v, "edgeMargin", edgeMargin, Engine::AtLeast(0));
    Engine::Field(v, "topMargin", topMargin, Engine::AtLeast(0));
    Engine::Field(v, "bottomMargin", bottomMargin, Engine::AtLeast(0));
    Engine::Field(v, "reach", reach, Engine::AtLeast(0));
    Engine::Field(v, "bobAmplitude", bobAmplitude, Engine::AtLeast(0));
    Engine::Field(v, "bobSpeed", bobSpeed, Engine::AtLeast(0));
    Engine::Field(v, "keepClear", keepClear, Engine::AtLeast(0));
}
