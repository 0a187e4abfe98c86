/*
 * Binds the data holder's asset references to content and keeps them current when stages change.
 * Each stage scene brings its own DataManager; Awake finds out whether an earlier one is staying
 * and, if so, passes this one's references to it through TakeAssetsOf. A new asset field therefore
 * needs a line both in Reflect and in TakeAssetsOf, or the staying holder would go on using the
 * previous stage's asset.
 */
#include "Managers/DataManager.h"

#include "Managers/GameManager.h"

// Only level 2 picks the stage 2 constant; a level 3 record, or no game root, gets the stage 1
// constant. InstanceIfAny is used so that asking never creates a game root. Both constants are 4
// at present.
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
    // Distinct from HuntingZoneDataSO further down: the two keys differ only in the case of the
    // last letter.
    Field(v, "HuntingZoneDataSo", HuntingZoneDataSo);
    Field(v, "PlayerDataSo", PlayerDataSo);
    Field(v, "MonsterDataSO", MonsterDataSO);
    Field(v, "GuestDataSo", GuestDataSo);
    Field(v, "ItemDataSO", ItemDataSO);
    Field(v, "HuntingZoneDataSO", HuntingZoneDataSO);
    Field(v, "DeliveryManDataSo", DeliveryManDataSo);
}

void DataManager::Awake() {
    // Read before the base Awake, which settles which holder stays, so the earlier one is known
    // whatever that call changes.
    DataManager* staying = Existing();
    SingletonMono::Awake();
    // The very first holder has nobody to hand over to, and the second test keeps it from copying
    // onto itself.
    if (staying && staying != this) staying->TakeAssetsOf(*this);
}

// Copies pointers, not assets, so the assets must outlive the arriving holder. A reference left
// null in the arriving scene overwrites the old one too.
void DataManager::TakeAssetsOf(const DataManager& arriving) {
    // Every asset reference; the sprite maps are the item factory's and are made again by the
    // arriving stage's.
    KitchenData = arriving.KitchenData;
    KitchenOption1ValueData = arriving.KitchenOption1ValueData;
    KitchenOption2ValueData = arriving.KitchenOption2ValueData;
    KitchenOption1CostData = arriving.KitchenOption1CostData;
    KitchenOption2CostData = arriving.KitchenOption2CostData;
    ManagementDeskDataSo = arriving.ManagementDeskDataSo;
    ManagementDeskData = arriving.ManagementDeskData;
    ManagementDeskOption1ValueData = arriving.ManagementDeskOption1ValueData;
    ManagementDeskOption2ValueData = arriving.ManagementDeskOption2ValueData;
    ManagementDeskOption1CostData = arriving.ManagementDeskOption1CostData;
    ManagementDeskOption2CostData = arriving.ManagementDeskOption2CostData;
    QuestData = arriving.QuestData;
    levelTemplateSo = arriving.levelTemplateSo;
    KitchenADataSo = arriving.KitchenADataSo;
    KitchenBDataSo = arriving.KitchenBDataSo;
    KitchenCDataSo = arriving.KitchenCDataSo;
    StandADataSo = arriving.StandADataSo;
    StandBDataSo = arriving.StandBDataSo;
    StandCDataSo = arriving.StandCDataSo;
    GuestSpawnZoneDataSo = arriving.GuestSpawnZoneDataSo;
    HuntingZoneDataSo = arriving.HuntingZoneDataSo;
    PlayerDataSo = arriving.PlayerDataSo;
    MonsterDataSO = arriving.MonsterDataSO;
    GuestDataSo = arriving.GuestDataSo;
    ItemDataSO = arriving.ItemDataSO;
    HuntingZoneDataSO = arriving.HuntingZoneDataSO;
    DeliveryManDataSo = arriving.DeliveryManDataSo;
}
