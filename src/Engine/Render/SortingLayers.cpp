/*
 * Maps layer names to their place in a fixed back-to-front list and compares two sort keys field
 * by field.
 */
#include "Engine/Render/SortingLayers.h"

namespace Engine {

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names{"Ground", "Decor", "Default", "Characters", "Effects", "Overlay"};
    return names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::IndexOrDefault(std::string_view name) {
    int i = IndexOf(name);
    // "Default" is in the list, so a misspelt name gives 2 and never -1.
    return i >= 0 ? i : IndexOf("Default");
}

bool SortingLayers::DrawsBefore(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.y != b.y) return a.y > b.y;  // further up the screen is further away
    if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
    if (a.innerY != b.innerY) return a.innerY > b.innerY;
    // Two keys that also share seq are equal, and neither draws before the other.
    return a.seq < b.seq;
}

}  // namespace Engine
