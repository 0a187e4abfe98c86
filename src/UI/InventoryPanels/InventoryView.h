#pragma once
// The carried-goods row on the main panel: one icon-and-count label per good, shown only
// while the player carries some of it.
#include <array>
#include <optional>

#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"
#include "UI/InventoryPanels/InventoryViewModel.h"

namespace Engine {
class Text;
}

namespace UI::InventoryPanels {

class InventoryView : public Modules::DesignPatterns::MVVMs::RedrawingView<InventoryViewModel> {
public:
    Engine::Ref<Engine::Text> TomatoText;
    Engine::Ref<Engine::Text> CucumberText;
    Engine::Ref<Engine::Text> BeanText;
    Engine::Ref<Engine::Text> TomatoCanText;
    Engine::Ref<Engine::Text> CucumberCanText;
    Engine::Ref<Engine::Text> BeanCanText;

    void SetPackShownLabels(bool pack) { _packShownLabels = pack; }
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UpdateUI() override;
    void PackShownLabels();

    // With packing on, the labels' places as laid out in content are slots that the shown
    // goods fill from the first one, so the row has no holes where a good is missing.
    bool _packShownLabels = false;
    std::optional<std::array<Engine::Vector2, 6>> _slots;
};

}  // namespace UI::InventoryPanels
