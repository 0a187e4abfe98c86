#pragma once
// Makes everything drawn under its object sort as one piece: a building with its cook, its
// signs and its shelf sorts against the player by the building's own foot point, and the
// pieces keep their sorting order among themselves. Only pieces on the group's own sorting
// layer join it: a pad on the ground or a panel overlay keeps its layer.
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Render/SortingLayers.h"

namespace Engine {

class SortingGroup : public Component {
public:
    const std::string& SortingLayerName() const { return _sortingLayer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The key of something drawn by `drawer` with its own layer and order: the nearest
    // group above it, when enabled and on that layer, gives the outer key, the drawer's
    // order and y the inner one.
    static SortKey KeyFor(const Component& drawer, std::string_view ownLayer, int ownOrder);

    void Reflect(FieldVisitor& v) override;

private:
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
};

}  // namespace Engine
