#pragma once
// Where guests stand while they wait at the management desk: a line of spots down from the
// desk's guest side, the first being where the guest who pays stands. The desk's template
// marks the first spots (children of its "Queue" object, front first); the line goes on
// from the last of them with the same spacing, turning aside where the walkable ground ends,
// until it has a spot for every guest the village lets in.
#include <vector>

#include "Engine/Core/Math.h"

class BuildingZone;

namespace GuestQueueLine {

// The desk's object holding the marked spots.
inline constexpr const char* QueueObject = "Queue";
// Between two guests in line, where the template marks fewer than two spots.
inline constexpr float Spacing = 0.9f;
// As many as the village ever has guests at once.
inline constexpr int SlotCount = 10;

// The spots of `desk`'s line, front first, into `slots` (cleared first). Without marked spots
// the line starts at the desk's guest point and runs south.
void Slots(const BuildingZone& desk, std::vector<Engine::Vector3>& slots);

}  // namespace GuestQueueLine
