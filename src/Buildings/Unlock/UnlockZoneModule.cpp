/*
 * Holds the part of an unlock pad that its kinds share: the price and paid gold go through a model
 * and view model to the pad's display, and the unpaid rest goes to the save. RegisterReference has
 * to come first, since the display and the save entry both depend on what it sets. The numbers are
 * plain copies, so a change shows only after UpdateViewModel. Subclasses decide what locked and
 * open look like.
 */
#include "Buildings/Unlock/UnlockZoneModule.h"

#include <algorithm>
#include <utility>

#include "Buildings/Unlock/UnlockZoneModel.h"
#include "Buildings/Unlock/UnlockZoneView.h"
#include "Buildings/Unlock/UnlockZoneViewModel.h"
#include "Engine/Animation/Animator.h"
#include "Buildings/Trade/ITradeZone.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"
#include "Managers/GameManager.h"

// Defined here, where the model and view model are complete types, because the header only
// forward-declares what its unique_ptrs must delete.
UnlockZoneModule::UnlockZoneModule() = default;
UnlockZoneModule::~UnlockZoneModule() = default;

void UnlockZoneModule::RegisterReference(std::string targetKey) {
    _targetKey = std::move(targetKey);
    _activeStatus = EActiveStatus::Lock;
    _unlockZoneModel = std::make_unique<UnlockZoneModel>();
    // The view model is built on a reference to the model, so the model has to exist first.
    _unlockZoneViewModel = std::make_unique<UnlockZoneViewModel>(*_unlockZoneModel);
    if (UnlockZoneView* view = _unlockZoneView.Get()) view->BindViewModel(_unlockZoneViewModel.get());
}

void UnlockZoneModule::UpdateViewModel() {
    if (_unlockZoneViewModel) _unlockZoneViewModel->UpdateValues(_currentGoldForUnlock, _requiredGoldForUnlock);
}

void UnlockZoneModule::ShowPlayerCollision(bool shown) {
    Engine::GameObject* pad = _playerCollision.Get();
    if (pad && pad->ActiveSelf() != shown) pad->SetActive(shown);
}

void UnlockZoneModule::Reveal() {
    Engine::GameObject* pad = _playerCollision.Get();
    // A pad hidden by itself or by a parent skips the pop but still chimes, so show it before
    // calling this.
    if (pad && pad->ActiveInHierarchy()) {
        Engine::Transform* t = pad->Transform();
        // Read before shrinking, as this is the size the tween grows back to.
        const Engine::Vector3 full = t->LocalScale();
        t->SetLocalScale(full * 0.2f);
        Engine::Tween::Scale(t, full, RevealSeconds).SetEase(Engine::Ease::OutBack);
    }
    // The effects' player, as the stage's sounds use it; none without a sound device.
    if (Engine::AudioPlayer* player = Engine::AudioPlayer::Shared())
        player->PlayEffect(Engine::SoundBank::Default().Clip(OfferSound));
}

UnlockZoneModule* UnlockZoneModule::OfPad(ITradeZone* zone) {
    auto* pad = dynamic_cast<Engine::Component*>(zone);
    if (!pad || zone->InputItemKey() != "Money") return nullptr;
    auto* module = pad->GetComponentInParent<UnlockZoneModule>();
    // Another money zone under the same owner finds this module too; only the one on the pad's own
    // object counts.
    return module && module->_playerCollision.Get() == pad->GameObject() ? module : nullptr;
}

int UnlockZoneModule::CoinsOnTheirWay() const {
    const Engine::GameObject* pad = _playerCollision.Get();
    const ITradeZone* zone = pad ? pad->GetComponent<ITradeZone>() : nullptr;
    return zone ? zone->TempMoney() : 0;
}

std::map<std::string, int>* UnlockZoneModule::Remainders() const {
    GameManager* game = GameManager::InstanceIfAny();
    if (!game || _targetKey.empty()) return nullptr;
    SaveRecord& record = game->SaveRecord();
    return UnlockZoneType() == EUnlockZoneType::Hunting ? &record.RequiredMoneyForHuntingZoneActive
                                                        : &record.RequiredMoneyForBuildingActive;
}

void UnlockZoneModule::KeepRemainder(int paidOrSent) {
    // Otherwise a late call would write back the entry that ForgetRemainder erased.
    if (_activeStatus == EActiveStatus::Active) return;
    std::map<std::string, int>* remainders = Remainders();
    if (!remainders) return;
    const auto entry = remainders->find(_targetKey);
    // An existing entry is still updated when nothing is paid.
    if (entry == remainders->end() && paidOrSent <= 0) return;
    // With a price of 100, 30 landed and 20 in flight, 50 is kept; overpaying keeps 0.
    const int remainder = std::max(0, _requiredGoldForUnlock - std::max(0, paidOrSent));
    if (entry == remainders->end())
        remainders->emplace(_targetKey, remainder);
    else
        entry->second = remainder;
}

// A saved 0 is returned as 0, distinct from no entry.
std::optional<int> UnlockZoneModule::SavedRemainder() const {
    const std::map<std::string, int>* remainders = Remainders();
    if (!remainders) return std::nullopt;
    const auto entry = remainders->find(_targetKey);
    if (entry == remainders->end()) return std::nullopt;
    return entry->second;
}

void UnlockZoneModule::ForgetRemainder() {
    if (std::map<std::string, int>* remainders = Remainders()) remainders->erase(_targetKey);
}

void UnlockZoneModule::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_unlockZoneView", _unlockZoneView);
    Engine::Field(v, "_playerCollision", _playerCollision);
    Engine::Field(v, "unlockZoneAnimator", unlockZoneAnimator);
    Engine::Field(v, "standBeforePaying", standBeforePaying, Engine::AtLeast(0));
}
