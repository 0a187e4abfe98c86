#include "Engine/Core/Layers.h"

namespace Engine {

std::array<std::string, Layers::Count>& Layers::Table() {
    static std::array<std::string, Count> table = [] {
        std::array<std::string, Count> t{};
        t[0] = "Default";
        return t;
    }();
    return table;
}

void Layers::Define(int index, std::string name) {
    if (index >= 0 && index < Count) Table()[static_cast<size_t>(index)] = std::move(name);
}

void Layers::Clear() {
    for (auto& n : Table()) n.clear();
    Table()[0] = "Default";
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (Table()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    static const std::string empty;
    return index >= 0 && index < Count ? Table()[static_cast<size_t>(index)] : empty;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int v = 0;
    for (auto n : names) {
        int l = Layers::NameToLayer(n);
        if (l >= 0) v |= 1 << l;
    }
    return LayerMask(v);
}

}  // namespace Engine
