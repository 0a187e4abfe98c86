#pragma once
// The settings of one hunting zone, set on its template.
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Items/EMaterialType.h"

struct HuntingZoneDefaultSetting {
    // Its bounds are where monsters appear.
    Engine::Ref<Engine::BoxCollider2D> monsterSpawnPoint;
    // The unlock pad where the player pays.
    Engine::Ref<Engine::Transform> UnlockZone_Player;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "monsterSpawnPoint", monsterSpawnPoint);
        Engine::Field(v, "UnlockZone_Player", UnlockZone_Player);
    }
};

struct HuntingZoneCustomSetting {
    // The material of the zone's monsters and of what they drop.
    EMaterialType _materialType = EMaterialType::A;
    // How many monsters the zone keeps.
    int _monsterSpawnCount = 0;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "_materialType", _materialType);
        Engine::Field(v, "_monsterSpawnCount", _monsterSpawnCount, Engine::AtLeast(0));
    }
};
