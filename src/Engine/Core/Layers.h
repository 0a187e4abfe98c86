#pragma once
// Named layers (0..31) and layer masks. A content set's physics settings fill its layer table;
// Layers reads the table of the current world's content. Layer 0 is always "Default".
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Catalogs;

class LayerTable {
public:
    static constexpr int Count = 32;
    LayerTable() { Clear(); }
    void Define(int index, std::string name);
    void Clear();  // back to just "Default"
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int index) const;

    // The table of a content set's catalogs (empty but "Default" when it defines none).
    static const LayerTable& In(const Catalogs& catalogs);

private:
    std::array<std::string, Count> _names;
};

class Layers {
public:
    static constexpr int Count = LayerTable::Count;
    static void Define(int index, std::string name);
    static void Clear();
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int index);
    // The current world's table.
    static LayerTable& Current();
};

struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(int v) : value(v) {}
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask Everything() { return LayerMask(~0); }
    // Unknown names contribute nothing, as the runtime's own GetMask does.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
