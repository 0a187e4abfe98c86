#pragma once
// The named spots of a building or hunting zone, where someone walks to use it: its unlock
// pad, the pads where the player and NPCs trade, the desk's serving spot, its middle and its
// upgrade pad. Each template carries them as children of a "Places" object ("Places/unlock",
// ...), written with the layout, so they move with the pads they name. A zone lacks the places it has no use for
// (a hunting zone has no trade pads, only the desk has a payment spot).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"

namespace Engine {
class GameObject;
}

namespace ZonePlaces {

inline constexpr std::string_view Unlock = "unlock";
inline constexpr std::string_view PlayerTrade = "playerTrade";
inline constexpr std::string_view NpcTrade = "npcTrade";
inline constexpr std::string_view Payment = "payment";
inline constexpr std::string_view Centre = "centre";
// A kitchen's or the desk's upgrade pad.
inline constexpr std::string_view Upgrade = "upgrade";
// The object under a zone's root that holds them.
inline constexpr std::string_view Folder = "Places";

// Every place name, in this order.
inline constexpr std::array<std::string_view, 6> Names{Unlock, PlayerTrade, NpcTrade, Payment, Centre, Upgrade};

// Where the named place of the zone rooted at `zoneRoot` stands in the world; none when the
// zone has no such place.
std::optional<Engine::Vector3> Find(const Engine::GameObject& zoneRoot, std::string_view name);

}  // namespace ZonePlaces
