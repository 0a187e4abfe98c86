#pragma once
// The guests' part of the state dump: every guest in the village, the guest pool's count and
// the management desk's line and coins.
#include <nlohmann/json.hpp>

namespace Engine {
class SceneManager;
}

namespace App {

// [{position, state, route: [keys], carried: {key: count}, waiting: seconds}], in the order
// the guests came.
nlohmann::json GuestsDump(Engine::SceneManager& scenes);
// {pooled, lent}: guests idle in the pool and guests out in the village.
nlohmann::json GuestPoolDump(Engine::SceneManager& scenes);
// {queue: guests waiting or paying at the desk, money: coins piled on it}; null without a desk.
nlohmann::json DeskDump(Engine::SceneManager& scenes);

}  // namespace App
