// The fields of the level template asset (the other assets list theirs in their headers).
#include "Engine/Core/Reflect.h"
#include "Managers/DataAssets/BuildingDataSO.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataAssets/GameData.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Managers/DataAssets/LevelTemplateSO.h"
#include "Managers/DataAssets/ZoneDataSO.h"

void LevelTemplateSO::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "Kitchen", Kitchen);
    Engine::Field(v, "Stand", Stand);
    Engine::Field(v, "ManagementDesk", ManagementDesk);
    Engine::Field(v, "Levels", Levels);
    Engine::Field(v, "levelId", levelId);
    Engine::Field(v, "levelName", levelName);
    Engine::Field(v, "levelTemplate", levelTemplate);
    Engine::Field(v, "DeliveryLodging", DeliveryLodging);
    Engine::Field(v, "WareHouse", WareHouse);
    Engine::Field(v, "PlayerSpawner", PlayerSpawner);
    Engine::Field(v, "GuestSpawner", GuestSpawner);
    Engine::Field(v, "ZombieSpawner", ZombieSpawner);
    Engine::Field(v, "difficultyLevel", difficultyLevel);
    Engine::Field(v, "targetScore", targetScore);
    Engine::Field(v, "timeLimit", timeLimit);
    Engine::Field(v, "isUnlocked", isUnlocked);
}
