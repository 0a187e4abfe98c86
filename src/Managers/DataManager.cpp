#include "Managers/DataManager.h"

#include "Managers/GameManager.h"

int DataManager::GoldSendingMaximum() {
    GameManager* game = GameManager::InstanceIfAny();
    return game && game->SaveRecord().CurrentStageLevel == 2 ? GoldSendingMaximumStage2 : GoldSendingMaximumStage1;
}

void DataManager::Reflect(Engine::FieldVisitor& v) {
    using Engine::Field;
    Field(v, "KitchenData", KitchenData);
    Field(v, "KitchenOption1ValueData", KitchenOption1ValueData);
    Field(v, "KitchenOption2ValueData", KitchenOption2ValueData);
    Field(v, "KitchenOption1CostData", KitchenOption1CostData);
    Field(v, "KitchenOption2CostData", KitchenOption2CostData);
    Field(v, "ManagementDeskDataSo", ManagementDeskDataSo);
    Field(v, "ManagementDeskData", ManagementDeskData);
    Field(v, "ManagementDeskOption1ValueData", ManagementDeskOption1ValueData);
    Field(v, "ManagementDeskOption2ValueData", ManagementDeskOption2ValueData);
    Field(v, "ManagementDeskOption1CostData", ManagementDeskOption1CostData);
    Field(v, "ManagementDeskOption2CostData", ManagementDeskOption2CostData);
    Field(v, "QuestData", QuestData);
    Field(v, "levelTemplateSo", levelTemplateSo);
    Field(v, "KitchenADataSo", KitchenADataSo);
    Field(v, "KitchenBDataSo", KitchenBDataSo);
    Field(v, "KitchenCDataSo", KitchenCDataSo);
    Field(v, "StandADataSo", StandADataSo);
    Field(v, "StandBDataSo", StandBDataSo);
    Field(v, "StandCDataSo", StandCDataSo);
    Field(v, "GuestSpawnZoneDataSo", GuestSpawnZoneDataSo);
    Field(v, "HuntingZoneDataSo", HuntingZoneDataSo);
    Field(v, "PlayerDataSo", PlayerDataSo);
    Field(v, "MonsterDataSO", MonsterDataSO);
    Field(v, "GuestDataSo", GuestDataSo);
    Field(v, "ItemDataSO", ItemDataSO);
    Field(v, "HuntingZoneDataSO", HuntingZoneDataSO);
    Field(v, "DeliveryManDataSo", DeliveryManDataSo);
}
