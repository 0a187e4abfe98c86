/*
 * Maps layer names to indices and back in a fixed table of slots, and builds bit masks from names.
 * The Layers functions forward to the table held by the current world's catalogs, so they need a
 * current world, while LayerTable::In reads whichever catalogs it is given.
 */
#include "Engine/Core/Layers.h"

#include "Engine/Core/TypeSlots.h"
#include "Engine/Core/World.h"

namespace Engine {

void LayerTable::Define(int index, std::string name) {
    if (index >= 0 && index < Count) _names[static_cast<size_t>(index)] = std::move(name);
}

void LayerTable::Clear() {
    for (auto& n : _names) n.clear();
    _names[0] = "Default";
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (_names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int index) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return index >= 0 && index < Count ? _names[static_cast<size_t>(index)] : empty;
}

const LayerTable& LayerTable::In(const Catalogs& catalogs) {
    static const LayerTable defaults;
    const LayerTable* table = catalogs.Find<LayerTable>();
    return table ? *table : defaults;
}

LayerTable& Layers::Current() { return World::Current().Catalogs().Get<LayerTable>(); }
void Layers::Define(int index, std::string name) { Current().Define(index, std::move(name)); }
void Layers::Clear() { Current().Clear(); }
int Layers::NameToLayer(std::string_view name) { return Current().NameToLayer(name); }
const std::string& Layers::LayerToName(int index) { return Current().LayerToName(index); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const LayerTable& table = Layers::Current();
    int v = 0;
    for (auto n : names) {
        int l = table.NameToLayer(n);
        // Layer i sets bit i: names on layers 0 and 3 give 1 | 8 = 9.
        if (l >= 0) v |= 1 << l;
    }
    return LayerMask(v);
}

}  // namespace Engine
