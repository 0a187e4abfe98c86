#include "UI/Tutorial/TutorialPlaces.h"

std::optional<Engine::Vector3> TutorialPlaces::Find(const std::string& /*name*/, const SaveRecord* /*record*/) {
    // The stage's zones answer here once the controllers list their buildings and hunting zones.
    return std::nullopt;
}
