#pragma once
// The balances on the main panel: gold, and the red gems and diamonds that upgrades and the
// gem exchange spend.
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Managers/CurrencyViewModel.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"

namespace Engine {
class Text;
}

class CurrencyView : public Modules::DesignPatterns::MVVMs::RedrawingView<CurrencyViewModel> {
public:
    // Rich-text labels set in the scene; a missing one is left out.
    Engine::Ref<Engine::Text> GoldText;
    Engine::Ref<Engine::Text> RedGemText;
    Engine::Ref<Engine::Text> DiamondText;

    // A balance as the pills show it: whole up to 9,999,999, then in millions or billions
    // (12.3M, 2.14B), so the largest still fits its pill.
    static std::string BalanceText(int balance);

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UpdateUI() override;
};
