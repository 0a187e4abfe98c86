/*
 * Wires the desk together and runs it. RegisterReference builds the stats, pile and payment
 * modules and passes them to the zones; Initialize then brings back an unlocked cashier and
 * listens for the unlock, and Update drives the payments and the pile. Coins reach the pile
 * through the payment module, and the pile's change event comes back here to redraw the visible
 * piles. RegisterReference has to run first, because Initialize and Update do nothing while the
 * modules are null.
 */
#include "Buildings/ManagementDesk.h"

#include "Buildings/Inventories/ManagementDeskInventoryModule.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Buildings/Stats/ManagementDeskStatsModule.h"
#include "Buildings/Trade/PaymentZone.h"
#include "Buildings/Trade/TradeZone.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/DataManager.h"
#include "UI/TutorialReports.h"

// One event shared by all desks, created on first use. It can outlive a desk, so a desk has to
// unsubscribe before it goes, or the event would call into a destroyed object.
Engine::Event<>& ManagementDesk::OnUnlockSale() {
    static Engine::Event<> unlockSale;
    return unlockSale;
}

// Constructor and destructor are defined here because unique_ptr needs the complete module types
// to delete them, and the header only forward-declares those.
ManagementDesk::ManagementDesk() = default;
ManagementDesk::~ManagementDesk() { OnUnlockSale().UnsubscribeOwner(this); }

UpgradableBuildingStatsModule* ManagementDesk::UpgradeStatsModule() { return _managementDeskStatsModule.get(); }

void ManagementDesk::RegisterReference(IItemFactory* itemFactory) {
    _itemFactory = itemFactory;
    _managementDeskDataSo = DataManager::Instance()->ManagementDeskDataSo;
    // Without data the modules stay null, which Initialize, Update and SpawnCashier each check
    // for.
    if (!_managementDeskDataSo) {
        Engine::Log::Error("ManagementDesk " + GameObject()->Name() + ": the data holder has no desk data");
        return;
    }
    _managementDeskStatsModule =
        std::make_unique<ManagementDeskStatsModule>(_managementDeskDataSo, _managementDeskCustomSetting);
    SetBuildingKey(_managementDeskStatsModule->BuildingKey());
    SetInputItemKey(_managementDeskStatsModule->InputItemKey());
    SetOutputItemKey(_managementDeskStatsModule->OutputItemKey());

    Engine::Transform* pile = _managementDeskDefaultSetting.managementDeskInventory.Get();
    _managementDeskInventoryModule = std::make_unique<ManagementDeskInventoryModule>(
        pile, pile, _managementDeskStatsModule.get(), itemFactory, InputItemKey(), OutputItemKey());
    // Built last because it keeps raw pointers to the stats and the pile. The members are declared
    // in the same order, so on destruction this module goes before the two it points to.
    _managementDeskPaymentModule = std::make_unique<ManagementDeskPaymentModule>(
        _managementDeskStatsModule.get(), _managementDeskInventoryModule.get(), InputItemKey());

    _tradeZonePlayer = ComponentOn<TradeZone>(_managementDeskDefaultSetting.TradeZone_Player.Get());
    _paymentZonePlayer = ComponentOn<PaymentZone>(_managementDeskDefaultSetting.PaymentZone_Player.Get());
    _paymentZoneNpc = ComponentOn<PaymentZone>(_managementDeskDefaultSetting.PaymentZone_NPC.Get());
    for (PaymentZone* zone : {_paymentZonePlayer.Get(), _paymentZoneNpc.Get()})
        if (zone) zone->RegisterReference(_managementDeskPaymentModule.get(), BuildingKey());
    // Nobody pays into the pile's zone (it has no unlock owner); the player only collects there.
    if (TradeZone* zone = _tradeZonePlayer.Get())
        zone->RegisterReference(nullptr, _managementDeskInventoryModule->ReceiverTransform(),
                                _managementDeskInventoryModule.get(), _managementDeskInventoryModule.get(),
                                BuildingKey(), InputItemKey());

    _managementDeskInventoryModule->OnUpdateStackedItem.Subscribe(
        [this](int value) { HandleOnUpdateStackedItem(value); });
}

void ManagementDesk::Initialize() {
    if (!_managementDeskInventoryModule) return;
    const Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    if (settings && settings->GetInt(UnlockSaleKey, 0) == 1) SpawnCashier();
    // Initialised again, the desk still listens once.
    OnUnlockSale().UnsubscribeOwner(this);
    OnUnlockSale().Subscribe([this] { UnlockSale(); }, this);
    // Shows the coins already on the pile, without waiting for the next change.
    HandleOnUpdateStackedItem(_managementDeskInventoryModule->CurrentInventorySize());
}

void ManagementDesk::Update() {
    // The payment module is built after the pile, so this one check covers both.
    if (!_managementDeskPaymentModule) return;
    _managementDeskPaymentModule->Tick();
    _managementDeskInventoryModule->Tick();
}

void ManagementDesk::OnDestroy() { OnUnlockSale().UnsubscribeOwner(this); }

void ManagementDesk::UnlockSale() {
    // Stored before the cashier is brought out, so that Initialize can find it in a later run.
    // Without settings the cashier still comes out, but nothing is remembered.
    if (Engine::StoredSettings* settings = Engine::StoredSettings::Current()) settings->SetInt(UnlockSaleKey, 1);
    SpawnCashier();
}

void ManagementDesk::SpawnCashier() {
    if (!_managementDeskPaymentModule) return;
    const auto& cashiers = _managementDeskCustomSetting.Cashier;
    ::Cashier* cashier = cashiers.empty() ? nullptr : cashiers.front().Get();
    if (!cashier) {
        Engine::Log::Warning("ManagementDesk: no cashier to bring out; the desk's template lists none");
        return;
    }
    cashier->GameObject()->SetActive(true);
    // The machine is optional: without one the payment service gets a null animator and skips the
    // machine's animation.
    Engine::GameObject* machine = _managementDeskCustomSetting.CashierMachine.Get();
    if (machine) machine->SetActive(true);
    _managementDeskPaymentModule->AddCashierPaymentSlot(0, cashier->Animator(),
                                                        machine ? machine->GetComponent<Engine::Animator>() : nullptr);
}

void ManagementDesk::HandleOnUpdateStackedItem(int value) {
    // Integer division counts full piles only: 9 coins give 0, 10 give 1 and 37 give 3.
    ShowStock(_managementDeskCustomSetting.SpawnedItem, value / CoinsPerPile);
    TutorialReports::ComplateThing(TutorialProcessState::UnlockFirstCounter);
}

void ManagementDesk::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_managementDeskDefaultSetting", _managementDeskDefaultSetting);
    Engine::Field(v, "_managementDeskCustomSetting", _managementDeskCustomSetting);
}
