#pragma once
// The gold balance on the main panel.
#include "Managers/CurrencyViewModel.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"
#include "Modules/DesignPatterns/MVVMs/ITextSink.h"

class CurrencyView : public Modules::DesignPatterns::MVVMs::BaseView<CurrencyViewModel> {
public:
    // The label; set in the scene once the canvas text exists.
    Modules::DesignPatterns::MVVMs::ITextSink* GoldText = nullptr;

protected:
    void BindUIElements() override { UpdateUI(); }
    void OnViewModelPropertyChanged(Modules::DesignPatterns::MVVMs::BaseModel*,
                                    const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs&) override {
        UpdateUI();
    }

private:
    void UpdateUI();
};
