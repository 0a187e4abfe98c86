/*
 * Builds the weapon's layer mask from names and runs its on and off cycle together with its
 * AttackTrigger. RegisterReference comes before the first activation, as it hands over the mask
 * and the closing callback. Switching off only starts the closing animation; its event returns
 * through the AttackTrigger to HandleOnInvokeAnimationEvent, which hides the object and ends the
 * strikes.
 */
#include "Creatures/Battle/Weapon.h"

#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Reflect.h"
#include "UI/MusicManager.h"

namespace {
const int DisableTrigger = Engine::Animator::StringToHash("Disable");
const int OpenTrigger = Engine::Animator::StringToHash("Open");
}  // namespace

void Weapon::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_attackTrigger", _attackTrigger);
    Engine::Field(v, "_targetLayerMask", targetLayers);
}

// Reports unknown layer names here because RegisterReference skips them silently.
void Weapon::CheckContentNames(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const {
    const Engine::LayerTable& layers = Engine::LayerTable::In(catalogs);
    for (const std::string& name : targetLayers)
        if (layers.NameToLayer(name) < 0)
            problems.push_back("_targetLayerMask: no physics layer is named \"" + name + "\"");
}

void Weapon::RegisterReference(const IBattleProperty* battleProperty) {
    _targetLayerMask = {};
    // Each known layer sets its own bit: layers 3 and 5 give 8 + 32 = 40.
    for (const std::string& name : targetLayers)
        if (const int layer = Engine::Layers::NameToLayer(name); layer >= 0) _targetLayerMask.value |= 1 << layer;
    // The callback holds a Ref, so an event that arrives after the weapon is destroyed does
    // nothing.
    if (::AttackTrigger* trigger = _attackTrigger.Get())
        trigger->RegisterReference(battleProperty, _targetLayerMask, {}, [weapon = Engine::Ref<Weapon>(this)] {
            if (weapon) weapon->HandleOnInvokeAnimationEvent();
        });
}

void Weapon::ActivateWeapon(bool value) {
    if (value == isWeaponActivated) return;
    isWeaponActivated = value;
    ::AttackTrigger* trigger = _attackTrigger.Get();
    Engine::Animator* animator = trigger ? trigger->Animator() : nullptr;
    if (!value) {
        if (animator) animator->SetTrigger(DisableTrigger);
        return;
    }
    GameObject()->SetActive(true);
    // If the weapon is still closing, its strikes are still running and this call changes nothing,
    // so the cadence carries on unbroken.
    if (trigger) trigger->Initialize(true);
    if (animator) animator->SetTrigger(OpenTrigger);
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(OpenSound));
}

void Weapon::HandleOnInvokeAnimationEvent() {
    GameObject()->SetActive(false);
    if (::AttackTrigger* trigger = _attackTrigger.Get()) trigger->Initialize(false);
}
