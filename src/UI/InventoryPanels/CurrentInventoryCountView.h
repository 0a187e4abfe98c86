#pragma once
// How full the player's bag is: "3/10", "MAX" in red when full, hidden when empty. The
// label is a canvas text (on a panel) or a world text (over the player's head); an optional
// bar image fills with the same share.
#include <optional>

#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Render/WorldText.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"
#include "UI/InventoryPanels/CurrentInventoryCountViewModel.h"

namespace UI::InventoryPanels {

class CurrentInventoryCountView : public Modules::DesignPatterns::MVVMs::RedrawingView<CurrentInventoryCountViewModel> {
public:
    void Reflect(Engine::FieldVisitor& v) override;

    Engine::Text* Text() const { return _text.Get(); }
    void SetText(Engine::Text* text) { _text = text; }
    void SetFill(Engine::Image* fill) { _fill = fill; }
    Engine::WorldText* WorldText() const { return _worldText.Get(); }
    void SetWorldText(Engine::WorldText* text) { _worldText = text; }

private:
    void UpdateUI() override;
    void SetShown(bool shown);

    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::WorldText> _worldText;
    // The world text's own colour, taken back once the bag is no longer full.
    std::optional<Engine::Color> _worldTextColor;
};

}  // namespace UI::InventoryPanels
