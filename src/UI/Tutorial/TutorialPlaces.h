#pragma once
// Where the tutorial's hand points: a named place of one of the stage's buildings or hunting
// zones ("KitchenA_A/playerTrade", see Buildings/ZonePlaces.h). A zone that is still locked
// is pointed at on its unlock pad, whatever place the step names, since that is where the
// player has to go first.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace TutorialPlaces {

// The world point of `name` on the running stage, or none (no such zone or place, no stage).
std::optional<Engine::Vector3> Find(const std::string& name);

// The unlock pads of every other zone still to open (all but the zone `name` names), where a
// finger must not seem to point.
std::vector<Engine::Vector3> OtherPads(const std::string& name);

}  // namespace TutorialPlaces
