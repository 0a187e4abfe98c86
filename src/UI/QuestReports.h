#pragma once
// Where game code reports what quests count: cans sold, monsters killed, buildings opened,
// gold collected ... each with how many (for the measured goals the amount is not read).
// Reports go to whoever listens in the current world (the quest flow of the stage); until it
// is there a report goes nowhere.
#include "Engine/Core/Enum.h"
#include "Engine/Core/Event.h"

// What a quest's goal counts. The names are the quest table's Goal cells.
// Most goals count events while their list is current; OpenBuildings and HireWorkers are
// measured instead (the places a quest names that are open on the stage, the workers hired), so
// a building opened or a worker hired before the list came up still counts.
CANNERY_ENUM(EQuestGoalType, None = 0, SellCans = 1, KillMonsters = 2, OpenBuildings = 3, CollectGold = 4,
             PickUpFruit = 5, CookCans = 6, HireWorkers = 7)

class QuestReports {
public:
    // An amount of 0 or less is no event and reaches nobody.
    static void Report(EQuestGoalType goalType, int amount = 1);
    // The current world's listeners; null while no world runs.
    static Engine::Event<EQuestGoalType, int>* Reported();
};
