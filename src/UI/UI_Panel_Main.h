#pragma once
// The heads-up panel over the stage: the views that game code feeds.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "UI/Quests/UI_Item_QuestGuide.h"

class CurrencyView;
namespace UI::InventoryPanels {
class InventoryView;
class LevelView;
}  // namespace UI::InventoryPanels
class UI_Panel_Quest;
class UI_Panel_QuestClear;
class UI_Panel_QuestClearThumbnail_PopUp;

class UI_Panel_Main : public Engine::Component {
public:
    // Set in the scene. The level badge is never bound, so it shows what the scene gives it.
    Engine::Ref<::UI::InventoryPanels::LevelView> LevelView;
    Engine::Ref<::CurrencyView> CurrencyView;
    Engine::Ref<::UI::InventoryPanels::InventoryView> InventoryView;
    // The quest card with its window, the reward panel and the pop-ups; the guide entries are
    // kept for the content and read by nothing.
    Engine::Ref<::UI_Panel_Quest> UI_Panel_Quest;
    Engine::Ref<::UI_Panel_QuestClear> UI_Panel_QuestClear;
    Engine::Ref<::UI_Panel_QuestClearThumbnail_PopUp> UI_Panel_QuestClearThumbnail_PopUp;
    std::vector<::UI_Item_QuestGuide> UI_Item_QuestGuide;

    void RegisterReference() {}

    void Reflect(Engine::FieldVisitor& v) override;
};
