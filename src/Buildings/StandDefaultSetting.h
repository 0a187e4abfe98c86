#pragma once
// The scene references of one stand, set on its template.
#include "Buildings/Panels/StandView.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"

struct StandDefaultSetting {
    // The count over the awning.
    Engine::Ref<StandView> standView;
    // The building's animator (Birth when it opens).
    Engine::Ref<Engine::Animator> Animator;
    // The shelf: where cans given to the stand land and where they leave from.
    Engine::Ref<Engine::Transform> standInventory;
    Engine::Ref<Engine::Transform> TradeZone_Player;
    Engine::Ref<Engine::Transform> TradeZone_NPC;
    Engine::Ref<Engine::Transform> UnlockZone_Player;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "standView", standView);
        Engine::Field(v, "Animator", Animator);
        Engine::Field(v, "standInventory", standInventory);
        Engine::Field(v, "TradeZone_Player", TradeZone_Player);
        Engine::Field(v, "TradeZone_NPC", TradeZone_NPC);
        Engine::Field(v, "UnlockZone_Player", UnlockZone_Player);
    }
};
