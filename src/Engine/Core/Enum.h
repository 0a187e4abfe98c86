#pragma once
// Enumerations whose member names are part of the data (keys, saves, content). Declare each
// enumeration once with CANNERY_ENUM and its names come with it:
//
//   CANNERY_ENUM(EMaterialType, A, B, C)            // 0, 1, 2
//   CANNERY_ENUM(EState, None = 0, Idle = 10, Run)  // integer literals allowed; Run is 11
//
// Then EnumToString(EMaterialType::B) == "B", EnumFromString<EMaterialType>("C") == C,
// EnumValues<EMaterialType>() lists the members in declaration order.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
// Splits "A, B = 3, C" into (name, value) pairs, counting on from the last value.
std::vector<std::pair<std::string, long long>> ParseEnumList(std::string_view list);
}  // namespace detail

template <class E>
struct EnumInfo {
    static const std::vector<std::pair<std::string, long long>>& Entries() {
        static const auto entries = detail::ParseEnumList(CanneryEnumList(E{}));
        return entries;
    }
};

template <class E>
concept NamedEnum = requires(E e) {
    { CanneryEnumList(e) } -> std::convertible_to<std::string_view>;
};

template <NamedEnum E>
std::string EnumToString(E value) {
    for (const auto& [name, v] : EnumInfo<E>::Entries())
        if (v == static_cast<long long>(value)) return name;
    return std::to_string(static_cast<long long>(value));  // a value with no name prints as its number
}

template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view name) {
    for (const auto& [n, v] : EnumInfo<E>::Entries())
        if (n == name) return static_cast<E>(v);
    return std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (const auto& entry : EnumInfo<E>::Entries()) out.push_back(static_cast<E>(entry.second));
    return out;
}

template <NamedEnum E>
std::vector<std::string> EnumNames() {
    std::vector<std::string> out;
    for (const auto& entry : EnumInfo<E>::Entries()) out.push_back(entry.first);
    return out;
}

template <NamedEnum E>
std::string_view EnumTypeName() {
    return CanneryEnumName(E{});
}

}  // namespace Engine

// Declares `enum class Name { ... }` and the functions the helpers above find by lookup.
#define CANNERY_ENUM(Name, ...)                                                                       \
    enum class Name { __VA_ARGS__ };                                                                  \
    [[maybe_unused]] inline constexpr std::string_view CanneryEnumList(Name) { return #__VA_ARGS__; } \
    [[maybe_unused]] inline constexpr std::string_view CanneryEnumName(Name) { return #Name; }
