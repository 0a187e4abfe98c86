#pragma once
// The state dump's parts about the player's progress: the tutorial, the quests, the workers.
#include <nlohmann/json.hpp>

namespace Engine {
class SceneManager;
}

namespace App {

// {"step", "steps", "done", "intro"}: the current step (the number of steps once done).
nlohmann::json TutorialDump(const Engine::SceneManager& scenes);
// {"stage", "currentList", "lists", "stageCleared", "quests": [{"index", "list", "goal",
// "goalType", "progress", "complete", "claimed"}]}: every quest of the stage in table order.
nlohmann::json QuestsDump(const Engine::SceneManager& scenes);
// {"cashier": bool, "deliveryMen": n}: the workers hired, as the stored settings keep them.
nlohmann::json WorkersDump();

}  // namespace App
