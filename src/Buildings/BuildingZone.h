#pragma once
// A kitchen, stand or the management desk: a component on a building template that the
// building controller places at a spawn point, sets up once (RegisterReference) and starts
// (Initialize). It builds its stats, stores and zones, then runs its modules every frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Buildings/EBuildingAnimatorParameter.h"
#include "Buildings/IBuildingZone.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

namespace Engine {
class Animator;
}

class BuildingZone : public Engine::Component, public virtual IBuildingZone {
public:
    const std::string& BuildingKey() const override { return _buildingKey; }
    const std::string& InputItemKey() const override { return _inputItemKey; }
    const std::string& OutputItemKey() const override { return _outputItemKey; }
    // The building's animator, or null for a building without one.
    virtual Engine::Animator* Animator() const = 0;

    // Fires the animator trigger named after the parameter (Birth when the building opens).
    void HandleOnTriggerBuildingAnimation(EBuildingAnimatorParameter animatorParameter);

    // Where one of the building's named places stands in the world (see ZonePlaces).
    std::optional<Engine::Vector3> Place(std::string_view name) const;

protected:
    void SetBuildingKey(std::string key) { _buildingKey = std::move(key); }
    void SetInputItemKey(std::string key) { _inputItemKey = std::move(key); }
    void SetOutputItemKey(std::string key) { _outputItemKey = std::move(key); }

    // The component of type T on the object of `at`; null for no transform or no such component.
    template <class T>
    static T* ComponentOn(const Engine::Transform* at) {
        return at ? at->GameObject()->template GetComponent<T>() : nullptr;
    }

    // The visible stock: the first `shown` objects of the list are shown, the rest hidden.
    static void ShowStock(const std::vector<Engine::Ref<Engine::GameObject>>& spawnedItem, int shown);

private:
    std::string _buildingKey;
    std::string _inputItemKey;
    std::string _outputItemKey;
};
