/*
 * Builds JSON blocks about the player's progress by reading live UI objects and stored flags,
 * without changing either. The functions that take the scenes look up their object, return a
 * fallback when it is absent, and otherwise copy its current values out. They share no state and
 * can be called in any order. WorkersDump needs no scene, because it asks UI_AINpcPanel's static
 * functions.
 */
#include "App/ProgressDump.h"

#include "Engine/Core/Enum.h"
#include "Engine/Core/SceneManager.h"
#include "Managers/GameManager.h"
#include "UI/Quests/QuestFlow.h"
#include "Engine/Core/GameObject.h"
#include "Buildings/BuildingZone.h"
#include "Stages/HuntingZone.h"
#include "UI/Tutorial/NextGoalPointer.h"
#include "UI/Tutorial/TutorialHand.h"
#include "UI/Tutorial/TutorialMoudle.h"
#include "UI/Workers/UI_AINpcPanel.h"

namespace App {

nlohmann::json TutorialDump(const Engine::SceneManager& scenes) {
    const TutorialMoudle* tutorial = scenes.FindObjectOfType<TutorialMoudle>(true);
    const GameManager* game = GameManager::InstanceIfAny();
    // Stays false without a game manager, so a dump taken before one exists still works.
    const bool cleared = game && const_cast<GameManager*>(game)->SaveRecord().InitialTutorialClear;
    // With no tutorial object the saved flag answers "done", so a tutorial cleared in an earlier
    // run still counts as done here.
    if (!tutorial) return {{"step", nullptr}, {"steps", 0}, {"done", cleared}, {"intro", false}, {"hand", nullptr}};
    // The hand as the player sees it: the world point it points at, and whether that is in sight.
    nlohmann::json hand = nullptr;
    // `hand` stays null unless the object exists, is active in the hierarchy and carries a
    // TutorialHand.
    if (const Engine::GameObject* go = tutorial->handGo.Get(); go && go->ActiveInHierarchy())
        if (const auto* pointer = go->GetComponent<TutorialHand>())
            hand = {{"pointsAt", {pointer->Target().x, pointer->Target().y}}, {"onScreen", pointer->OnScreen()}};
    return {{"step", tutorial->CurrentStep()},
            {"steps", tutorial->StepCount()},
            {"done", tutorial->Finished()},
            {"intro", tutorial->IntroShowing()},
            {"hand", std::move(hand)}};
}

nlohmann::json GoalDump(const Engine::SceneManager& scenes) {
    const NextGoalPointer* goal = scenes.FindObjectOfType<NextGoalPointer>(true);
    const Engine::GameObject* zone = goal ? goal->TargetZone() : nullptr;
    if (!zone) return {{"shown", false}, {"target", nullptr}, {"pointsAt", nullptr}, {"hiddenFor", ""}};
    std::string key;
    // A zone that is neither a building nor a hunting ground leaves `key` empty, and `target` then
    // starts with the slash.
    if (const auto* building = zone->GetComponent<BuildingZone>())
        key = building->BuildingKey();
    else if (const auto* ground = zone->GetComponent<HuntingZone>())
        key = ground->HuntingZoneKey();
    const Engine::Vector3 at = goal->TargetPoint();
    return {{"shown", goal->Shown()},
            {"target", key + "/" + std::string(goal->TargetPlace())},
            {"pointsAt", {at.x, at.y}},
            {"hiddenFor", std::string(goal->HiddenFor())}};
}

nlohmann::json QuestsDump(const Engine::SceneManager& scenes) {
    const QuestFlow* flow = scenes.FindObjectOfType<QuestFlow>(true);
    // Null, rather than an object with an empty list, marks that the quests have not begun.
    if (!flow || !flow->Begun()) return nullptr;
    nlohmann::json quests = nlohmann::json::array();
    for (const QuestFlow::QuestState& q : flow->States())
        quests.push_back({{"index", q.quest->index},
                          {"list", q.list},
                          {"goal", q.quest->count},
                          {"goalType", Engine::EnumToString(q.quest->goal)},
                          {"keys", q.quest->keys},
                          {"progress", q.progress},
                          {"complete", q.complete},
                          {"claimed", q.claimed}});
    const QuestListDefinition* list = flow->CurrentList();
    return {{"stage", flow->Stage()},
            {"currentList", list ? nlohmann::json(list->number) : nlohmann::json(nullptr)},
            {"lists", flow->Lists().size()},
            {"stageCleared", flow->StageQuestsCleared()},
            {"quests", std::move(quests)}};
}

nlohmann::json WorkersDump() {
    return {{"cashier", UI_AINpcPanel::IsUnlocked(UI_AINpcPanel::UNLOCK_SALE)},
            {"deliveryMen", UI_AINpcPanel::IsUnlocked(UI_AINpcPanel::UNLOCK_DELIVER) ? 1 : 0}};
}

}  // namespace App
