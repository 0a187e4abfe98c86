#pragma once
// The one function that turns a name into a numeric id (animator parameters, state names).
// FNV-1a, 32 bit, kept as a signed int like the ids the game stores.
#include <cstdint>
#include <string_view>

namespace Engine {

constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace Engine
