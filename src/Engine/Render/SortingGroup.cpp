/*
 * Builds the key that SortingLayers::DrawsBefore compares, with a group's order and drawn y in the
 * outer fields and the drawer's own in the inner ones.
 */
#include "Engine/Render/SortingGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/DrawnPosition.h"

namespace Engine {

SortKey SortingGroup::KeyFor(const Component& drawer, std::string_view ownLayer, int ownOrder) {
    const float ownY = DrawnPosition(drawer.Transform()).y;
    const SortingGroup* group = drawer.GetComponentInParent<SortingGroup>();
    const int layer = SortingLayers::IndexOrDefault(ownLayer);
    // A group that is disabled or on another layer is not skipped in favour of one further up; the
    // drawer then sorts alone.
    if (!group || !group->Enabled() || SortingLayers::IndexOrDefault(group->_sortingLayer) != layer)
        return {layer, ownOrder, ownY};
    SortKey key{layer, group->_sortingOrder, DrawnPosition(group->Transform()).y};
    key.innerOrder = ownOrder;
    key.innerY = ownY;
    return key;
}

void SortingGroup::Reflect(FieldVisitor& v) {
    Field(v, "sortingLayer", _sortingLayer);
    Field(v, "sortingOrder", _sortingOrder);
}

}  // namespace Engine
