#pragma once
// The gold balance on the main panel.
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Managers/CurrencyViewModel.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"

namespace Engine {
class Text;
}

class CurrencyView : public Modules::DesignPatterns::MVVMs::RedrawingView<CurrencyViewModel> {
public:
    // The rich-text label the balance is written to, set in the scene.
    Engine::Ref<Engine::Text> GoldText;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UpdateUI() override;
};
