#pragma once
// A kitchen: takes one material at its trade zones, makes one can of it per lead time while
// it is open, keeps the cans on its counter and hands them to whoever takes at its zones.
// Its panel shows the material waiting and the current can's progress while it works.
//
// Set-up order: stats (which give the keys), material store, product store, production, the
// unlock zone, the three trade zones, the subscriptions, then the panel. Each frame, only
// while open: a production step, then the product store's hand-out. A kitchen that is locked
// or on standby neither makes nor hands out anything; its material store only receives.
#include <memory>
#include <string>
#include <vector>

#include "Buildings/IKitchen.h"
#include "Buildings/KitchenCustomSetting.h"
#include "Buildings/KitchenDefaultSetting.h"
#include "Buildings/UnlockableBuildingZone.h"
#include "Buildings/Upgrade/IUpgradableBuilding.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Items/EMaterialType.h"

class BuildingUnlockZoneModule;
class KitchenDataSO;
class KitchenMaterialInventoryModule;
class KitchenModel;
class KitchenProductInventoryModule;
class KitchenProductModule;
class KitchenStatsModule;
class KitchenViewModel;
class TradeZone;

class Kitchen : public UnlockableBuildingZone, public IKitchen, public IUpgradableBuilding {
public:
    Kitchen();
    ~Kitchen() override;

    void RegisterReference(IItemFactory* itemController) override;
    void Initialize() override;
    void Update() override;
    void LateUpdate() override;

    EMaterialType MaterialType() const { return _materialType; }
    Engine::Animator* Animator() const override { return _kitchenDefaultSetting.Animator.Get(); }
    Engine::Transform* TradeZoneNpcTransform() const override { return _kitchenDefaultSetting.TradeZone_NPC.Get(); }
    bool IsAnyItemOnInventory() const override;
    bool IsAnyProductComing() const override;

    // The kitchen's parts; null before set-up.
    KitchenMaterialInventoryModule* MaterialInventory() const { return _kitchenMaterialInventoryModule.get(); }
    KitchenProductInventoryModule* ProductInventory() const { return _kitchenProductInventoryModule.get(); }
    KitchenProductModule* ProductModule() const { return _kitchenProductModule.get(); }
    const KitchenStatsModule* StatsModule() const { return _kitchenStatsModule.get(); }
    const KitchenViewModel* ViewModel() const { return _kitchenViewModel.get(); }

    // Upgrades: bought at the kitchen's upgrade pad once it is open.
    UpgradableBuildingStatsModule* UpgradeStatsModule() override;
    bool IsUpgradable() const override { return IsOpen(); }

    KitchenDefaultSetting& DefaultSetting() { return _kitchenDefaultSetting; }
    KitchenCustomSetting& CustomSetting() { return _kitchenCustomSetting; }

    void Reflect(Engine::FieldVisitor& v) override;
    // A kitchen that makes no product has no data, key or lead time: it would be left out of
    // the stage at run time, so the content check refuses it.
    void CheckContentNames(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const override;

protected:
    int CoinsInFlightToPad() const override;

private:
    static const KitchenDataSO* DataFor(EItemType outputItemType);
    void WireTradeZones();
    void OnProcessingStateChanged(bool isProcessing);
    void UpdateViewModel();
    void HandleOnUpdateStackedItem(int value);
    // The fruit heap beside the cook shows the material in store.
    void ShowMaterialStock();
    bool IsOpen() const;

    KitchenDefaultSetting _kitchenDefaultSetting;
    KitchenCustomSetting _kitchenCustomSetting;
    Engine::Ref<BuildingUnlockZoneModule> _buildingUnlockZoneModule;
    Engine::Ref<IItemFactory> _itemFactory;
    // Content: lives as long as the content set.
    const KitchenDataSO* _kitchenDataSO = nullptr;
    EMaterialType _materialType = EMaterialType::A;
    std::unique_ptr<KitchenStatsModule> _kitchenStatsModule;
    std::unique_ptr<KitchenMaterialInventoryModule> _kitchenMaterialInventoryModule;
    std::unique_ptr<KitchenProductInventoryModule> _kitchenProductInventoryModule;
    std::unique_ptr<KitchenProductModule> _kitchenProductModule;
    Engine::Ref<TradeZone> _tradeZoneNpc;
    Engine::Ref<TradeZone> _tradeZonePlayer;
    Engine::Ref<TradeZone> _unlockZonePlayer;
    std::unique_ptr<KitchenModel> _kitchenModel;
    std::unique_ptr<KitchenViewModel> _kitchenViewModel;
};
