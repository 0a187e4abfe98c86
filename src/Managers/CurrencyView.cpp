/*
 * Writes the three balances into their rich-text labels, each as a sprite tag, a space and the
 * shortened number. UpdateUI pulls the counts from the view model, and BalanceText does the
 * shortening without touching any view state.
 */
#include "Managers/CurrencyView.h"

#include <string>

#include "Engine/Core/Reflect.h"
#include "Engine/UI/Text.h"

namespace {
// Icons of the rich-text sprite sheet: 158 the coin, 4 the red gem, 2 the diamond.
void Show(Engine::Text* label, const char* icon, int balance) {
    if (label) label->SetText(std::string(icon) + " " + CurrencyView::BalanceText(balance));
}
}  // namespace

std::string CurrencyView::BalanceText(int balance) {
    // Cut, never rounded up: a balance is never shown as more than it is.
    const auto cut = [](long long value, long long unit, int decimals, const char* suffix) {
        // Integer division drops the digits below the last one shown. 2,058,000,000 with two
        // decimals has a step of 10,000,000, so kept is 205, whole 2 and part 5.
        const long long step = unit / (decimals == 2 ? 100 : 10);
        const long long kept = value / step;
        const long long whole = kept / (decimals == 2 ? 100 : 10), part = kept % (decimals == 2 ? 100 : 10);
        std::string digits = std::to_string(part);
        // Without the padding, that part of 5 would read as 2.5B instead of 2.05B.
        if (decimals == 2 && part < 10) digits = "0" + digits;
        return std::to_string(whole) + "." + digits + suffix;
    };
    if (balance < 10'000'000) return std::to_string(balance);
    // 999,999,999 still lands here and shows as 999.9M.
    if (balance < 1'000'000'000) return cut(balance, 1'000'000, 1, "M");
    return cut(balance, 1'000'000'000, 2, "B");
}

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
