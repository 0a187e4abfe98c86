#pragma once
// The gold balance on the main panel.
#include <string>

#include "Engine/Core/Reflect.h"
#include "Managers/CurrencyViewModel.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"
#include "Modules/DesignPatterns/MVVMs/ITextSink.h"

namespace Engine {
class Text;
}

class CurrencyView : public Modules::DesignPatterns::MVVMs::BaseView<CurrencyViewModel> {
public:
    // Where the balance is written. Content sets a canvas label under the same name; code may
    // hand over any other sink, which then wins.
    Modules::DesignPatterns::MVVMs::ITextSink* GoldText = nullptr;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void BindUIElements() override { UpdateUI(); }
    void OnViewModelPropertyChanged(Modules::DesignPatterns::MVVMs::BaseModel*,
                                    const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs&) override {
        UpdateUI();
    }

private:
    void UpdateUI();

    struct CanvasLabel : Modules::DesignPatterns::MVVMs::ITextSink {
        Engine::Text* label = nullptr;
        void SetText(std::string text) override;
    };
    CanvasLabel _goldLabel;
};
