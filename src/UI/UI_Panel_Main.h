#pragma once
// The heads-up panel over the stage: the views that game code feeds.
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflect.h"

class CurrencyView;
namespace UI::InventoryPanels {
class InventoryView;
class LevelView;
}  // namespace UI::InventoryPanels

class UI_Panel_Main : public Engine::Component {
public:
    // Set in the scene. The level badge is never bound, so it shows what the scene gives it.
    ::UI::InventoryPanels::LevelView* LevelView = nullptr;
    ::CurrencyView* CurrencyView = nullptr;
    ::UI::InventoryPanels::InventoryView* InventoryView = nullptr;

    void RegisterReference() {}

    void Reflect(Engine::FieldVisitor& v) override;
};
