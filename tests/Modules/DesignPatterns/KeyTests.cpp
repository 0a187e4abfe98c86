/*
 * Checks the text keys that join enum names with underscores, from building them to splitting them
 * back into typed values, along with the small helpers that live beside them. A part that cannot
 * be read comes back as an empty optional or as the caller's default, not as an error. The
 * remaining tests cover turning a list into a lookup, layer masks taken from named layers, and
 * callbacks of different arity kept behind one base type.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Buildings/EBuildingType.h"
#include "Creatures/ECreatureType.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Items/EItemType.h"
#include "Items/EMaterialType.h"
#include "Managers/ECurrencyType.h"
#include "Modules/DesignPatterns/Keys/EventInfo.h"
#include "Modules/DesignPatterns/Keys/LayerMaskParserModule.h"
#include "Modules/DesignPatterns/Keys/ListParerModule.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"

namespace {

TEST(KeyTest, EnumNamesJoinWithUnderscores) {
    EXPECT_EQ(ParserModule::ParseEnumToString(ECurrencyType::Money), "Money");
    EXPECT_EQ(ParserModule::ParseEnumToString(EBuildingType::ManagementDesk), "ManagementDesk");
    EXPECT_EQ(ParserModule::ParseEnumToString(EItemType::ProductA, EMaterialType::B), "ProductA_B");
    EXPECT_EQ(ParserModule::ParseEnumToString(EItemType::Material, EMaterialType::A), "Material_A");
    EXPECT_EQ(ParserModule::ParseEnumToString(EBuildingType::KitchenA, EMaterialType::A, EItemType::Material),
              "KitchenA_A_Material");
    EXPECT_EQ(ParserModule::ParseEnumToString(ECreatureType::Player), "Player");
}

TEST(KeyTest, BuildingKeysSplitIntoTypeAndMaterial) {
    using B = EBuildingType;
    using M = EMaterialType;
    struct Case {
        // Optional so that a missing key and an empty one are separate cases; both must give
        // nothing.
        std::optional<std::string> input;
        std::optional<B> building;
        std::optional<M> material;
    };
    const std::vector<Case> cases = {
        {"KitchenA_A", B::KitchenA, M::A},
        {"KitchenC_C", B::KitchenC, M::C},
        {"StandB_D", B::StandB, M::D},
        {"ManagementDesk", B::ManagementDesk, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {"Kitchen_A", std::nullopt, std::nullopt},  // first part unknown: nothing, whatever follows
        {"HuntingZone_A", std::nullopt, std::nullopt},
        {"kitchena_A", std::nullopt, std::nullopt},  // names are case-sensitive
        {"StandA_E", B::StandA, std::nullopt},       // unknown second part
        {"StandA_", B::StandA, std::nullopt},        // empty second part is kept, and is no member
        {"StandA_A_Extra_Parts", B::StandA, M::A},   // parts after the second are ignored
        {"6", B::ManagementDesk, std::nullopt},      // a decimal number is taken as the value
        {"3_2", B::StandA, M::C},
        {"_A", std::nullopt, std::nullopt},
        {"99999999999_A", std::nullopt, std::nullopt},  // out of range is not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.value_or("<absent>"));
        std::optional<std::string_view> input;
        // A view of the string inside cases, which outlives the call.
        if (c.input) input = *c.input;
        // The first part decides: if it is unknown, the second is not reported even when it is
        // valid, as with "Kitchen_A". A good first part still counts when the second is bad, so
        // "StandA_E" gives StandA and no material. Numbers stand for enum values, so "3_2" reads
        // as StandA and C.
        auto [building, material] = ParserModule::ParseStringToEnum<B, M>(input);
        EXPECT_EQ(building, c.building);
        EXPECT_EQ(material, c.material);
    }
    // The cast gives the null a string type. A null pointer has to be treated like a missing key
    // rather than read.
    auto [fromNull, second] = ParserModule::ParseStringToEnum<B, M>(static_cast<const char*>(nullptr));
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(second);
}

TEST(KeyTest, OneAndThreePartSplitsAgreeWithTheTwoPartForm) {
    EXPECT_EQ(ParserModule::ParseStringToEnum<EItemType>("ProductB_C"), EItemType::ProductB);
    EXPECT_EQ(ParserModule::ParseStringToEnum<EItemType>("Nothing_C"), std::nullopt);
    auto [b, m, i] = ParserModule::ParseStringToEnum<EBuildingType, EMaterialType, EItemType>("KitchenA_A_Material");
    EXPECT_EQ(b, EBuildingType::KitchenA);
    EXPECT_EQ(m, EMaterialType::A);
    EXPECT_EQ(i, EItemType::Material);
    auto [b2, m2, i2] = ParserModule::ParseStringToEnum<EBuildingType, EMaterialType, EItemType>("Nope_A_Material");
    // A and Material are valid names here, but the unknown first part empties all three results.
    EXPECT_FALSE(b2 || m2 || i2);
}

// The parsers read parts one by one (lending items parses keys; building the list allocated).
TEST(KeyTest, EachPartIsThePartOfTheSplitList) {
    for (std::string_view input : {"", "A", "A_B", "KitchenA_A_Material", "A__B", "_A", "A_", "_", "__"}) {
        SCOPED_TRACE(std::string(input));
        const std::vector<std::string_view> parts = ParserModule::Split(input);
        for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(ParserModule::Part(input, i), parts[i]) << i;
        // Just past the end there is no part at all, which differs from an empty part: "A_" has an
        // empty part at index 1 and nothing at index 2.
        EXPECT_EQ(ParserModule::Part(input, parts.size()), std::nullopt);
    }
}

TEST(KeyTest, EveryBuiltKeySplitsBack) {
    for (EItemType item : Engine::EnumValues<EItemType>())
        for (EMaterialType material : Engine::EnumValues<EMaterialType>()) {
            // This works only as long as no enum name contains an underscore itself, since the
            // split would then cut the name in two.
            std::string key = ParserModule::ParseEnumToString(item, material);
            auto [i, m] = ParserModule::ParseStringToEnum<EItemType, EMaterialType>(key);
            EXPECT_EQ(i, item) << key;
            EXPECT_EQ(m, material) << key;
        }
}

TEST(ParseOrDefaultTest, ReadsIntFloatAndBoolOrGivesTheDefaultQuietly) {
    // Has to exist before the first parse, so that the check at the end covers them all: falling
    // back to the default must not log.
    Engine::LogCapture log;
    struct IntCase {
        const char* input;
        int expected;
    };
    for (const IntCase& c : std::vector<IntCase>{{"12", 12},
                                                 {"-7", -7},
                                                 {" 42 ", 42},
                                                 {"+3", 3},
                                                 {"abc", -1},
                                                 {"", -1},
                                                 {"1.5", -1},
                                                 {"12abc", -1},
                                                 {"99999999999", -1}}) {
        // None of the inputs means -1, so a result of -1 can only be the default. Spaces around
        // the number and a leading plus are accepted, but trailing text as in "12abc" spoils the
        // whole value.
        EXPECT_EQ(ParserModule::ParseOrDefault<int>(c.input, -1), c.expected) << c.input;
    }
    EXPECT_FLOAT_EQ(ParserModule::ParseOrDefault<float>("0.25", 9.f), 0.25f);
    EXPECT_FLOAT_EQ(ParserModule::ParseOrDefault<float>("-3", 9.f), -3.f);
    EXPECT_FLOAT_EQ(ParserModule::ParseOrDefault<float>("1e3", 9.f), 1000.f);
    EXPECT_FLOAT_EQ(ParserModule::ParseOrDefault<float>("fast", 9.f), 9.f);
    // A well-formed number, but too large for a float, so it counts as unreadable instead of
    // becoming infinity.
    EXPECT_FLOAT_EQ(ParserModule::ParseOrDefault<float>("1e99", 9.f), 9.f);
    EXPECT_TRUE(ParserModule::ParseOrDefault<bool>("True", false));
    EXPECT_TRUE(ParserModule::ParseOrDefault<bool>("true", false));
    EXPECT_FALSE(ParserModule::ParseOrDefault<bool>("FALSE", true));
    // The two defaults differ on purpose: "yes" returns the true it was given and "1" the false,
    // so neither word is being read as a value.
    EXPECT_TRUE(ParserModule::ParseOrDefault<bool>("yes", true));
    EXPECT_FALSE(ParserModule::ParseOrDefault<bool>("1", false));
    // Text is not one of the parsed types: always the default.
    EXPECT_EQ(ParserModule::ParseOrDefault<std::string>("hello", "fallback"), "fallback");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ListParerModuleTest, FirstEntryOfAKeyWins) {
    struct Entry {
        EMaterialType material;
        int price;
    };
    // A comes twice, with 10 and then 99. The later entry must be dropped, neither replacing the
    // first nor failing.
    const std::vector<Entry> entries = {{EMaterialType::A, 10}, {EMaterialType::B, 30}, {EMaterialType::A, 99}};
    auto prices = ListParerModule::ConvertListToDictionary(
        entries, [](const Entry& e) { return e.material; }, [](const Entry& e) { return e.price; });
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices.at(EMaterialType::A), 10);
    EXPECT_EQ(prices.at(EMaterialType::B), 30);
}

TEST(LayerMaskParserModuleTest, MasksComeFromTheNamedLayers) {
    Engine::World world;
    // The layers must be named before each mask is first asked for, because that first answer is
    // kept. Layer 6 gives the mask 1 << 6, which is 64.
    Engine::Layers::Define(6, "Collision");
    Engine::Layers::Define(7, "Monster");
    Engine::Layers::Define(9, "Unit");
    EXPECT_EQ(LayerMaskParserModule::CollisionLayerMask(), Engine::LayerMask(1 << 6));
    EXPECT_EQ(LayerMaskParserModule::MonsterCollisionLayerMask(), Engine::LayerMask(1 << 7));
    EXPECT_EQ(LayerMaskParserModule::UnitLayerMask(), Engine::LayerMask(1 << 9));
    Engine::Layers::Clear();
    // Read once: later changes to the table do not move them.
    EXPECT_EQ(LayerMaskParserModule::CollisionLayerMask(), Engine::LayerMask(1 << 6));
}

TEST(EventInfoTest, HoldsCallbacksOfEachArityBehindTheMarker) {
    int seen = 0;
    std::vector<std::unique_ptr<IEventInfo>> hub;
    hub.push_back(std::make_unique<EventInfo<>>([&] { seen += 1; }));
    hub.push_back(std::make_unique<EventInfo<int>>([&](int a) { seen += a; }));
    hub.push_back(std::make_unique<EventInfo<int, int>>([&](int a, int b) { seen += a * b; }));
    // The caller has to know the arity. The reference form of dynamic_cast throws when the type is
    // wrong, while the pointer form used at the end gives null.
    dynamic_cast<EventInfo<>&>(*hub[0]).action();
    dynamic_cast<EventInfo<int>&>(*hub[1]).action(10);
    dynamic_cast<EventInfo<int, int>&>(*hub[2]).action(3, 100);
    // 1 from the first callback, 10 from the second and 3 * 100 from the third.
    EXPECT_EQ(seen, 311);
    EXPECT_EQ(dynamic_cast<EventInfo<int>*>(hub[0].get()), nullptr);
}

}  // namespace
