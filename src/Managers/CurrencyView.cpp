#include "Managers/CurrencyView.h"

#include <string>

#include "Engine/Core/Reflect.h"
#include "Engine/UI/Text.h"

// 158 is the coin icon in the rich-text sprite sheet.
void CurrencyView::UpdateUI() {
    Modules::DesignPatterns::MVVMs::ITextSink* sink = GoldText ? GoldText : (_goldLabel.label ? &_goldLabel : nullptr);
    if (sink && viewModel) sink->SetText("<sprite=158> " + std::to_string(viewModel->GoldCount()));
}

void CurrencyView::CanvasLabel::SetText(std::string text) {
    if (label) label->SetText(std::move(text));
}

void CurrencyView::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "GoldText", _goldLabel.label); }
