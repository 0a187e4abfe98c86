/*
 * Runs one pop-up through its loan: filled and shown by UpdateClearThumbnailQuestPopUp, watched by
 * Update until its animation is over, then given up through OnReturn. RegisterReference must come
 * first, as it finds the animator and prepares the colour text that the message uses.
 */
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp_Item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/Quests/Shown.h"

namespace {
constexpr const char* kPopUpState = "PopUp";

std::string HexOf(Engine::Color c) {
    // Clamping keeps each channel within two hex digits, so eight digits and the terminator
    // exactly fill the buffer. A channel of 0.5 gives 127.5, rounded to 128, or "80".
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}
}  // namespace

void UI_Panel_QuestClearThumbnail_PopUp_Item::RegisterReference(std::function<void()> action) {
    _animator = GetComponentInChildren<Engine::Animator>(true);
    // Worked out once here; a later change of clearTextColor does not reach the message until this
    // runs again.
    _htmlColor = HexOf(clearTextColor);
    if (action) OnReturn.Subscribe(std::move(action));
}

void UI_Panel_QuestClearThumbnail_PopUp_Item::UpdateClearThumbnailQuestPopUp(const UIQuestInfoItem& info) {
    if (Engine::Image* icon = targetQuestImage.Get()) icon->SetSprite(info.QuestIconImage);
    if (Engine::Text* text = targetQuestDescription.Get())
        text->SetText("<color=#" + _htmlColor + ">" + info.QuestDescriptionText + "</color> is cleared!");
    // Reset for each loan, or time left over from the previous one would cut the fallback short.
    _shownFor = 0.f;
    QuestPanels::SetShown(GameObject(), true);
    // A pooled pop-up plays from the start again.
    if (Engine::Animator* animator = _animator.Get()) animator->Play(kPopUpState, 0.f);
}

void UI_Panel_QuestClearThumbnail_PopUp_Item::Update() {
    _shownFor += Engine::Time::DeltaTime();
    const Engine::Animator* animator = _animator.Get();
    const Engine::AnimatorStateInfo state =
        animator ? animator->GetCurrentAnimatorStateInfo(0) : Engine::AnimatorStateInfo{};
    // With a valid state the animation decides: it must carry the tag and have played through once
    // (normalizedTime 1). The timer counts when there is no valid state to ask.
    const bool ended =
        state.valid ? state.normalizedTime >= 1.f && state.IsTag(kPopUpState) : _shownFor >= FallbackSeconds;
    if (ended) OnReturn.Invoke();
}

void UI_Panel_QuestClearThumbnail_PopUp_Item::Create() { Hide(); }
// A lent pop-up stays hidden until it is filled, so the previous quest's text never flashes up.
void UI_Panel_QuestClearThumbnail_PopUp_Item::GetFromPool() { Hide(); }
void UI_Panel_QuestClearThumbnail_PopUp_Item::ReturnToPool() { Hide(); }

void UI_Panel_QuestClearThumbnail_PopUp_Item::Hide() { QuestPanels::SetShown(GameObject(), false); }

void UI_Panel_QuestClearThumbnail_PopUp_Item::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "targetQuestImage", targetQuestImage);
    Engine::Field(v, "targetQuestDescription", targetQuestDescription);
    Engine::Field(v, "clearTextColor", clearTextColor);
}
