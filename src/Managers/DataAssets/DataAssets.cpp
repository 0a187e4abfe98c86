// Registration of every data asset type, by its simple name as content spells it.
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

CANNERY_REGISTER_DATA_ASSET(GameData);
CANNERY_REGISTER_DATA_ASSET(KitchenDataSO);
CANNERY_REGISTER_DATA_ASSET(StandDataSO);
CANNERY_REGISTER_DATA_ASSET(ManagementDeskDataSO);
CANNERY_REGISTER_DATA_ASSET(PlayerDataSO);
CANNERY_REGISTER_DATA_ASSET(GuestDataSO);
CANNERY_REGISTER_DATA_ASSET(DeliveryManDataSO);
CANNERY_REGISTER_DATA_ASSET(MonsterDataSO);
CANNERY_REGISTER_DATA_ASSET(ItemDataSO);
CANNERY_REGISTER_DATA_ASSET(HuntingZoneDataSO);
CANNERY_REGISTER_DATA_ASSET(GuestSpawnZoneDataSo);
CANNERY_REGISTER_DATA_ASSET(LevelTemplateSO);
