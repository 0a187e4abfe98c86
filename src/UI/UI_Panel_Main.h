#pragma once
// The heads-up panel over the stage: the views that game code feeds.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

class CurrencyView;
namespace UI::InventoryPanels {
class InventoryView;
class LevelView;
}  // namespace UI::InventoryPanels

class UI_Panel_Main : public Engine::Component {
public:
    // Set in the scene. The level badge is never bound, so it shows what the scene gives it.
    Engine::Ref<::UI::InventoryPanels::LevelView> LevelView;
    Engine::Ref<::CurrencyView> CurrencyView;
    Engine::Ref<::UI::InventoryPanels::InventoryView> InventoryView;

    void RegisterReference() {}

    void Reflect(Engine::FieldVisitor& v) override;
};
