#pragma once
// The scene references of one kitchen, set on its template.
#include "Buildings/Panels/KitchenView.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "UI/Blender.h"

struct KitchenDefaultSetting {
    // The status panel over the roof, shown while the kitchen works.
    Engine::Ref<::KitchenView> KitchenView;
    // The building's animator (Birth when it opens).
    Engine::Ref<Engine::Animator> Animator;
    // Where materials arrive and finished products start their flight.
    Engine::Ref<Engine::Transform> KitchenFactory;
    // Where the product stock stands.
    Engine::Ref<Engine::Transform> KitchenInventory;
    // The machine's animator.
    Engine::Ref<Engine::Animator> FactoryAnimator;
    Engine::Ref<Engine::Transform> TradeZone_Player;
    Engine::Ref<Engine::Transform> TradeZone_NPC;
    Engine::Ref<Engine::Transform> UnlockZone_Player;
    // The machine's work visual.
    Engine::Ref<Blender> blender;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "KitchenView", KitchenView);
        Engine::Field(v, "Animator", Animator);
        Engine::Field(v, "KitchenFactory", KitchenFactory);
        Engine::Field(v, "KitchenInventory", KitchenInventory);
        Engine::Field(v, "FactoryAnimator", FactoryAnimator);
        Engine::Field(v, "TradeZone_Player", TradeZone_Player);
        Engine::Field(v, "TradeZone_NPC", TradeZone_NPC);
        Engine::Field(v, "UnlockZone_Player", UnlockZone_Player);
        Engine::Field(v, "blender", blender);
    }
};
