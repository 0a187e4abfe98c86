#include "UI/UI_Panel_Main.h"

#include "Managers/CurrencyView.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/InventoryPanels/LevelView.h"

void UI_Panel_Main::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "LevelView", LevelView);
    Engine::Field(v, "CurrencyView", CurrencyView);
    Engine::Field(v, "InventoryView", InventoryView);
}
