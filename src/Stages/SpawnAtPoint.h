#pragma once
// Builds a template as a child of a spawn point, sitting exactly on it.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Stages/ObjectTrackingTargetModule.h"

// Null when the spawn point or the template is missing: the stage simply has no object there.
inline Engine::GameObject* SpawnAtPoint(const ObjectTrackingTargetModule* spawnPoint, const Engine::Prefab* prefab) {
    if (!spawnPoint || !prefab) return nullptr;
    // Placed before the new objects wake, so their Awake already sees where they stand.
    Engine::Transform* point = spawnPoint->Transform();
    Engine::GameObject* spawned = Engine::Instantiate(*prefab, point->Position(), point->Rotation(), point);
    if (spawned) spawned->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    return spawned;
}
