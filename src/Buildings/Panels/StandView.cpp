/*
 * Writes the stand's product count into its panel text, doing nothing while the view model or text
 * is missing.
 */
#include "Buildings/Panels/StandView.h"

#include <string>

#include "Engine/Render/WorldText.h"

void StandView::UpdateUI() {
    if (viewModel && remainedProductCountText)
        remainedProductCountText->SetText(std::to_string(viewModel->RemainedProductCount()));
}

void StandView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "remainedProductCountText", remainedProductCountText);
}
