#pragma once
// The management desk: guests queue at it and pay while the player serves behind it or the
// cashier works; the coins pile up on it, one pile in sight per ten coins, and fly to the
// player at its trade zone. It is always open.
//
// Set-up order: stats (which give the keys), the pile, the payment service, the zones, the
// subscription. At start the cashier comes out if it was unlocked in an earlier run. Each
// frame: the payment service, then the pile's hand-out.
#include <memory>

#include "Buildings/BuildingZone.h"
#include "Buildings/IManagementDesk.h"
#include "Buildings/ManagementDeskCustomSetting.h"
#include "Buildings/ManagementDeskDefaultSetting.h"
#include "Buildings/Upgrade/IUpgradableBuilding.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

class ManagementDeskDataSO;
class ManagementDeskInventoryModule;
class ManagementDeskPaymentModule;
class ManagementDeskStatsModule;
class PaymentZone;
class TradeZone;

class ManagementDesk : public BuildingZone, public IManagementDesk, public IUpgradableBuilding {
public:
    // The stored setting that remembers the cashier was unlocked (1).
    static constexpr const char* UnlockSaleKey = "unlock_sale";
    // Coins per pile in sight.
    static constexpr int CoinsPerPile = 10;

    // Raised by the worker-unlock panel when the player unlocks the cashier.
    static Engine::Event<>& OnUnlockSale();

    ManagementDesk();
    ~ManagementDesk() override;

    void RegisterReference(IItemFactory* itemFactory) override;
    void Initialize() override;
    void Update() override;
    void OnDestroy() override;

    // The desk has no building animator.
    Engine::Animator* Animator() const override { return nullptr; }
    Engine::Transform* TradeZoneNpcTransform() const override {
        return _managementDeskDefaultSetting.PaymentZone_NPC.Get();
    }

    // Brings out the first cashier and the cash machine and gives the payment service its
    // cashier slot.
    void SpawnCashier();

    // The desk's parts; null before set-up.
    ManagementDeskInventoryModule* Inventory() const { return _managementDeskInventoryModule.get(); }
    ManagementDeskPaymentModule* PaymentModule() const { return _managementDeskPaymentModule.get(); }

    // Upgrades: bought at the desk's upgrade pad, always.
    UpgradableBuildingStatsModule* UpgradeStatsModule() override;
    bool IsUpgradable() const override { return true; }

    ManagementDeskDefaultSetting& DefaultSetting() { return _managementDeskDefaultSetting; }
    ManagementDeskCustomSetting& CustomSetting() { return _managementDeskCustomSetting; }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UnlockSale();
    void HandleOnUpdateStackedItem(int value);

    ManagementDeskDefaultSetting _managementDeskDefaultSetting;
    ManagementDeskCustomSetting _managementDeskCustomSetting;
    Engine::Ref<IItemFactory> _itemFactory;
    // Content: lives as long as the content set.
    const ManagementDeskDataSO* _managementDeskDataSo = nullptr;
    std::unique_ptr<ManagementDeskStatsModule> _managementDeskStatsModule;
    std::unique_ptr<ManagementDeskInventoryModule> _managementDeskInventoryModule;
    std::unique_ptr<ManagementDeskPaymentModule> _managementDeskPaymentModule;
    Engine::Ref<PaymentZone> _paymentZoneNpc;
    Engine::Ref<PaymentZone> _paymentZonePlayer;
    Engine::Ref<TradeZone> _tradeZonePlayer;
};
