#pragma once
// How full the player's bag is: "3/10", "MAX" in red when full, hidden when empty. An
// optional bar image fills with the same share.
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"
#include "UI/InventoryPanels/CurrentInventoryCountViewModel.h"

namespace UI::InventoryPanels {

class CurrentInventoryCountView : public Modules::DesignPatterns::MVVMs::BaseView<CurrentInventoryCountViewModel> {
public:
    void Reflect(Engine::FieldVisitor& v) override;

    Engine::Text* Text() const { return _text.Get(); }
    void SetText(Engine::Text* text) { _text = text; }
    void SetFill(Engine::Image* fill) { _fill = fill; }

protected:
    void BindUIElements() override { UpdateUI(); }
    void OnViewModelPropertyChanged(Modules::DesignPatterns::MVVMs::BaseModel*,
                                    const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs&) override {
        UpdateUI();
    }

private:
    void UpdateUI();
    void SetShown(bool shown);

    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Image> _fill;
};

}  // namespace UI::InventoryPanels
