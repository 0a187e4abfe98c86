#pragma once
// The desk's service. Guests queue to pay; each frame the player (while it stands in the
// desk's payment zone) takes the guest at the head, then the cashier (once unlocked) the next
// one. Serving a guest takes the server's delay, shown as a filling bar over the guest; then
// its goods are priced, the coins land on the pile at once in chunks of up to 4, and the guest
// walks on. Nothing of the queue or the progress is saved. The desk's upgrades (its stats)
// raise what a guest pays and shorten the delays.
#include <deque>
#include <memory>
#include <string>

#include "Buildings/Payment/BuildingPaymentModule.h"
#include "Buildings/Payment/CashierPayment.h"
#include "Buildings/Payment/IManagementDeskPaymentModule.h"
#include "Creatures/IGuest.h"
#include "Creatures/IPlayer.h"
#include "Engine/Core/Object.h"

class IManagementDeskInventoryModule;
class ManagementDeskStatsModule;
namespace Engine {
class Animator;
}

class ManagementDeskPaymentModule : public BuildingPaymentModule, public IManagementDeskPaymentModule {
public:
    // Seconds the cashier takes per guest.
    static constexpr float CashierPaymentDelay = 3.f;

    // The stats and the pile are the desk's own modules and live as long as this one; without
    // stats the desk serves at its base delays and prices.
    ManagementDeskPaymentModule(const ManagementDeskStatsModule* statsModule,
                                IManagementDeskInventoryModule* inventoryModule, std::string inputKey);

    void Tick() override;
    bool RegisterPaymentTarget(ICreature* creature, bool registered) override;

    // Fills the one cashier slot (replacing any earlier cashier); `slotCount` has no effect.
    void AddCashierPaymentSlot(int slotCount, Engine::Animator* animator, Engine::Animator* machineAnimator);
    void RemoveCashierPaymentSlot(int slotCount) { (void)slotCount; }
    int CurrentSpawnedCashierCount() const { return _cashierPayments ? 1 : 0; }

    // What a test or a display may read of the service.
    int QueuedGuestCount() const;
    IGuest* PlayerTarget() const { return _playerTarget.Get(); }
    IGuest* CashierTarget() const { return _cashierPayments ? _cashierPayments->Guest.Get() : nullptr; }
    float PlayerPaymentElapsedTime() const { return _playerPaymentElapsedTime; }
    // The line in front of the desk, as guests stand in it: the guests being served (by the
    // player, then by the cashier), then the queue in order. A guest's place counts from 0;
    // -1 for a guest not in it.
    int PlaceInLine(const IGuest* guest) const;
    int LineLength() const;

private:
    void ServeAsPlayer();
    void ServeAsCashier();
    // The next live guest of the queue, taken out of it; null when none is left.
    IGuest* TakeNextGuest();
    void ProcessPaymentForGuest(IGuest* guest);
    void RemoveFromQueue(IGuest* guest);
    bool IsWaitingOrServed(const IGuest* guest) const;
    static void ShowProgress(IGuest* guest, float fill);
    static void HideProgress(IGuest* guest);

    std::deque<Engine::Ref<IGuest>> _customerQueue;
    std::unique_ptr<CashierPayment> _cashierPayments;
    const std::string _inputKey;
    IManagementDeskInventoryModule* const _inventoryModule;
    const ManagementDeskStatsModule* const _statsModule;
    // The delays and the price as the desk's upgrades make them.
    float DelayFactor() const;
    float RevenueFactor() const;
    const float _npcPaymentDelay = CashierPaymentDelay;
    Engine::Ref<IPlayer> _player;
    float _playerPaymentElapsedTime = 0.f;
    float _playerPaymentDelay = 0.f;
    Engine::Ref<IGuest> _playerTarget;
    Engine::Ref<Engine::Animator> machineAnimator;
};
