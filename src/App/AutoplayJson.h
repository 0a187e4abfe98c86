#pragma once
// How the bot reads the state dump: small lookups that take a missing or mistyped field as
// nothing there, and the key scheme's material letters.
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Math.h"

namespace App::AutoplayJson {

using json = nlohmann::json;

inline int Int(const json& j, const char* key, int fallback = 0) {
    if (!j.is_object()) return fallback;
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int>() : fallback;
}

inline std::string Text(const json& j, const char* key) {
    if (!j.is_object()) return {};
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline const json& Field(const json& j, const char* key) {
    static const json none;
    if (!j.is_object()) return none;
    const auto it = j.find(key);
    return it != j.end() ? *it : none;
}

inline std::optional<Engine::Vector2> Point(const json& j) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
    return Engine::Vector2{j[0].get<float>(), j[1].get<float>()};
}

// The material letter a key ends in: KitchenA_A, StandB_C, Material_A, ProductA_A, HuntingZone_B.
inline std::string Letter(const std::string& key) {
    const size_t cut = key.rfind('_');
    return cut == std::string::npos ? std::string() : key.substr(cut + 1);
}

inline bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

inline int Carried(const json& bag, const std::function<bool(const std::string&)>& which) {
    // Each count may be as large as an int holds, so the sum is kept wider and capped.
    long long n = 0;
    if (bag.is_object())
        for (const auto& [key, count] : bag.items())
            if (which(key) && count.is_number()) n += count.get<int>();
    return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
}

// What the player carries, goods only (coins turn into gold and take no room).
inline int BagCount(const json& bag) {
    return Carried(bag, [](const std::string& key) { return key != "Money"; });
}

inline bool IsOpen(const json& zone) { return Text(zone, "status") == "Active"; }

// The building of a kind (a "Kitchen" or a "Stand") that deals in a letter.
inline std::string BuildingFor(const json& buildings, const char* kind, const std::string& letter) {
    if (buildings.is_object())
        for (const auto& [key, b] : buildings.items())
            if (StartsWith(key, kind) && Letter(key) == letter) return key;
    return {};
}


}  // namespace App::AutoplayJson
