/*
 * Keeps the quest listeners in the current world's state, so they belong to that world, and hands
 * them each report that has a goal and a positive amount.
 */
#include "UI/QuestReports.h"

#include "Engine/Core/World.h"

namespace {
struct QuestListeners {
    Engine::Event<EQuestGoalType, int> reported;
};
}  // namespace

Engine::Event<EQuestGoalType, int>* QuestReports::Reported() {
    Engine::World* world = Engine::World::CurrentOrNull();
    return world ? &world->State<QuestListeners>().reported : nullptr;
}

void QuestReports::Report(EQuestGoalType goalType, int amount) {
    if (amount <= 0 || goalType == EQuestGoalType::None) return;
    if (Engine::Event<EQuestGoalType, int>* listeners = Reported()) listeners->Invoke(goalType, amount);
}
