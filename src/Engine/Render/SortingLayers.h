#pragma once
// The fixed list of sorting layers, back to front. Within a layer: order, then lower on the
// screen (smaller world y) in front, which gives top-down depth; then, inside a sorting
// group, the piece's own order and y.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SortKey {
    int layer = 0;
    int order = 0;
    float y = 0.f;  // world y of the pivot
    // Inside a sorting group: the piece's own order and y (zero outside one).
    int innerOrder = 0;
    float innerY = 0.f;
    unsigned long long seq = 0;  // tie-break: creation order keeps equal keys stable
};

class SortingLayers {
public:
    static const std::vector<std::string>& Names();  // Ground, Decor, Default, Characters, Effects, Overlay
    // Index of a layer; unknown names return -1.
    static int IndexOf(std::string_view name);
    // Unknown names fall back to "Default" (content validation reports them separately).
    static int IndexOrDefault(std::string_view name);
    static bool DrawsBefore(const SortKey& a, const SortKey& b);
};

}  // namespace Engine
