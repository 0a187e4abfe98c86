#pragma once
// Builds and splits the text keys that name buildings, items and stock entries. A key is
// enumeration member names joined by "_" (KitchenA_A, ProductB_C, ManagementDesk); no
// member name contains an underscore, so keys split back unambiguously. Splitting never
// fails: a part that does not parse comes back as nullopt, which callers test before use.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Enum.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeName.h"

class ParserModule {
public:
    template <Engine::NamedEnum E1>
    static std::string ParseEnumToString(E1 enum1) {
        return Engine::EnumToString(enum1);
    }
    template <Engine::NamedEnum E1, Engine::NamedEnum E2>
    static std::string ParseEnumToString(E1 enum1, E2 enum2) {
        return Engine::EnumToString(enum1) + "_" + Engine::EnumToString(enum2);
    }
    template <Engine::NamedEnum E1, Engine::NamedEnum E2, Engine::NamedEnum E3>
    static std::string ParseEnumToString(E1 enum1, E2 enum2, E3 enum3) {
        return Engine::EnumToString(enum1) + "_" + Engine::EnumToString(enum2) + "_" + Engine::EnumToString(enum3);
    }

    // (first, second) of a key; (nullopt, nullopt) when the input is absent, empty or its
    // first part is not a TEnum1. Parts after the second are ignored.
    template <Engine::NamedEnum TEnum1, Engine::NamedEnum TEnum2>
    static std::pair<std::optional<TEnum1>, std::optional<TEnum2>> ParseStringToEnum(
        std::optional<std::string_view> input) {
        if (!input || input->empty()) return {std::nullopt, std::nullopt};
        std::optional<TEnum1> first = ParsePart<TEnum1>(*Part(*input, 0));
        if (!first) return {std::nullopt, std::nullopt};
        const std::optional<std::string_view> part2 = Part(*input, 1);
        std::optional<TEnum2> second = part2 ? ParsePart<TEnum2>(*part2) : std::nullopt;
        return {first, second};
    }
    template <Engine::NamedEnum TEnum1, Engine::NamedEnum TEnum2>
    static std::pair<std::optional<TEnum1>, std::optional<TEnum2>> ParseStringToEnum(const char* input) {
        return ParseStringToEnum<TEnum1, TEnum2>(input ? std::optional<std::string_view>(input) : std::nullopt);
    }

    // The first part only, read as the two-part form reads it.
    template <Engine::NamedEnum TEnum1>
    static std::optional<TEnum1> ParseStringToEnum(std::optional<std::string_view> input) {
        if (!input || input->empty()) return std::nullopt;
        return ParsePart<TEnum1>(*Part(*input, 0));
    }

    // As the two-part form, with a third part read the same way as the second.
    template <Engine::NamedEnum TEnum1, Engine::NamedEnum TEnum2, Engine::NamedEnum TEnum3>
    static std::tuple<std::optional<TEnum1>, std::optional<TEnum2>, std::optional<TEnum3>> ParseStringToEnum(
        std::optional<std::string_view> input) {
        auto [first, second] = ParseStringToEnum<TEnum1, TEnum2>(input);
        if (!first) return {std::nullopt, std::nullopt, std::nullopt};
        const std::optional<std::string_view> part3 = Part(*input, 2);
        std::optional<TEnum3> third = part3 ? ParsePart<TEnum3>(*part3) : std::nullopt;
        return {first, second, third};
    }

    // An int, float or bool read from `input`, or `defaultValue` when it does not parse or T
    // is some other type. Never throws; only an unexpected error is logged.
    template <class T>
    static T ParseOrDefault(std::string_view input, T defaultValue) {
        try {
            if constexpr (std::is_same_v<T, int>) {
                if (auto v = ParseInt(input)) return *v;
            } else if constexpr (std::is_same_v<T, float>) {
                if (auto v = ParseFloat(input)) return *v;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (auto v = ParseBool(input)) return *v;
            }
            return defaultValue;
        } catch (const std::exception&) {
            Engine::Log::Error("Failed to parse " + Engine::SimpleTypeName<T>());
            return defaultValue;
        }
    }

    // Member name (case-sensitive) or a decimal number.
    template <Engine::NamedEnum E>
    static std::optional<E> ParsePart(std::string_view part) {
        if (auto named = Engine::EnumFromString<E>(part)) return named;
        if (auto number = ParseDecimal(part)) return static_cast<E>(*number);
        return std::nullopt;
    }

    // Splits at every underscore, keeping empty parts ("A__B" -> A, "", B).
    static std::vector<std::string_view> Split(std::string_view input);
    // Part `index` of Split(input), found without building the list; nullopt past the last.
    static std::optional<std::string_view> Part(std::string_view input, size_t index);

private:
    static std::optional<long long> ParseDecimal(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
};
