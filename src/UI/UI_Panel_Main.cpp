/*
 * Ties the panel's references to the names under which content sets them; it holds no other
 * behaviour.
 */
#include "UI/UI_Panel_Main.h"

#include "Managers/CurrencyView.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/InventoryPanels/LevelView.h"
#include "UI/Quests/UI_Panel_Quest.h"
#include "UI/Quests/UI_Panel_QuestClear.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp.h"

// Content refers to these fields by the quoted names, so a name here and the one in the content
// must change together.
void UI_Panel_Main::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "LevelView", LevelView);
    Engine::Field(v, "CurrencyView", CurrencyView);
    Engine::Field(v, "InventoryView", InventoryView);
    Engine::Field(v, "UI_Panel_Quest", UI_Panel_Quest);
    Engine::Field(v, "UI_Panel_QuestClear", UI_Panel_QuestClear);
    Engine::Field(v, "UI_Panel_QuestClearThumbnail_PopUp", UI_Panel_QuestClearThumbnail_PopUp);
    Engine::Field(v, "UI_Item_QuestGuide", UI_Item_QuestGuide);
}
