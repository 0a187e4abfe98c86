#pragma once
// The unlock pad of a kitchen, stand or hunting zone, on the owner's object: it holds the
// price and the gold paid (as the owner last copied it in), shows what is still needed on the
// pad, and switches the owner between its locked and its open look. The owner counts what
// lands on its pad and calls SetCurrentState(Active) once it is enough; the stage root sets
// the price and the first status at start and listens for the change.
//
// Only a pad on offer (Standby) takes gold, and only from a player who has stood on it for
// `standBeforePaying` seconds, so walking across one costs nothing. A locked pad is not on
// offer: its contact area and price are hidden and it waits as a quiet plot until the stage
// root offers it, with a pop and a chime (Reveal).
//
// What a half-paid pad still asks for is kept in the save under the owner's key
// (RequiredMoneyForBuildingActive / RequiredMoneyForHuntingZoneActive), so a restart finds
// the pad as it was left. Coins in the air count as paid there: they left the player's gold
// when they were sent, and the save must not lose them.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Buildings/Unlock/IUnlockZoneModule.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

class ITradeZone;
class UnlockZoneModel;
class UnlockZoneView;
class UnlockZoneViewModel;
namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

class UnlockZoneModule : public Engine::Component, public virtual IUnlockZoneModule {
public:
    // The chime of a pad that comes on offer.
    static constexpr int OfferSound = 18;
    static constexpr float RevealSeconds = 0.35f;

    // Seconds a player stands still on the pad before it takes gold.
    float standBeforePaying = 0.5f;

    UnlockZoneModule();
    ~UnlockZoneModule() override;

    // Called by the owner in its own set-up: keeps the owner's key, starts locked and binds
    // the pad's display.
    void RegisterReference(std::string targetKey) override;

    const std::string& TargetKey() const { return _targetKey; }
    EActiveStatus ActiveStatus() const override { return _activeStatus; }
    int RequiredGoldForUnlock() const override { return _requiredGoldForUnlock; }
    void SetRequiredGoldForUnlock(int value) override { _requiredGoldForUnlock = value; }
    int CurrentGoldForUnlock() const override { return _currentGoldForUnlock; }
    void SetCurrentGoldForUnlock(int value) override { _currentGoldForUnlock = value; }
    // Nothing writes it; coins in flight are counted by the pad's inventory.
    int TempGold() const { return _tempGold; }

    void UpdateViewModel() override;
    Engine::Event<const std::string&, EActiveStatus>& OnChangeActiveStatus() override { return _onChangeActiveStatus; }

    // Puts the owner in its open look as an earlier run left it: the pad goes and the open
    // look shows at once, with no grow-in, no sound and no announcement.
    virtual void RestoreActiveState() = 0;

    // Keeps in the save what the pad still asks for, given the gold paid in plus what is on
    // its way. Nothing is kept for a pad nobody has paid into, nor for an open one.
    void KeepRemainder(int paidOrSent);
    // What the save holds for this pad from an earlier run; none when it holds nothing.
    std::optional<int> SavedRemainder() const;

    // On offer: priced, and takes gold.
    bool OnOffer() const { return _activeStatus == EActiveStatus::Standby; }
    // The pad pops up with a chime: it has just come on offer.
    void Reveal();
    // The unlock zone whose pad `zone` is; null for any other trade zone.
    static UnlockZoneModule* OfPad(ITradeZone* zone);
    // Coins sent to the pad that have not landed yet.
    int CoinsOnTheirWay() const;

    // The pad's contact area for the player; shown while the owner is on offer.
    Engine::GameObject* PlayerCollision() const { return _playerCollision.Get(); }
    UnlockZoneView* View() const { return _unlockZoneView.Get(); }
    // Null before RegisterReference.
    const UnlockZoneViewModel* ViewModel() const { return _unlockZoneViewModel.get(); }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void SetActiveStatus(EActiveStatus status) { _activeStatus = status; }
    void ShowPlayerCollision(bool shown);
    void Announce(EActiveStatus status) { _onChangeActiveStatus.Invoke(_targetKey, status); }
    // An open pad asks for nothing; its entry in the save goes.
    void ForgetRemainder();

    Engine::Ref<UnlockZoneView> _unlockZoneView;
    Engine::Ref<Engine::GameObject> _playerCollision;
    // Set on the template; nothing here drives it.
    Engine::Ref<Engine::Animator> unlockZoneAnimator;

private:
    // The save's map of remainders for this kind of pad; null without a running game root.
    std::map<std::string, int>* Remainders() const;

    std::string _targetKey;
    EActiveStatus _activeStatus = EActiveStatus::Lock;
    int _requiredGoldForUnlock = 0;
    int _currentGoldForUnlock = 0;
    int _tempGold = 0;
    std::unique_ptr<UnlockZoneModel> _unlockZoneModel;
    std::unique_ptr<UnlockZoneViewModel> _unlockZoneViewModel;
    Engine::Event<const std::string&, EActiveStatus> _onChangeActiveStatus;
};
