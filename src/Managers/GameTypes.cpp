// Every component and data asset type of the game that content may name, and the data asset
// each CSV table becomes. A new one is added here, nowhere else.
#include "Managers/GameTypes.h"

#include "Ads/AD2AddCoin.h"
#include "Ads/AD30S.h"
#include "Ads/ButtonOpenAD.h"
#include "Buildings/Kitchen.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Panels/KitchenView.h"
#include "Buildings/Panels/StandView.h"
#include "Buildings/Stand.h"
#include "Buildings/Trade/NPCPaymentZone.h"
#include "Buildings/Trade/NPCTradeZone.h"
#include "Buildings/Trade/PaymentZone.h"
#include "Buildings/Trade/PlayerPaymentZone.h"
#include "Buildings/Trade/PlayerTradeZone.h"
#include "Buildings/Trade/TradeZone.h"
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"
#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Buildings/Unlock/UnlockZoneView.h"
#include "Buildings/Upgrade/UpgradeZone.h"
#include "Creatures/Appearance/NPCAppearance.h"
#include "Creatures/Battle/AttackTrigger.h"
#include "Creatures/Battle/Weapon.h"
#include "Creatures/Cashier.h"
#include "Creatures/CarriedStack.h"
#include "Creatures/DamageFlashModule.h"
#include "Creatures/MonsterHealthBar.h"
#include "Creatures/DeliveryMan.h"
#include "Creatures/Guest.h"
#include "Creatures/Monster.h"
#include "Creatures/Player.h"
#include "Engine/Content/TypeRegistry.h"
#include "Items/Item.h"
#include "Managers/CurrencyView.h"
#include "Managers/DataAssets/BuildingDataSO.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataAssets/GameData.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Managers/DataAssets/LevelTemplateSO.h"
#include "Managers/DataAssets/ZoneDataSO.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Stages/BuildingController.h"
#include "Stages/CameraController.h"
#include "Stages/CreatureController.h"
#include "Stages/HuntingAreaObstacleAnimator.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/ObjectTrackingTargetModule.h"
#include "Stages/StageController.h"
#include "Stages/StageTravel.h"
#include "Stages/VillageZoneController.h"
#include "UI/Blender.h"
#include "UI/ChainsawShake.h"
#include "UI/Hunter.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/InventoryPanels/LevelView.h"
#include "UI/MusicManager.h"
#include "UI/ReturnHome.h"
#include "UI/SaveNotice.h"
#include "UI/Exchange/GemExchangeButton.h"
#include "UI/Exchange/UI_Panel_GemExchange.h"
#include "UI/Settings/SettingsButton.h"
#include "UI/Settings/UI_Panel_Settings.h"
#include "UI/StageBanner.h"
#include "UI/UIManager.h"
#include "UI/UIPopup.h"
#include "UI/Upgrade/UI_Panel_BuildingEnhancement.h"
#include "UI/UI_Panel_Main.h"
#include "UI/VFXManager.h"
#include "UI/Quests/QuestFlow.h"
#include "UI/Quests/QuestTable.h"
#include "UI/Quests/UI_Panel_Quest.h"
#include "UI/Quests/UI_Panel_QuestClear.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp_Item.h"
#include "UI/Quests/UI_Panel_QuestInfoItem.h"
#include "UI/Quests/UI_QuestMain.h"
#include "UI/Quests/UI_QuestThumnail.h"
#include "UI/Tutorial/NextGoalPointer.h"
#include "UI/Tutorial/TutorialHand.h"
#include "UI/Tutorial/TutorialMoudle.h"
#include "UI/Tutorial/UI_Panel_Tutorial_Initial.h"
#include "UI/Tutorial/UI_Panel_Tutorial_Joystick.h"
#include "UI/Tutorial/UI_Tutorial.h"
#include "UI/Workers/UI_AINpcPanel.h"
#include "UI/Workers/UI_AINpcPanelButton.h"

// Fills the caller's registry in place and returns nothing. Each call passes the class itself as a
// template argument, so the class must be declared by one of the includes above: a new entry
// usually takes two edits here, the include and the call. The header only forward declares the
// registry, which keeps this long include list out of the code that calls this function.
// Components go in through AddComponent and data assets through AddDataAsset; the last step hands
// over the function that turns a CSV table into an asset. No call takes a result from an earlier
// one.
void RegisterGameTypes(Engine::TypeRegistry& types) {
    // The game root and its managers.
    types.AddComponent<GameManager>();
    types.AddComponent<DataManager>();
    types.AddComponent<CurrencyView>();
    // The stage and its controllers.
    types.AddComponent<StageController>();
    types.AddComponent<BuildingController>();
    types.AddComponent<HuntingZoneController>();
    types.AddComponent<CreatureController>();
    types.AddComponent<VillageZoneController>();
    types.AddComponent<ObjectTrackingTargetModule>();
    types.AddComponent<CameraController>();
    // HuntingZone and the HuntingZoneController above are two classes with an entry each; adding
    // one does not bring in the other.
    types.AddComponent<HuntingZone>();
    // The buildings, their pads and panels.
    types.AddComponent<Kitchen>();
    types.AddComponent<Stand>();
    types.AddComponent<ManagementDesk>();
    types.AddComponent<BuildingUnlockZoneModule>();
    types.AddComponent<HuntingZoneUnlockZoneModule>();
    types.AddComponent<UnlockZoneView>();
    types.AddComponent<KitchenView>();
    types.AddComponent<StandView>();
    // Where goods and payments change hands.
    types.AddComponent<TradeZone>();
    // A call names one exact class. The TradeZone entry mentions neither the player nor the NPC
    // variant, so each has a line of its own, and a further variant needs one too. The payment
    // zones below follow the same pattern.
    types.AddComponent<PlayerTradeZone>();
    types.AddComponent<NPCTradeZone>();
    types.AddComponent<PaymentZone>();
    types.AddComponent<PlayerPaymentZone>();
    types.AddComponent<NPCPaymentZone>();
    // Creatures and items.
    types.AddComponent<Player>();
    types.AddComponent<CarriedStack>();
    types.AddComponent<Cashier>();
    types.AddComponent<DeliveryMan>();
    types.AddComponent<Item>();
    // Monsters, the gates of their grounds, and the player's weapon.
    types.AddComponent<Monster>();
    types.AddComponent<DamageFlashModule>();
    types.AddComponent<MonsterHealthBar>();
    types.AddComponent<HuntingAreaObstacleAnimator>();
    types.AddComponent<Weapon>();
    types.AddComponent<AttackTrigger>();
    // Guests and the outfits NPCs wear.
    types.AddComponent<Guest>();
    types.AddComponent<NPCAppearance>();
    // The interface and its effects.
    types.AddComponent<UIManager>();
    types.AddComponent<UI_Panel_Main>();
    types.AddComponent<SaveNotice>();
    // These three are written with their namespace because they are declared in
    // UI::InventoryPanels and this function stands outside it. The panels around them are named
    // without one.
    types.AddComponent<UI::InventoryPanels::InventoryView>();
    types.AddComponent<UI::InventoryPanels::CurrentInventoryCountView>();
    types.AddComponent<UI::InventoryPanels::LevelView>();
    types.AddComponent<UIPopup>();
    types.AddComponent<ReturnHome>();
    types.AddComponent<MusicManager>();
    types.AddComponent<VFXManager>();
    types.AddComponent<Blender>();
    types.AddComponent<ChainsawShake>();
    types.AddComponent<Hunter>();
    // Quests, the tutorial and the worker panel.
    types.AddComponent<QuestFlow>();
    types.AddComponent<UI_Panel_Quest>();
    // The spelling is the class's own and matches its header, UI_QuestThumnail.h. Correcting it on
    // this line alone would not compile.
    types.AddComponent<UI_QuestThumnail>();
    types.AddComponent<UI_QuestMain>();
    types.AddComponent<UI_Panel_QuestInfoItem>();
    types.AddComponent<UI_Panel_QuestClear>();
    types.AddComponent<UI_Panel_QuestClearThumbnail_PopUp>();
    // Differs from the entry before it only by the _Item ending. Both classes exist and both are
    // listed, so neither line is a duplicate.
    types.AddComponent<UI_Panel_QuestClearThumbnail_PopUp_Item>();
    // Spelled as the class and its header spell it; a rename has to change the declaration, the
    // include and this line together.
    types.AddComponent<TutorialMoudle>();
    types.AddComponent<UI_Tutorial>();
    types.AddComponent<UI_Panel_Tutorial_Initial>();
    types.AddComponent<UI_Panel_Tutorial_Joystick>();
    types.AddComponent<TutorialHand>();
    types.AddComponent<NextGoalPointer>();
    types.AddComponent<UI_AINpcPanel>();
    types.AddComponent<UI_AINpcPanelButton>();
    // Advertising.
    types.AddComponent<AD2AddCoin>();
    types.AddComponent<AD30S>();
    types.AddComponent<ButtonOpenAD>();
    // Settings.
    types.AddComponent<UI_Panel_Settings>();
    types.AddComponent<SettingsButton>();
    // The gem exchange.
    types.AddComponent<UI_Panel_GemExchange>();
    types.AddComponent<GemExchangeButton>();
    // Building upgrades and the trip to the next stage.
    types.AddComponent<UpgradeZone>();
    types.AddComponent<UI_Panel_BuildingEnhancement>();
    types.AddComponent<StageTravel>();
    types.AddComponent<StageBanner>();

    // Data assets.
    types.AddDataAsset<LevelTemplateSO>();
    // No include above carries the name PlayerDataSO. The class arrives through a header with
    // another name, as do several of the data assets below, so search for the declaration rather
    // than for a file of that name.
    types.AddDataAsset<PlayerDataSO>();
    types.AddDataAsset<GuestDataSO>();
    types.AddDataAsset<DeliveryManDataSO>();
    types.AddDataAsset<MonsterDataSO>();
    types.AddDataAsset<KitchenDataSO>();
    types.AddDataAsset<StandDataSO>();
    types.AddDataAsset<ManagementDeskDataSO>();
    types.AddDataAsset<HuntingZoneDataSO>();
    // This class ends in "So" where its neighbours end in "SO". C++ names are case-sensitive, so
    // the difference has to stay.
    types.AddDataAsset<GuestSpawnZoneDataSo>();
    types.AddDataAsset<ItemDataSO>();
    // GameData has two roles here: it is a data asset type in its own right, and its FromTable
    // also builds the asset for the tables that the maker below does not single out.
    types.AddDataAsset<GameData>();
    // The lambda captures nothing, so it can be kept and called after this function has returned
    // without referring to anything that is gone. It has no written return type, so C++ deduces
    // one and requires every return statement to agree on it exactly. A branch added for another
    // table must therefore return the same type as the two here, or the lambda needs an explicit
    // return type.
    types.SetTableAssetMaker([](const std::string& name, const Engine::CsvTable& table) {
        // The quest table's content check reads its rows as quests.
        if (name == "QuestData") return QuestDataTable::FromTable(table);
        // Reached by every name except the exact text "QuestData"; the comparison is
        // case-sensitive, so "questData" or "QuestData2" would end up here too. The name is passed
        // along because this one function serves many tables, while the quest branch needs only
        // the rows.
        return GameData::FromTable(name, table);
    });
}
