#pragma once
// The state dump's parts about the player's progress: the tutorial, the quests, the workers.
#include <nlohmann/json.hpp>

namespace Engine {
class SceneManager;
}

namespace App {

// {"step", "steps", "done", "intro"}: the current step (the number of steps once done).
nlohmann::json TutorialDump(const Engine::SceneManager& scenes);
// The next-goal hand: `shown`, `target` ("KEY/place", or null without one), `pointsAt` [x, y]
// and `hiddenFor` (why it keeps out of the way: "tutorial", "trading", "serving", "hunting",
// "on the way", "settling"; "" while shown or without a target).
nlohmann::json GoalDump(const Engine::SceneManager& scenes);
// {"stage", "currentList", "lists", "stageCleared", "quests": [{"index", "list", "goal",
// "goalType", "progress", "complete", "claimed"}]}: every quest of the stage in table order.
nlohmann::json QuestsDump(const Engine::SceneManager& scenes);
// {"cashier": bool, "deliveryMen": n}: the workers hired, as the stored settings keep them.
nlohmann::json WorkersDump();

}  // namespace App
