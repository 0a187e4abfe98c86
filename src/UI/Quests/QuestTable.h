#pragma once
// The quests of every stage as the quest table lists them, one row per quest:
//
//   Stage, List, Index, Goal, Count, Description, Icon, Reward, RewardType
//   [, Reward2, Reward2Type] [, ListTitle, ListIcon, ListReward, ListRewardType] [, Keys]
//
// Stage: the stage level (from 1). List: the quest list within the stage (from 1); a stage's
// lists are played in the order of their numbers. Index: the quest's number within its stage
// (from 0, unique in the stage; the key of its progress and reward in the save record).
// Goal: what it counts (an EQuestGoalType name), Count: how many (from 1). Icon: a sprite.
// Reward / RewardType: the first reward (an amount from 0 and Gold, RedGem or Diamond);
// Reward2 / Reward2Type: a second one, or both empty. The list's own title, icon and reward
// stand on the list's first row; its later rows leave those cells empty. Keys: the places an
// OpenBuildings quest counts, building and hunting-zone keys apart by spaces ("KitchenA_A
// HuntingZone_A StandA_A"), at least Count of them; empty, it counts every place the player
// opens. Other goals count every event of their kind and take no keys.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Managers/DataAssets/GameData.h"
#include "Managers/ECurrencyType.h"
#include "UI/QuestReports.h"

struct QuestReward {
    ECurrencyType type = ECurrencyType::Gold;
    int amount = 0;
    bool operator==(const QuestReward&) const = default;
};

struct QuestDefinition {
    int index = 0;
    EQuestGoalType goal = EQuestGoalType::None;
    int count = 1;
    std::string description;
    std::string icon;
    QuestReward reward1;
    QuestReward reward2;            // an amount of 0: none
    std::vector<std::string> keys;  // the places it counts; empty: any
};

struct QuestListDefinition {
    int number = 1;  // the List cell
    std::string title;
    std::string icon;
    QuestReward reward;
    std::vector<QuestDefinition> quests;  // in table order
};

class QuestTable {
public:
    // Reads the table; every row that cannot be used is left out and named in `problems`
    // ("row 3 after the header, Goal: expected ..., got ..."), the rest is kept.
    static QuestTable Read(const GameData& data, std::vector<std::string>& problems);

    // The lists of a stage in play order; empty for a stage without quests.
    const std::vector<QuestListDefinition>& Lists(int stage) const;
    // Every sprite the table names (quest and list icons), for the content check.
    std::vector<std::string> SpriteNames() const;

    // The sprite that stands for a currency on the quest panels.
    static std::string CurrencySprite(ECurrencyType type);

private:
    std::map<int, std::vector<QuestListDefinition>> _stages;
};

// The quest table as content holds it: a plain table whose content check also reads every row
// as a quest and checks the sprites it names.
class QuestDataTable : public GameData {
public:
    void CheckContent(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const override;
    static std::unique_ptr<Engine::DataAsset> FromTable(const Engine::CsvTable& table);
};
