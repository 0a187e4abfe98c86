/*
 * Feeds layer, tag and collision-matrix settings to the physics setup as inline JSON or from a
 * file, then reads the outcome back through static lookups on layers, tags and layer pairs. An
 * empty error list means the settings were accepted. Failures are compared as whole strings, so
 * rewording a message breaks these tests. The name passed beside the settings or path is the one
 * that the expected messages start with.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Layers.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsSettings.h"

namespace {

using namespace Engine;
using nlohmann::json;

// Braces alone would make {{"A", "B"}} an object.
json Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    // Starting from an explicit array keeps an empty list of pairs as [] instead of null.
    json out = json::array();
    for (auto [a, b] : pairs) out.push_back(json::array({a, b}));
    return out;
}

class PhysicsSettingsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no two tests share a World.
    World world;
};

TEST_F(PhysicsSettingsTest, ShippedSettingsDefineTheGameLayersTagsAndMatrix) {
    auto errors = PhysicsSettings::ApplyFile(CANNERY_SOURCE_DIR "/content/physics.json", "content/physics.json");
    // The streamed message is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (const char* name : {"Default", "Collision", "Monster", "Unit", "TradeZone", "UpgradeZone", "HuntingZone",
                             "SpawnZone", "PaymentZone"})
        EXPECT_GE(Layers::NameToLayer(name), 0) << name;
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_TRUE(PhysicsSettings::IsTagDefined("Player"));
    EXPECT_TRUE(PhysicsSettings::IsTagDefined("Monster"));
    EXPECT_TRUE(PhysicsSettings::IsTagDefined("Untagged"));
    EXPECT_FALSE(PhysicsSettings::IsTagDefined("Guest"));
    // Zones must reach the player, or no trade or payment happens.
    int unit = Layers::NameToLayer("Unit");
    for (const char* zone : {"TradeZone", "UpgradeZone", "HuntingZone", "SpawnZone", "PaymentZone"})
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(unit, Layers::NameToLayer(zone))) << zone;
}

TEST_F(PhysicsSettingsTest, MatrixPairsAreIgnoredBothWays) {
    auto errors = PhysicsSettings::Apply(
        json{{"layers", {"Default", "A", "", "B"}}, {"ignoreLayerCollisions", Pairs({{"A", "B"}})}}, "p.json");
    ASSERT_TRUE(errors.empty());
    // A layer's number is its zero-based place in the list: "B" is the fourth entry, hence 3, and
    // "A" is 1. The matrix checks below use these numbers.
    EXPECT_EQ(Layers::NameToLayer("B"), 3);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(1, 3));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 1));
    // Ignoring the pair A and B must not stop A from colliding with itself.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 1));
    // The mask holds the layers that do collide, so 3 drops out while 0 stays in.
    EXPECT_FALSE(Physics2D::GetLayerCollisionMask(1).Contains(3));
    EXPECT_TRUE(Physics2D::GetLayerCollisionMask(1).Contains(0));
}

struct BadCase {
    const char* name;
    // Each case breaks one thing only, because the loop expects exactly one error.
    json settings;
    std::string error;
};

TEST_F(PhysicsSettingsTest, BrokenSettingsNameFileAndFieldAndChangeNothing) {
    const BadCase cases[] = {
        {"not an object", json::array(), "content/physics.json: expected an object"},
        {"no layers", json{{"tags", json::array()}}, "content/physics.json: /layers: missing"},
        {"layer not a string", json{{"layers", {"Default", "A", "B", 3}}},
         "content/physics.json: /layers/3: expected a string"},
        {"layer 0 renamed", json{{"layers", {"Ground"}}},
         "content/physics.json: /layers/0: layer 0 must be \"Default\""},
        {"duplicate layer", json{{"layers", {"Default", "A", "A"}}},
         "content/physics.json: /layers/2: layer \"A\" is defined twice"},
        {"too many layers", json{{"layers", json(std::vector<std::string>(33, ""))}},
         "content/physics.json: /layers: at most 32 layers"},
        {"bad tag", json{{"layers", {"Default"}}, {"tags", {"Player", 7}}},
         "content/physics.json: /tags/1: expected a tag name"},
        {"unknown layer in matrix",
         json{{"layers", {"Default", "A"}}, {"ignoreLayerCollisions", Pairs({{"A", "Nope"}})}},
         "content/physics.json: /ignoreLayerCollisions/0/1: unknown layer \"Nope\""},
        {"matrix entry not a pair",
         json{{"layers", {"Default", "A"}}, {"ignoreLayerCollisions", json::array({json::array({"A"})})}},
         "content/physics.json: /ignoreLayerCollisions/0: expected two layer names"},
        {"misspelt field", json{{"layers", {"Default"}}, {"layer", {"A"}}},
         "content/physics.json: /layer: unknown field"},
    };
    // This is the state every bad case must leave alone. "Keep" sits at 1 and ignores itself, so a
    // half-applied case would show: one with "A" at index 1 would displace it, and one listing
    // only "Default" would drop it.
    ASSERT_TRUE(PhysicsSettings::Apply(
                    json{{"layers", {"Default", "Keep"}}, {"ignoreLayerCollisions", Pairs({{"Keep", "Keep"}})}},
                    "content/physics.json")
                    .empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto errors = PhysicsSettings::Apply(c.settings, "content/physics.json");
        // Stops the test before errors[0] could index an empty list; the remaining cases are then
        // not run.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(Layers::NameToLayer("Keep"), 1);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(1, 1));
    }
}

TEST_F(PhysicsSettingsTest, UnreadableFilesAreReported) {
    EXPECT_EQ(PhysicsSettings::ApplyFile("no/such/physics.json", "content/physics.json"),
              std::vector<std::string>{"content/physics.json: cannot be read"});
    // This file can be opened but does not parse, which separates the JSON error from the read
    // error above.
    EXPECT_EQ(PhysicsSettings::ApplyFile(CANNERY_SOURCE_DIR "/CMakeLists.txt", "content/physics.json"),
              std::vector<std::string>{"content/physics.json: not valid JSON"});
}

}  // namespace
