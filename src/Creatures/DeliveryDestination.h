#pragma once
// An order for a delivery man: the building it is for and the point to walk to. Two orders
// are the same when both the key and the point are.
#include <string>
#include <utility>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

struct DeliveryDestination {
    std::string Key;
    Engine::Ref<Engine::Transform> Target;

    DeliveryDestination() = default;
    DeliveryDestination(std::string key, Engine::Transform* target) : Key(std::move(key)), Target(target) {}

    friend bool operator==(const DeliveryDestination& a, const DeliveryDestination& b) {
        return a.Key == b.Key && a.Target.Get() == b.Target.Get();
    }
};
