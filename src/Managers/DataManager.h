#pragma once
// Holds every data asset and table of the game; placed in the scene, fields set in content.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Managers/DataAssets/BuildingDataSO.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataAssets/GameData.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Managers/DataAssets/LevelTemplateSO.h"
#include "Managers/DataAssets/ZoneDataSO.h"
#include "Modules/DesignPatterns/Singletons/SingletonMono.h"

class DataManager : public Modules::DesignPatterns::Singletons::SingletonMono<DataManager> {
public:
    // Filled by the item factory: item sprite key -> sprite names, currency name -> sprite name.
    // Looked up by views too, so lending an item builds no key string.
    std::map<std::string, std::vector<std::string>, std::less<>> ItemSprites;
    std::map<std::string, std::string, std::less<>> CurrentcySprites;

    // At most this many coins travel in one money item.
    static constexpr int GoldSendingMaximumStage1 = 4;
    static constexpr int GoldSendingMaximumStage2 = 4;
    // The maximum of the running stage (the record's CurrentStageLevel; stage 1 without one).
    static int GoldSendingMaximum();

    const GameData* KitchenData = nullptr;
    const GameData* KitchenOption1ValueData = nullptr;
    const GameData* KitchenOption2ValueData = nullptr;
    const GameData* KitchenOption1CostData = nullptr;
    const GameData* KitchenOption2CostData = nullptr;
    const ManagementDeskDataSO* ManagementDeskDataSo = nullptr;
    const GameData* ManagementDeskData = nullptr;
    const GameData* ManagementDeskOption1ValueData = nullptr;
    const GameData* ManagementDeskOption2ValueData = nullptr;
    const GameData* ManagementDeskOption1CostData = nullptr;
    const GameData* ManagementDeskOption2CostData = nullptr;
    const GameData* QuestData = nullptr;
    const LevelTemplateSO* levelTemplateSo = nullptr;
    const KitchenDataSO* KitchenADataSo = nullptr;
    const KitchenDataSO* KitchenBDataSo = nullptr;
    const KitchenDataSO* KitchenCDataSo = nullptr;
    const StandDataSO* StandADataSo = nullptr;
    const StandDataSO* StandBDataSo = nullptr;
    const StandDataSO* StandCDataSo = nullptr;
    const ::GuestSpawnZoneDataSo* GuestSpawnZoneDataSo = nullptr;
    const ::HuntingZoneDataSO* HuntingZoneDataSo = nullptr;
    const ::PlayerDataSO* PlayerDataSo = nullptr;
    const ::MonsterDataSO* MonsterDataSO = nullptr;
    const GuestDataSO* GuestDataSo = nullptr;
    const ::ItemDataSO* ItemDataSO = nullptr;
    const ::HuntingZoneDataSO* HuntingZoneDataSO = nullptr;
    const DeliveryManDataSO* DeliveryManDataSo = nullptr;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    // Each stage scene brings its own data holder with its stage's templates and data. The one
    // that came with a later scene hands them to the one that stayed, then leaves; it must wake
    // before the scene's game root starts the stage (place it first on the game root).
    void Awake() override;

private:
    void TakeAssetsOf(const DataManager& arriving);
};
