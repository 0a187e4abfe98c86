#pragma once
// A stand: a shelf of one kind of can. The player stocks it at its trade zone, guests take
// from it at theirs, and the cans on it show stacked and counted on its panel. It hands out
// whatever its unlock status; only its pad and body depend on it.
//
// Set-up order: data asset and keys, the unlock zone, stats, the shelf, the panel, the three
// trade zones, the subscriptions. Each frame: the shelf's hand-out, then the pad's display.
#include <memory>

#include "Buildings/IStand.h"
#include "Buildings/StandCustomSetting.h"
#include "Buildings/StandDefaultSetting.h"
#include "Buildings/UnlockableBuildingZone.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Items/EMaterialType.h"

class StandDataSO;
class StandInventoryModule;
class StandModel;
class StandStatsModule;
class StandViewModel;
class TradeZone;

class Stand : public UnlockableBuildingZone, public IStand {
public:
    Stand();
    ~Stand() override;

    void RegisterReference(IItemFactory* itemFactory) override;
    void Initialize() override;
    void Update() override;
    void LateUpdate() override;

    EMaterialType MaterialType() const { return _materialType; }
    Engine::Animator* Animator() const override { return _standDefaultSetting.Animator.Get(); }
    Engine::Transform* TradeZoneNpcTransform() const override { return _standDefaultSetting.TradeZone_NPC.Get(); }

    // The stand's parts; null before set-up.
    StandInventoryModule* Inventory() const { return _standInventoryModule.get(); }
    const StandStatsModule* StatsModule() const { return _standStatsModule.get(); }
    const StandViewModel* ViewModel() const { return _standViewModel.get(); }

    StandDefaultSetting& DefaultSetting() { return _standDefaultSetting; }
    StandCustomSetting& CustomSetting() { return _standCustomSetting; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    int CoinsInFlightToPad() const override;

private:
    void WireTradeZones();
    void UpdateViewModel();
    void HandleOnUpdateStackedItem(int value);

    StandDefaultSetting _standDefaultSetting;
    StandCustomSetting _standCustomSetting;
    Engine::Ref<IItemFactory> _itemFactory;
    // Content: lives as long as the content set.
    const StandDataSO* _standDataSo = nullptr;
    EMaterialType _materialType = EMaterialType::A;
    std::unique_ptr<StandStatsModule> _standStatsModule;
    std::unique_ptr<StandInventoryModule> _standInventoryModule;
    std::unique_ptr<StandModel> _standModel;
    std::unique_ptr<StandViewModel> _standViewModel;
    Engine::Ref<TradeZone> _tradeZoneNpc;
    Engine::Ref<TradeZone> _tradeZonePlayer;
    Engine::Ref<TradeZone> _unlockZonePlayer;
};
