#pragma once
// A panel that slides in from off-screen whenever its object is shown and back out when it
// is hidden, so the next showing starts off-screen again.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class RectTransform;
}

class UIPopup : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> uiPanel;
    Engine::Vector2 offScreenPosition{};
    Engine::Vector2 onScreenPosition{};
    float animationDuration = 0.5f;

    void ShowPopup();
    void HidePopup();

    void Awake() override;
    void OnEnable() override { ShowPopup(); }
    void OnDisable() override { HidePopup(); }
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void SlideTo(Engine::Vector2 goal, Engine::Ease ease);

    Engine::TweenHandle _slide;
};
