/*
 * Builds a stand's parts from its settings and data asset and joins them up. RegisterReference
 * makes the parts and ties the trade zones and the event handlers to the shelf's inventory module.
 * Initialize shows the starting stock, and after that the inventory's events drive the shelf and
 * the panel. Without a data asset the set-up stops early and the inventory stays null, which
 * Initialize, Update and CoinsInFlightToPad test for.
 */
#include "Buildings/Stand.h"

#include "Buildings/Inventories/StandInventoryModule.h"
#include "Buildings/Panels/StandModel.h"
#include "Buildings/Panels/StandViewModel.h"
#include "Buildings/Stats/StandStatsModule.h"
#include "Buildings/Trade/TradeZone.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"
#include "UI/TutorialReports.h"

// Defined here, where the types behind the unique_ptr members are complete; the header only
// forward-declares them.
Stand::Stand() = default;
Stand::~Stand() = default;

void Stand::RegisterReference(IItemFactory* itemFactory) {
    const DataManager* data = DataManager::Instance();
    // ProductA picks the StandA asset, and any other input type picks the StandB one.
    _standDataSo = _standCustomSetting.InputItemType == EItemType::ProductA ? data->StandADataSo : data->StandBDataSo;
    if (!_standDataSo) {
        Engine::Log::Error("Stand " + GameObject()->Name() + ": the data holder has no stand data for it");
        return;
    }
    _itemFactory = itemFactory;
    _materialType = _standCustomSetting.MaterialType;
    // The keys come first because the unlock zone, the inventory and the trade zones are handed
    // them below. Building type StandA with material B gives StandA_B.
    SetBuildingKey(ParserModule::ParseEnumToString(_standDataSo->BuildingType, _materialType));
    SetInputItemKey(ParserModule::ParseEnumToString(_standCustomSetting.InputItemType, _materialType));
    SetOutputItemKey(ParserModule::ParseEnumToString(_standCustomSetting.OutputItemType, _materialType));

    SetUnlockZoneModule(GetComponent<::UnlockZoneModule>());
    if (::UnlockZoneModule* unlock = UnlockZoneModule()) unlock->RegisterReference(BuildingKey());
    _standStatsModule = std::make_unique<StandStatsModule>(_standDataSo, _standCustomSetting);
    Engine::Transform* shelf = _standDefaultSetting.standInventory.Get();
    // The module gets a bare pointer to the stats. They are declared before it in the class, so
    // they are destroyed after it; keep that order.
    _standInventoryModule = std::make_unique<StandInventoryModule>(shelf, shelf, _standStatsModule.get(), itemFactory,
                                                                   InputItemKey(), OutputItemKey(), BuildingKey());

    _standModel = std::make_unique<StandModel>();
    _standViewModel = std::make_unique<StandViewModel>(*_standModel);
    if (::StandView* view = _standDefaultSetting.standView.Get()) view->BindViewModel(_standViewModel.get());

    WireTradeZones();

    _standInventoryModule->OnInventoryCountChanged().Subscribe([this] { UpdateViewModel(); });
    _standInventoryModule->OnMoneyReceived().Subscribe([this](int value) { HandleOnMoneyReceived(value); });
    _standInventoryModule->OnUpdateStackedItem.Subscribe([this](int value) { HandleOnUpdateStackedItem(value); });
}

void Stand::WireTradeZones() {
    Engine::Transform* shelf = _standInventoryModule->ReceiverTransform();
    StandInventoryModule* store = _standInventoryModule.get();
    _tradeZonePlayer = ComponentOn<TradeZone>(_standDefaultSetting.TradeZone_Player.Get());
    _tradeZoneNpc = ComponentOn<TradeZone>(_standDefaultSetting.TradeZone_NPC.Get());
    _unlockZonePlayer = ComponentOn<TradeZone>(_standDefaultSetting.UnlockZone_Player.Get());
    for (TradeZone* zone : {_tradeZonePlayer.Get(), _tradeZoneNpc.Get()})
        if (zone) zone->RegisterReference(this, shelf, store, store, BuildingKey(), InputItemKey());
    // The unlock pad deals in money, not cans: it gets the money key and its own transform, where
    // the two zones above get the shelf and the input item's key.
    if (TradeZone* pad = _unlockZonePlayer.Get())
        pad->RegisterReference(this, _standDefaultSetting.UnlockZone_Player.Get(), store, store, BuildingKey(),
                               InventoryModule::MoneyKey());
}

// Shows the stock as it stands now, without waiting for an event from the inventory.
void Stand::Initialize() {
    if (!_standInventoryModule) return;
    HandleOnUpdateStackedItem(_standInventoryModule->CurrentInventorySize());
    UpdateViewModel();
}

void Stand::Update() {
    if (!_standInventoryModule) return;
    _standInventoryModule->Tick();
    if (::UnlockZoneModule* unlock = UnlockZoneModule()) unlock->UpdateViewModel();
}

// After every Update of the frame, so coins the player sent this frame count already.
void Stand::LateUpdate() { KeepUnlockRemainder(); }

int Stand::CoinsInFlightToPad() const { return _standInventoryModule ? _standInventoryModule->TempMoney() : 0; }

// One test is enough: RegisterReference builds the inventory before the view model, so a view
// model implies an inventory.
void Stand::UpdateViewModel() {
    if (_standViewModel) _standViewModel->UpdateValues(_standInventoryModule->GetItemCount(InputItemKey()));
}

void Stand::HandleOnUpdateStackedItem(int value) {
    ShowStock(_standCustomSetting.SpawnedItem, value);
    TutorialReports::ComplateThing(TutorialProcessState::UnlockFirstPlacePorduce);
}

void Stand::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_standDefaultSetting", _standDefaultSetting);
    Engine::Field(v, "_standCustomSetting", _standCustomSetting);
}
