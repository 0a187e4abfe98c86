// The fields of the level template asset (the other assets list theirs in their headers).
#include "Engine/Core/Reflect.h"
#include "Engine/Render/SpriteCatalog.h"
#include "Managers/DataAssets/BuildingDataSO.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataAssets/GameData.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Managers/DataAssets/LevelTemplateSO.h"
#include "Managers/DataAssets/ZoneDataSO.h"

// The quoted names are the keys used in content, so a member can be renamed freely while changing
// a string here cuts off existing data.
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

// Adds to the problem list and carries on, so one pass covers every row. Indices count from 0: the
// third row's sprites are reported under ItemSprites/2/Sprite.
void ItemDataSO::CheckContent(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const {
    for (size_t i = 0; i < ItemSprites.size(); ++i) {
        const ItemSprite& row = ItemSprites[i];
        const std::string path = "ItemSprites/" + std::to_string(i) + "/Sprite";
        // A material needs entry 0 plus a variant to draw, any other item a single sprite. A
        // material row listing one sprite is therefore reported as "got 1", while the same list
        // passes for another type.
        const size_t least = row.ItemType == EItemType::Material ? 2 : 1;
        if (row.Sprite.size() < least)
            problems.push_back(path + ": expected " +
                               (least == 2 ? std::string("entry 0 and at least one variant (2 or more sprites)")
                                           : std::string("a sprite")) +
                               ", got " + std::to_string(row.Sprite.size()));
        // Runs for rows that are too short as well, so a material with one unknown sprite yields
        // two problems.
        for (size_t k = 0; k < row.Sprite.size(); ++k)
            Engine::SpriteCatalog::In(catalogs).CheckName(path + "/" + std::to_string(k), row.Sprite[k], problems);
    }
    // A currency row holds one sprite name rather than a list, so its path ends without an index.
    for (size_t i = 0; i < CurrencySptites.size(); ++i)
        Engine::SpriteCatalog::In(catalogs).CheckName("CurrencySptites/" + std::to_string(i) + "/Sprite",
                                                      CurrencySptites[i].Sprite, problems);
}
