#pragma once
// The player's weapon, on a child of the player. Switched on it shows, starts striking and
// plays its opening ("Open") with a sound; switched off it only plays its closing ("Disable"),
// and keeps striking until that animation's event hides it and stops the strikes. The
// repeated "on" of every physics step inside a zone changes nothing.
#include <string>
#include <vector>

#include "Creatures/Battle/AttackTrigger.h"
#include "Creatures/Battle/IWeapon.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"

class Weapon : public Engine::Component, public IWeapon {
public:
    static constexpr int OpenSound = 10;

    void RegisterReference(const IBattleProperty* battleProperty) override;
    ::AttackTrigger* AttackTrigger() const override { return _attackTrigger.Get(); }
    void ActivateWeapon(bool value) override;

    bool IsWeaponActivated() const { return isWeaponActivated; }
    Engine::LayerMask TargetLayerMask() const { return _targetLayerMask; }

    void Reflect(Engine::FieldVisitor& v) override;
    void CheckContentNames(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const override;

    // What the weapon hits, by physics layer name (content gives "_targetLayerMask" as a list
    // of names); made into the mask at registration.
    std::vector<std::string> targetLayers;

private:
    // The end of the closing animation.
    void HandleOnInvokeAnimationEvent();

    Engine::Ref<::AttackTrigger> _attackTrigger;
    Engine::LayerMask _targetLayerMask;
    bool isWeaponActivated = false;
};
