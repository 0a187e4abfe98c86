/*
 * Builds a kitchen's stats, stores, production and zones, then drives them each frame. Material
 * enters one store through the trade zones, production works from it into the product store, and
 * takers are served from there. The parts report back through events, which refresh the panel, the
 * stock objects and the machine's visual. RegisterReference must run first: without kitchen data
 * it leaves the modules null, and Initialize, Update and the stock queries test for that.
 */
#include "Buildings/Kitchen.h"

#include <algorithm>

#include "Buildings/Inventories/KitchenMaterialInventoryModule.h"
#include "Buildings/Inventories/KitchenProductInventoryModule.h"
#include "Buildings/Panels/KitchenModel.h"
#include "Buildings/Panels/KitchenViewModel.h"
#include "Buildings/Production/KitchenProductModule.h"
#include "Buildings/Stats/KitchenStatsModule.h"
#include "Buildings/Trade/TradeZone.h"
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Managers/DataManager.h"

// Defined here, where the module types are complete: the header only forward-declares them, and
// the unique_ptr members need the full types to delete what they own.
Kitchen::Kitchen() = default;
Kitchen::~Kitchen() = default;

// Null means no kitchen can be set up for this type; Material always ends that way. The data
// manager must exist before this is called.
const KitchenDataSO* Kitchen::DataFor(EItemType outputItemType) {
    const DataManager* data = DataManager::Instance();
    switch (outputItemType) {
        case EItemType::ProductA:
            return data->KitchenADataSo;
        case EItemType::ProductB:
            return data->KitchenBDataSo;
        case EItemType::ProductC:
            return data->KitchenCDataSo;
        case EItemType::Material:
            break;
    }
    return nullptr;
}

void Kitchen::RegisterReference(IItemFactory* itemController) {
    _itemFactory = itemController;
    _kitchenDataSO = DataFor(_kitchenCustomSetting.OutputItemType);
    if (!_kitchenDataSO) {
        // Without its data the kitchen has no key, capacity or lead time: it stays a shell.
        Engine::Log::Error("Kitchen " + GameObject()->Name() + ": no kitchen data for the output type " +
                           Engine::EnumToString(_kitchenCustomSetting.OutputItemType) +
                           "; a kitchen must make a product");
        return;
    }
    _kitchenStatsModule = std::make_unique<KitchenStatsModule>(_kitchenDataSO, _kitchenCustomSetting);
    _materialType = _kitchenStatsModule->MaterialType();
    // The keys have to be set before the stores are built, because InputItemKey(), OutputItemKey()
    // and BuildingKey() are read back below as arguments for the stores, production and zones.
    SetBuildingKey(_kitchenStatsModule->BuildingKey());
    SetInputItemKey(_kitchenStatsModule->InputItemKey());
    SetOutputItemKey(_kitchenStatsModule->OutputItemKey());
    // Upgrades play on the building's animator (Upgrade_Coin, Upgrade_Cookie, SpeedUp).
    _kitchenStatsModule->OnTriggetBuildingAnimaiotn = [this](EBuildingAnimatorParameter parameter) {
        HandleOnTriggerBuildingAnimation(parameter);
    };

    Engine::Transform* factory = _kitchenDefaultSetting.KitchenFactory.Get();
    Engine::Transform* stock = _kitchenDefaultSetting.KitchenInventory.Get();
    _kitchenMaterialInventoryModule = std::make_unique<KitchenMaterialInventoryModule>(
        factory, factory, _kitchenStatsModule.get(), itemController, InputItemKey(), OutputItemKey());
    // This store takes in and gives out the same goods, so the output key is passed twice, while
    // the material store gets the input and output keys.
    _kitchenProductInventoryModule = std::make_unique<KitchenProductInventoryModule>(
        stock, stock, _kitchenStatsModule.get(), itemController, OutputItemKey(), OutputItemKey());
    // Production is handed plain pointers to the stats and both stores, so they must be built
    // before it. The header also declares them before it, which means production is destroyed
    // first.
    _kitchenProductModule = std::make_unique<KitchenProductModule>(
        factory, factory, _kitchenStatsModule.get(), _kitchenMaterialInventoryModule.get(),
        _kitchenProductInventoryModule.get(), InputItemKey(), OutputItemKey(),
        _kitchenDefaultSetting.FactoryAnimator.Get());

    // The leading :: picks the class, since inside this class the plain name means the accessor.
    SetUnlockZoneModule(GetComponent<::UnlockZoneModule>());
    if (::UnlockZoneModule* unlock = UnlockZoneModule()) unlock->RegisterReference(BuildingKey());
    WireTradeZones();

    _kitchenProductModule->OnProcessingChanged.Subscribe(
        [this](bool processing) { OnProcessingStateChanged(processing); });
    // The view model is made only further down; UpdateViewModel returns early until then, so an
    // event raised before that leaves the panel alone.
    _kitchenProductModule->OnElapsedTimeChanged.Subscribe([this] { UpdateViewModel(); });
    // The unlock pad delivers into the material store, which is why coins are reported by that
    // store's event and not by the product store's.
    _kitchenMaterialInventoryModule->OnMoneyReceived().Subscribe([this](int value) { HandleOnMoneyReceived(value); });
    _kitchenProductInventoryModule->OnUpdateStackedItem.Subscribe(
        [this](int value) { HandleOnUpdateStackedItem(value); });
    _kitchenMaterialInventoryModule->OnInventoryCountChanged().Subscribe([this] { ShowMaterialStock(); });

    _buildingUnlockZoneModule = GetComponent<BuildingUnlockZoneModule>();

    _kitchenModel = std::make_unique<KitchenModel>();
    // The view model is built on the model, so the model comes first here and in the header, and
    // is destroyed after it.
    _kitchenViewModel = std::make_unique<KitchenViewModel>(*_kitchenModel);
    if (::KitchenView* view = _kitchenDefaultSetting.KitchenView.Get()) view->BindViewModel(_kitchenViewModel.get());
}

// Runs after the stores and keys exist, because the zones are given both. All three zones share
// the same two stores and differ in landing place and wanted goods: the trade zones ask for the
// input material, the pad for money. A zone that is not found is skipped.
void Kitchen::WireTradeZones() {
    Engine::Transform* factory = _kitchenDefaultSetting.KitchenFactory.Get();
    _tradeZonePlayer = ComponentOn<TradeZone>(_kitchenDefaultSetting.TradeZone_Player.Get());
    _tradeZoneNpc = ComponentOn<TradeZone>(_kitchenDefaultSetting.TradeZone_NPC.Get());
    _unlockZonePlayer = ComponentOn<TradeZone>(_kitchenDefaultSetting.UnlockZone_Player.Get());
    // Materials given at either trade zone fly to the machine; takers are served from the counter.
    for (TradeZone* zone : {_tradeZonePlayer.Get(), _tradeZoneNpc.Get()})
        if (zone)
            zone->RegisterReference(this, factory, _kitchenMaterialInventoryModule.get(),
                                    _kitchenProductInventoryModule.get(), BuildingKey(), InputItemKey());
    // Coins paid at the pad land on it and are only counted towards the unlock.
    if (TradeZone* pad = _unlockZonePlayer.Get())
        pad->RegisterReference(this, _kitchenDefaultSetting.UnlockZone_Player.Get(),
                               _kitchenMaterialInventoryModule.get(), _kitchenProductInventoryModule.get(),
                               BuildingKey(), InventoryModule::MoneyKey());
}

void Kitchen::Initialize() {
    // The modules are built together, so this one check also covers the material store and
    // production used by the calls below.
    if (!_kitchenProductInventoryModule) return;
    // The events report later changes only, so the stock already held has to be shown once by
    // hand.
    HandleOnUpdateStackedItem(_kitchenProductInventoryModule->CurrentInventorySize());
    ShowMaterialStock();
    UpdateViewModel();
    if (::UnlockZoneModule* unlock = UnlockZoneModule()) unlock->UpdateViewModel();
}

// A kitchen with no unlock component counts as closed, and so does every status other than Active.
bool Kitchen::IsOpen() const {
    const BuildingUnlockZoneModule* unlock = _buildingUnlockZoneModule.Get();
    return unlock && unlock->currentEActiveStatus == EActiveStatus::Active;
}

void Kitchen::Update() {
    if (!_kitchenProductModule) return;
    if (IsOpen()) {
        _kitchenProductModule->Product();
        _kitchenProductInventoryModule->Tick();
    }
}

// After every Update of the frame, so coins the player sent this frame count already.
void Kitchen::LateUpdate() { KeepUnlockRemainder(); }

// Coins bound for the pad are tracked by the material store, since that is the store the pad
// delivers into. A kitchen that was not set up reports 0.
int Kitchen::CoinsInFlightToPad() const {
    return _kitchenMaterialInventoryModule ? _kitchenMaterialInventoryModule->TempMoney() : 0;
}

UpgradableBuildingStatsModule* Kitchen::UpgradeStatsModule() { return _kitchenStatsModule.get(); }

bool Kitchen::IsAnyItemOnInventory() const {
    return _kitchenProductInventoryModule && _kitchenProductInventoryModule->CurrentInventorySize() > 0;
}

// Looks back along the path of a can: in flight to the counter, in the machine, then material
// still waiting. Cans already on the counter do not count: with 3 there and nothing else under way
// this is false, while an idle open kitchen with 1 material gives true.
bool Kitchen::IsAnyProductComing() const {
    if (!IsOpen()) return false;
    // A finished can flies from the machine to the counter before it is in stock.
    if (_kitchenProductInventoryModule && _kitchenProductInventoryModule->IsItemReceiving()) return true;
    if (_kitchenProductModule && _kitchenProductModule->IsProcessing()) return true;
    // Counts the input key alone, because coins from the pad pass through the same store and are
    // nothing to cook.
    return _kitchenMaterialInventoryModule && _kitchenMaterialInventoryModule->GetItemCount(InputItemKey()) > 0;
}

// The panel and the machine visual are each optional, so a template may leave either out.
void Kitchen::OnProcessingStateChanged(bool isProcessing) {
    if (::KitchenView* view = _kitchenDefaultSetting.KitchenView.Get()) view->GameObject()->SetActive(isProcessing);
    if (Blender* blender = _kitchenDefaultSetting.blender.Get()) blender->SetWork(isProcessing);
}

// The view model is the last part RegisterReference makes, so once it exists the material store
// and production do too and need no checks of their own.
void Kitchen::UpdateViewModel() {
    if (!_kitchenViewModel) return;
    _kitchenViewModel->UpdateValues(_kitchenMaterialInventoryModule->GetItemCount(InputItemKey()),
                                    _kitchenProductModule->ElapsedTime(), _kitchenProductModule->ProductLeadTime());
}

void Kitchen::HandleOnUpdateStackedItem(int value) { ShowStock(_kitchenCustomSetting.SpawnedItem, value); }

// Has no null check: it is reached from Initialize, after its guard, and from the material store's
// own event, so the store exists in both cases.
void Kitchen::ShowMaterialStock() {
    ShowStock(_kitchenCustomSetting.MaterialStock, _kitchenMaterialInventoryModule->GetItemCount(InputItemKey()));
}

// Tests the chosen type only. Whether a product's data is really there is found out at set-up, by
// the null check in RegisterReference.
void Kitchen::CheckContentNames(const Engine::Catalogs& /*catalogs*/, std::vector<std::string>& problems) const {
    if (_kitchenCustomSetting.OutputItemType == EItemType::Material)
        problems.push_back("_kitchenCustomSetting/OutputItemType: expected a product (ProductA, ProductB or ProductC), "
                           "got Material");
}

void Kitchen::Reflect(Engine::FieldVisitor& v) {
    // CheckContentNames spells out the custom setting's field name in its message, so a rename
    // here has to be made there too.
    Engine::Field(v, "_kitchenDefaultSetting", _kitchenDefaultSetting);
    Engine::Field(v, "_kitchenCustomSetting", _kitchenCustomSetting);
}
