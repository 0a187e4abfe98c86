#include "Managers/CurrencyView.h"

#include <string>

#include "Engine/Core/Reflect.h"
#include "Engine/UI/Text.h"

namespace {
// Icons of the rich-text sprite sheet: 158 the coin, 4 the red gem, 2 the diamond.
void Show(Engine::Text* label, const char* icon, int balance) {
    if (label) label->SetText(std::string(icon) + " " + std::to_string(balance));
}
}  // namespace

void CurrencyView::UpdateUI() {
    if (!viewModel) return;
    Show(GoldText.Get(), "<sprite=158>", viewModel->GoldCount());
    Show(RedGemText.Get(), "<sprite=4>", viewModel->RedGemCount());
    Show(DiamondText.Get(), "<sprite=2>", viewModel->DiamondCount());
}

void CurrencyView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "GoldText", GoldText);
    Engine::Field(v, "RedGemText", RedGemText);
    Engine::Field(v, "DiamondText", DiamondText);
}
