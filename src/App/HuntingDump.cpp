/*
 * Reports the monsters of the hunting zones and the state of the player's weapon as JSON.
 * MonstersDump goes from the scene's zone controller through its zones to the monsters spawned in
 * each, and StateOf puts a monster's movement into one word. WeaponDump needs no scene search,
 * since it reads the player it is given.
 */
#include "App/HuntingDump.h"

#include "Creatures/Battle/Weapon.h"
#include "Creatures/IMonsterHealthModule.h"
#include "Creatures/Monster.h"
#include "Creatures/Player.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"

namespace App {

namespace {
// Fleeing wins over slowed, slowed over the plain patrol or pause.
const char* StateOf(const Monster& monster) {
    const auto* movement = monster.MovementModule();
    if (!movement) return "None";
    // Both flags together have a name of their own, so a slowed monster in flight is not reported
    // as plain "Slowed".
    if (movement->IsFleeing()) return movement->IsSlowed() ? "FleeingSlowed" : "Fleeing";
    if (movement->IsSlowed()) return "Slowed";
    return movement->IsPatrolling() ? "Patrolling" : "Paused";
}
}  // namespace

nlohmann::json MonstersDump(Engine::SceneManager& scenes) {
    nlohmann::json list = nlohmann::json::array();
    const auto* controller = scenes.FindObjectOfType<HuntingZoneController>();
    if (!controller) return list;
    for (const auto& [key, zoneRef] : controller->HuntingZones()) {
        const HuntingZone* zone = zoneRef.Get();
        // An empty zone reference adds nothing to the list, not even its key.
        if (!zone) continue;
        for (const auto& m : zone->CurrentSpawnedMonsters()) {
            const auto* monster = dynamic_cast<const Monster*>(m.Get());
            if (!monster) continue;
            const Engine::Vector3 p = monster->Transform()->Position();
            const IMonsterHealthModule* health = monster->HealthModule();
            // Health 0 can also mean that the monster has no health module.
            list.push_back({{"zone", key},
                            {"position", nlohmann::json::array({p.x, p.y})},
                            {"health", health ? health->CurrentHealth() : 0},
                            {"state", StateOf(*monster)}});
        }
    }
    return list;
}

nlohmann::json WeaponDump(const Player& player) {
    const Weapon* weapon = player.Weapon();
    // Without a weapon the trigger is null too, so all three flags come out false.
    const AttackTrigger* trigger = weapon ? weapon->AttackTrigger() : nullptr;
    return {{"shown", weapon && weapon->GameObject()->ActiveSelf()},
            {"open", weapon && weapon->IsWeaponActivated()},
            {"striking", trigger && trigger->AttackFlag()}};
}

}  // namespace App
