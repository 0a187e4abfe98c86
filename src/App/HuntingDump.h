#pragma once
// The hunting parts of the state dump: every monster alive in a hunting zone, zone by zone in
// key order, and the state of the player's weapon. Keep the format stable; README.md
// documents it.
#include <nlohmann/json.hpp>

class Player;
namespace Engine {
class SceneManager;
}

namespace App {

// A list of {zone, position, health, state}; empty without a hunting-zone controller.
nlohmann::json MonstersDump(Engine::SceneManager& scenes);
// {shown, open, striking}: drawn, switched on by a hunting zone, its strikes running.
nlohmann::json WeaponDump(const Player& player);

}  // namespace App
