/*
 * Turns waiting guests into coins on the desk's pile. Registration fills a queue of guests and
 * notes whether the player is present; each Tick then lets the player and the cashier draw from
 * that one queue, run their own timers and end in the same payment step. A guest moves from the
 * queue to a server's target and is held in one of them at a time, which the duplicate check and
 * the line counting rely on. Queue entries can go null when a guest disappears, so every walk over
 * the queue skips or drops them.
 */
#include "Buildings/Payment/ManagementDeskPaymentModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Buildings/Inventories/IManagementDeskInventoryModule.h"
#include "Buildings/Stats/ManagementDeskStatsModule.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/WorldBar.h"
#include "Items/EItemType.h"
#include "Items/EMaterialType.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"
#include "UI/MusicManager.h"

namespace {
// The sound list's "the desk takes a payment".
constexpr int PaymentClip = 49;
}  // namespace

// The stats may be null, but the inventory may not: a payment calls it without a check. The key is
// the one under which all coins are sent to the pile.
ManagementDeskPaymentModule::ManagementDeskPaymentModule(const ManagementDeskStatsModule* statsModule,
                                                         IManagementDeskInventoryModule* inventoryModule,
                                                         std::string inputKey)
    : _inputKey(std::move(inputKey)), _inventoryModule(inventoryModule), _statsModule(statsModule) {}

// Asked again on every serving frame rather than stored, so a changed factor also applies to the
// guest being served.
float ManagementDeskPaymentModule::DelayFactor() const { return _statsModule ? _statsModule->PaymentDelayFactor() : 1.f; }
float ManagementDeskPaymentModule::RevenueFactor() const { return _statsModule ? _statsModule->RevenueFactor() : 1.f; }

int ManagementDeskPaymentModule::QueuedGuestCount() const {
    return static_cast<int>(std::ranges::count_if(_customerQueue, [](const auto& guest) { return bool(guest); }));
}

// Skips empty servers and vanished guests without counting them. With the player serving A, the
// cashier serving B and a queue of C, a vanished guest and D, D gets place 3.
int ManagementDeskPaymentModule::PlaceInLine(const IGuest* guest) const {
    if (!guest) return -1;
    int place = 0;
    for (const IGuest* served : {PlayerTarget(), CashierTarget()}) {
        if (!served) continue;
        if (served == guest) return place;
        ++place;
    }
    for (const auto& queued : _customerQueue) {
        if (!queued) continue;
        if (queued == guest) return place;
        ++place;
    }
    return -1;
}

int ManagementDeskPaymentModule::LineLength() const {
    return (PlayerTarget() ? 1 : 0) + (CashierTarget() ? 1 : 0) + QueuedGuestCount();
}

// The result says whether the kind of creature is handled, not whether anything changed: a guest
// registered twice still returns true but is queued once.
bool ManagementDeskPaymentModule::RegisterPaymentTarget(ICreature* creature, bool registered) {
    if (!creature) return false;
    switch (creature->CreatureType()) {
        case ECreatureType::NPC: {
            auto* guest = dynamic_cast<IGuest*>(creature);
            if (!registered) {
                // Touches the queue only; a guest already taken by a server stays with it.
                RemoveFromQueue(guest);
            } else if (guest && !IsWaitingOrServed(guest)) {
                _customerQueue.emplace_back(guest);
            }
            return true;
        }
        case ECreatureType::Player: {
            auto* player = dynamic_cast<IPlayer*>(creature);
            if (registered) {
                _player = player;
                // Read once on entry, so a later change to the player's own delay counts from its
                // next registration.
                _playerPaymentDelay = player ? player->PaymentDelay() : 0.f;
            } else {
                _player = nullptr;
                _playerPaymentElapsedTime = 0.f;
            }
            return true;
        }
        default:
            return false;
    }
}

bool ManagementDeskPaymentModule::IsWaitingOrServed(const IGuest* guest) const {
    // A guest is in one place only: a second registration must not let it pay twice.
    return _playerTarget == guest || CashierTarget() == guest ||
           std::ranges::any_of(_customerQueue, [guest](const auto& queued) { return queued == guest; });
}

void ManagementDeskPaymentModule::AddCashierPaymentSlot(int /*slotCount*/, Engine::Animator* animator,
                                                        Engine::Animator* machine) {
    _cashierPayments = std::make_unique<CashierPayment>(animator);
    machineAnimator = machine;
}

void ManagementDeskPaymentModule::Tick() {
    // The player goes first, so when both servers are free the player gets the head of the queue
    // and the cashier the one behind.
    ServeAsPlayer();
    ServeAsCashier();
}

void ManagementDeskPaymentModule::ServeAsPlayer() {
    if (!_player) {
        // The player left mid-service: the guest waits again, at the end of the queue.
        if (IGuest* guest = _playerTarget.Get()) _customerQueue.emplace_back(guest);
        _playerTarget = nullptr;
        return;
    }
    if (IGuest* guest = _playerTarget.Get()) {
        // A player delay of 2 seconds with a factor of 0.5 finishes after 1 second; at 0.25
        // seconds the bar stands at 0.25.
        const float delay = _playerPaymentDelay * DelayFactor();
        _playerPaymentElapsedTime += Engine::Time::DeltaTime();
        // A delay of 0 would divide by zero, so the bar shows full and the payment goes through in
        // this same call.
        ShowProgress(guest, delay > 0.f ? _playerPaymentElapsedTime / delay : 1.f);
        if (_playerPaymentElapsedTime < delay) return;
        HideProgress(guest);
        ProcessPaymentForGuest(guest);
        _playerTarget = nullptr;
        _playerPaymentElapsedTime = 0.f;
        return;
    }
    // A guest that has gone while being served is simply dropped.
    _playerTarget = nullptr;
    if (IGuest* next = TakeNextGuest()) {
        _playerTarget = next;  // counting starts next frame
        return;
    }
    _playerPaymentElapsedTime = 0.f;
}

// Unlike the player, the cashier takes its next guest in the same call that finishes the last one.
// Without a slot nothing happens.
void ManagementDeskPaymentModule::ServeAsCashier() {
    CashierPayment* slot = _cashierPayments.get();
    if (!slot) return;
    if (IGuest* guest = slot->Guest.Get()) {
        const float delay = _npcPaymentDelay * DelayFactor();
        slot->Delay += Engine::Time::DeltaTime();
        ShowProgress(guest, delay > 0.f ? slot->Delay / delay : 1.f);
        if (Engine::Animator* machine = machineAnimator.Get()) machine->SetBool("Work", true);
        if (slot->Delay < delay) return;
        HideProgress(guest);
        if (Engine::Animator* machine = machineAnimator.Get()) machine->SetBool("Work", false);
        ProcessPaymentForGuest(guest);
    }
    // Reached after a payment, with an idle slot, or when the guest has vanished; in each case the
    // slot is emptied before the next guest is sought.
    slot->Guest = nullptr;
    bool busy = false;
    if (IGuest* next = TakeNextGuest()) {
        slot->Guest = next;
        busy = true;
    }
    slot->Delay = 0.f;
    // Not reached while a guest is still being timed, so it runs once with true as a guest is
    // taken and with false on each idle frame.
    slot->RunPayment(busy);
}

// Discards vanished guests from the front until it finds a live one, so one call may remove
// several entries.
IGuest* ManagementDeskPaymentModule::TakeNextGuest() {
    while (!_customerQueue.empty()) {
        IGuest* guest = _customerQueue.front().Get();
        _customerQueue.pop_front();
        if (guest) return guest;
    }
    return nullptr;
}

void ManagementDeskPaymentModule::ProcessPaymentForGuest(IGuest* guest) {
    if (!guest) return;
    const auto item = guest->GetItem();
    if (!item) return;
    const auto& [key, count] = *item;
    const auto [itemType, materialType] = ParserModule::ParseStringToEnum<EItemType, EMaterialType>(key);
    // Worked out wide and capped, so a bag count from a hand-edited save cannot wrap the price.
    long long total = static_cast<long long>(VolatileDataManager::GetItemPrice(itemType, materialType)) * count;
    total = std::min<long long>(total, std::numeric_limits<int>::max());
    // Tips from the desk's upgrades, rounded to whole coins.
    total = std::llround(std::min(static_cast<double>(total) * RevenueFactor(),
                                  static_cast<double>(std::numeric_limits<int>::max())));
    // What the guests pay, counted where they pay it.
    VolatileDataManager::Instance().Counters.coinsPaidByGuests += total;
    const int most = DataManager::GoldSendingMaximum();
    // With a maximum of 4, a total of 10 goes out as 4, 4 and 2. The maximum must be above zero or
    // the loop would not end; a total of 0 sends nothing, yet the guest is still marked as paid.
    while (total > 0) {
        const int chunk = static_cast<int>(std::min<long long>(total, most));
        _inventoryModule->ReceiveItemNoThroughTransfer(_inputKey, chunk);
        total -= chunk;
    }
    if (GameManager* game = GameManager::InstanceIfAny()) game->SaveRecord().first_food_sales = true;
    guest->MarkPaid();
    guest->CheckNextDestination();
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(PaymentClip));
}

void ManagementDeskPaymentModule::RemoveFromQueue(IGuest* guest) {
    if (!guest) return;
    // Clears out entries of vanished guests in the same pass.
    std::erase_if(_customerQueue, [guest](const auto& queued) { return !queued || queued == guest; });
}

void ManagementDeskPaymentModule::ShowProgress(IGuest* guest, float fill) {
    if (Engine::GameObject* waitUi = guest->WaitUi(); waitUi && !waitUi->ActiveSelf()) waitUi->SetActive(true);
    // The fill can pass 1 slightly on the last frame, as the elapsed time may overshoot the delay.
    if (Engine::WorldBar* fillImg = guest->FillImg()) fillImg->SetFill(fill);
}

void ManagementDeskPaymentModule::HideProgress(IGuest* guest) {
    if (Engine::GameObject* waitUi = guest->WaitUi(); waitUi && waitUi->ActiveSelf()) waitUi->SetActive(false);
}
