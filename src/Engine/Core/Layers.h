#pragma once
// Named layers (0..31) and layer masks. The physics settings in content fill the table;
// anything may read it. Layer 0 is always "Default".
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int Count = 32;
    static void Define(int index, std::string name);
    static void Clear();  // back to just "Default"
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int index);

private:
    static std::array<std::string, Count>& Table();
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
