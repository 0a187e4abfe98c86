/*
 * Draws the level, the experience text and the experience bar from the view model, each only if it
 * is set.
 */
#include "UI/InventoryPanels/LevelView.h"

#include <string>

#include "Engine/Core/Reflect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

namespace UI::InventoryPanels {

// Redraws everything each time: 30 of 120 gives "30 / 120" and a bar value of 0.25. The division
// is done in float, as whole numbers would give 0 until the bar is full.
void LevelView::UpdateUI() {
    if (!viewModel) return;
    if (CurrentLevelText) CurrentLevelText->SetText(std::to_string(viewModel->CurrentLevel()));
    // Written even when the maximum is 0, unlike the bar.
    if (CurrentExpText)
        CurrentExpText->SetText(std::to_string(viewModel->CurrentExp()) + " / " + std::to_string(viewModel->MaxExp()));
    // With no maximum the bar keeps what it shows.
    if (CurrentExpSlider && viewModel->MaxExp() != 0)
        CurrentExpSlider->SetValue(static_cast<float>(viewModel->CurrentExp()) /
                                   static_cast<float>(viewModel->MaxExp()));
}

void LevelView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "CurrentLevelText", CurrentLevelText);
    Engine::Field(v, "CurrentExpText", CurrentExpText);
    Engine::Field(v, "CurrentExpSlider", CurrentExpSlider);
}

}  // namespace UI::InventoryPanels

using UI::InventoryPanels::LevelView;
