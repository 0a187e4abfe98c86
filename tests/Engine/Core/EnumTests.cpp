/*
 * Checks that an enum declared through the macro converts to text and back: Kiwi follows Orange =
 * 5 and so is 6, names match by case, and an unnamed value prints as its number.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Enum.h"

namespace {
CANNERY_ENUM(ETestFruit, Apple, Orange = 5, Kiwi)
}

TEST(EnumTest, NamesAndValuesRoundTrip) {
    EXPECT_EQ(Engine::EnumToString(ETestFruit::Orange), "Orange");
    EXPECT_EQ(static_cast<int>(ETestFruit::Kiwi), 6);
    EXPECT_EQ(Engine::EnumFromString<ETestFruit>("Kiwi"), ETestFruit::Kiwi);
    EXPECT_FALSE(Engine::EnumFromString<ETestFruit>("kiwi").has_value());
    EXPECT_EQ(Engine::EnumNames<ETestFruit>(), (std::vector<std::string>{"Apple", "Orange", "Kiwi"}));
    EXPECT_EQ(Engine::EnumToString(static_cast<ETestFruit>(42)), "42");
    EXPECT_EQ(Engine::EnumTypeName<ETestFruit>(), "ETestFruit");
}
