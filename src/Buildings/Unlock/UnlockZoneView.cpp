#include "Buildings/Unlock/UnlockZoneView.h"

#include <string>

#include "Engine/Render/WorldBar.h"
#include "Engine/Render/WorldText.h"

void UnlockZoneView::UpdateUI() {
    if (!viewModel) return;
    const int gold = viewModel->Gold();
    const int maxGold = viewModel->MaxGold();
    // What is still needed, after a space that keeps it off the coin beside it.
    if (MaxGoldText) MaxGoldText->SetText(" " + std::to_string(maxGold - gold));
    if (maxGold != 0 && GoldSlider) GoldSlider->SetFill(static_cast<float>(gold) / static_cast<float>(maxGold));
}

void UnlockZoneView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "MaxGoldText", MaxGoldText);
    Engine::Field(v, "GoldSlider", GoldSlider);
}
