#pragma once
// The desk's own settings, set on its template: the currency its pile holds, the cashiers
// that can be unlocked (only the first is used), the cash machine and the visible money piles.
#include <vector>

#include "Creatures/Cashier.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Managers/ECurrencyType.h"

struct ManagementDeskCustomSetting {
    ECurrencyType CurrencyType = ECurrencyType::Money;
    std::vector<Engine::Ref<::Cashier>> Cashier;
    Engine::Ref<Engine::GameObject> CashierMachine;
    // One pile per ten coins, in the order they fill.
    std::vector<Engine::Ref<Engine::GameObject>> SpawnedItem;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "CurrencyType", CurrencyType);
        Engine::Field(v, "Cashier", Cashier);
        Engine::Field(v, "CashierMachine", CashierMachine);
        Engine::Field(v, "SpawnedItem", SpawnedItem);
    }
};
