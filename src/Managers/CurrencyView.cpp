#include "Managers/CurrencyView.h"

#include <string>

#include "Engine/Core/Reflect.h"
#include "Engine/UI/Text.h"

// 158 is the coin icon in the rich-text sprite sheet.
void CurrencyView::UpdateUI() {
    if (GoldText && viewModel) GoldText->SetText("<sprite=158> " + std::to_string(viewModel->GoldCount()));
}

void CurrencyView::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "GoldText", GoldText); }
