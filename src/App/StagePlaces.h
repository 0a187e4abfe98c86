#pragma once
// The named places of the stage's buildings and hunting zones ("KitchenA_A/playerTrade"):
// scripts walk to them and the state dump lists them.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"

namespace Engine {
class SceneManager;
}

namespace App {

// unlock: the pad where the player pays; playerTrade, npcTrade: the trade pads of the
// player and of the workers and guests; payment: the desk's spot where the player serves;
// centre: the building's or zone's own position; upgrade: a kitchen's or the desk's upgrade pad.
inline constexpr std::array<std::string_view, 6> PlaceNames{"unlock",  "playerTrade", "npcTrade",
                                                            "payment", "centre",      "upgrade"};

inline bool IsPlaceName(std::string_view name) {
    for (std::string_view p : PlaceNames)
        if (p == name) return true;
    return false;
}

// Place name -> world point, of the places one building or hunting zone has.
using Places = std::map<std::string, Engine::Vector2>;

// Every building and hunting zone on the stage, by key.
std::map<std::string, Places> StagePlaces(const Engine::SceneManager& scenes);

// The world point of "<key>/<place>", or none when the stage has no such place.
std::optional<Engine::Vector2> FindPlace(const Engine::SceneManager& scenes, const std::string& name);

}  // namespace App
