/*
 * Holds the helpers buildings share: firing an animator trigger, finding a named place and
 * matching the visible stock objects to a count.
 */
#include "Buildings/BuildingZone.h"

#include <algorithm>

#include "Buildings/ZonePlaces.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/GameObject.h"

void BuildingZone::HandleOnTriggerBuildingAnimation(EBuildingAnimatorParameter animatorParameter) {
    if (Engine::Animator* animator = Animator()) animator->SetTrigger(Engine::EnumToString(animatorParameter));
}

std::optional<Engine::Vector3> BuildingZone::Place(std::string_view name) const {
    return ZonePlaces::Find(*GameObject(), name);
}

void BuildingZone::ShowStock(const std::vector<Engine::Ref<Engine::GameObject>>& spawnedItem, int shown) {
    // Clamped before the cast, as a negative count would become a huge size_t and show every
    // object.
    const size_t count = static_cast<size_t>(std::max(0, shown));
    for (size_t i = 0; i < spawnedItem.size(); ++i) {
        Engine::GameObject* item = spawnedItem[i].Get();
        const bool visible = i < count;
        // Switches just the objects whose state differs; with 5 objects and shown = 3, indexes 0
        // to 2 end up on, 3 and 4 off.
        if (item && item->ActiveSelf() != visible) item->SetActive(visible);
    }
}
