#pragma once
// The player's level badge: the level, "exp / max" and a bar.
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"
#include "UI/InventoryPanels/LevelViewModel.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace UI::InventoryPanels {

class LevelView : public Modules::DesignPatterns::MVVMs::RedrawingView<LevelViewModel> {
public:
    Engine::Ref<Engine::Text> CurrentLevelText;
    Engine::Ref<Engine::Text> CurrentExpText;
    Engine::Ref<Engine::Slider> CurrentExpSlider;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UpdateUI() override;
};

}  // namespace UI::InventoryPanels
