/*
 * Looks up a named place by path below the zone root and returns its position, or nothing when the
 * name is empty or not found.
 */
#include "Buildings/ZonePlaces.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace ZonePlaces {

std::optional<Engine::Vector3> Find(const Engine::GameObject& zoneRoot, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string path(Folder);
    path += '/';
    path += name;
    const Engine::Transform* place = zoneRoot.Transform()->Find(path);
    if (!place) return std::nullopt;
    return place->Position();
}

}  // namespace ZonePlaces
