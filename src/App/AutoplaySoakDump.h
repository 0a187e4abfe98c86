#pragma once
// The `pools` block of the state dump: for every object pool, what its books say (made by its
// factory, destroyed by it, idle in it) and how many of its objects someone in the village
// holds (a guest walking, a monster on its ground, an item flying, lying or carried). The soak
// checks that every object made and not destroyed is either idle or held, never both, and
// never idle twice.
#include <nlohmann/json.hpp>

namespace Engine {
class SceneManager;
}

namespace App {

// {"ItemPool": {"made": 40, "destroyed": 0, "pooled": 31, "lent": 9, "pooledTwice": 0,
//  "pooledAndLent": 0}, ...}; "lent" and the last two are left out for a pool whose holders
// the dump does not know.
nlohmann::json PoolsDump(Engine::SceneManager& scenes);

}  // namespace App
