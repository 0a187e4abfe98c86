#pragma once
// Sends the village's delivery men where they are needed, in one pass a frame:
//   1. every open kitchen with cans in stock is a target, in the order the kitchens were
//      built (the list is made afresh each pass);
//   2. free delivery men (Standby or NoOrder), in the order they came, take the targets in
//      turn and set off (MoveTo); with no target at all they go to the waiting point
//      (Standby); those left over when targets run out wait for a later pass;
//   3. one loading at a kitchen is sent to the stand that sells that kitchen's cans (Deliver)
//      once his bag is full, or with what he has once the kitchen has nothing more to give
//      (no cans on the counter, none cooking, no fruit waiting) or no can has come to him for
//      his loading wait; one sent for cans that went elsewhere, to a kitchen that will make no
//      more, is free again (NoOrder), and so is one that has handed everything over.
// Kitchens of type KitchenA feed the StandA stand of their material, the others the StandB
// stand of theirs. The pass keeps nothing between frames but the delivery men's own orders.
#include <optional>
#include <string>
#include <vector>

#include "Creatures/DeliveryDestination.h"
#include "Engine/Core/Object.h"

class IBuildingController;
class IDeliveryMan;
namespace Engine {
class Transform;
}

class DeliveryDispatch {
public:
    // The key idle delivery men are parked under, whatever kitchens the stage has.
    static const std::string& StandbyKey();
    // The stand key that sells the cans of the kitchen with this key: KitchenA_X gives
    // StandA_X, any other building type StandB_X. None for a key without a building type or
    // a material.
    static std::optional<std::string> MatchingStandKey(const std::string& kitchenKey);

    void SetDefaultDeliveryTransform(Engine::Transform* waitingPoint) { _defaultDeliveryTransform = waitingPoint; }
    Engine::Transform* DefaultDeliveryTransform() const { return _defaultDeliveryTransform.Get(); }

    // A delivery man placed in the village joins the end of the line.
    void AddDeliveryMan(IDeliveryMan* deliveryMan);
    // The delivery men in the order they came; gone ones read as empty.
    const std::vector<Engine::Ref<IDeliveryMan>>& DeliveryMen() const { return _deliveryMen; }

    // One pass (the village runs it first thing every frame).
    void SetDeliveryManDestination(const IBuildingController* buildingController);

    // This pass's targets, in kitchen order, before they were handed out.
    const std::vector<DeliveryDestination>& TargetQueue() const { return _deliveryTargetQueue; }

private:
    void CollectTargets(const IBuildingController& buildings);
    void HandOutOrders();
    void RedirectAndRelease(const IBuildingController& buildings);

    // Rebuilt every pass; kept as a member so a steady frame allocates nothing.
    std::vector<DeliveryDestination> _deliveryTargetQueue;
    std::vector<Engine::Ref<IDeliveryMan>> _deliveryMen;
    Engine::Ref<Engine::Transform> _defaultDeliveryTransform;
    // Stand keys already reported missing, so a stage without a matching stand says so once.
    std::vector<std::string> _reportedMissingStands;
};
