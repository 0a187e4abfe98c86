/*
 * Redraws a kitchen's panel from its view model, skipping a text or bar that is not set.
 */
#include "Buildings/Panels/KitchenView.h"

#include <string>

#include "Engine/Render/WorldBar.h"
#include "Engine/Render/WorldText.h"

void KitchenView::UpdateUI() {
    if (!viewModel) return;
    if (remainedMaterialCountText)
        remainedMaterialCountText->SetText(std::to_string(viewModel->RemainedMaterialCount()));
    // Without a lead time the bar keeps its last fill.
    const float leadTime = viewModel->ProductLeadTime();
    // The fill is the share of the lead time that has passed: 1.5 s of 3 s gives 0.5.
    if (leadTime != 0.f && elapsedTimeSlider) elapsedTimeSlider->SetFill(viewModel->ElapsedTime() / leadTime);
}

void KitchenView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "remainedMaterialCountText", remainedMaterialCountText);
    Engine::Field(v, "elapsedTimeSlider", elapsedTimeSlider);
}
