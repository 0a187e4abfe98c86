#include "UI/UIPopup.h"

#include "Engine/UI/RectTransform.h"

void UIPopup::Awake() {
    if (uiPanel) uiPanel->SetAnchoredPosition(offScreenPosition);
}

void UIPopup::ShowPopup() { SlideTo(onScreenPosition, Engine::Ease::OutBack); }

void UIPopup::HidePopup() { SlideTo(offScreenPosition, Engine::Ease::InBack); }

void UIPopup::SlideTo(Engine::Vector2 goal, Engine::Ease ease) {
    Engine::RectTransform* panel = uiPanel.Get();
    if (!panel) return;
    // A quick show-hide-show must not leave two slides fighting over the panel.
    _slide.Kill();
    const Engine::Vector2 from = panel->AnchoredPosition();
    // The tween ends with the panel it names as owner, so the captured pointer never dangles.
    _slide = Engine::Tween::To([panel, from, goal](float t) { panel->SetAnchoredPosition(from + (goal - from) * t); },
                               0.f, 1.f, animationDuration, panel)
                 .SetEase(ease);
}

void UIPopup::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "uiPanel", uiPanel);
    Engine::Field(v, "offScreenPosition", offScreenPosition);
    Engine::Field(v, "onScreenPosition", onScreenPosition);
    Engine::Field(v, "animationDuration", animationDuration);
}
