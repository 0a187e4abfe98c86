#pragma once
// The scene references of the management desk, set on its template.
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"

struct ManagementDeskDefaultSetting {
    // The money pile: where payments land and where the coins leave for the player.
    Engine::Ref<Engine::Transform> managementDeskInventory;
    Engine::Ref<Engine::Transform> TradeZone_Player;
    Engine::Ref<Engine::Transform> PaymentZone_Player;
    Engine::Ref<Engine::Transform> PaymentZone_NPC;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "managementDeskInventory", managementDeskInventory);
        Engine::Field(v, "TradeZone_Player", TradeZone_Player);
        Engine::Field(v, "PaymentZone_Player", PaymentZone_Player);
        Engine::Field(v, "PaymentZone_NPC", PaymentZone_NPC);
    }
};
