// A delivery man connects at once, but only to the zones of the building it is heading for
// and only where its kind may trade.
#include <optional>
#include <string>
#include <vector>

#include "Creatures/Collision/DeliveryManCollisionModule.h"
#include "Creatures/Collision/FakeZones.h"
#include "Creatures/IDeliveryManStatsModule.h"

namespace CreatureTest {
namespace {

// Hands zone colliders straight to a delivery man's collision module and checks which of them it
// connects to. The stats object gives the module its kind, a callback set by the test tells it
// whether a building is the destination, and the fixture records each connection and disconnection
// as the building key with a plus or minus. No frames are run between entering and leaving, so a
// connection has to be made within the enter call itself.
class DeliveryManStats : public IDeliveryManStatsModule {
public:
    float MovementSpeed() const override { return 3.f; }
    ECreatureType CreatureType() const override { return ECreatureType::NPC; }
    float WaitingTime() const override { return 0.5f; }
    int MaxProductInventorySize() const override { return 4; }
    ENPCType NPCType() const override { return ENPCType::DeliveryMan; }
};

class DeliveryManCollisionTest : public CreatureFixture {
protected:
    // The module is built here, after the base fixture is ready, and keeps to the stats member
    // declared before it, which is therefore destroyed after it.
    void SetUp() override {
        CreatureFixture::SetUp();
        module.emplace(&stats);
        module->OnTriggerTradeZone().Subscribe([this](INPCTradeZone* zone, bool connected) {
            events.push_back(zone->BuildingKey() + (connected ? "+" : "-"));
        });
    }
    FakeNPCTradeZone* Zone(const std::string& buildingKey, const char* layer = "TradeZone") {
        auto* zone = MakeZone<FakeNPCTradeZone>(scenes, "TradeZone_NPC", {0, 0}, layer);
        zone->buildingKey = buildingKey;
        return zone;
    }
    static Collider2D* Box(Component* zone) { return zone->GetComponent<BoxCollider2D>(); }

    DeliveryManStats stats;
    std::optional<DeliveryManCollisionModule> module;
    std::vector<std::string> events;
    // Building keys the module asked about, in order; filled only by the callbacks that the tests
    // install.
    std::vector<std::string> asked;
};

TEST_F(DeliveryManCollisionTest, ConnectsOnlyToItsDestinationWhereItsKindMayTrade) {
    struct Case {
        const char* name;
        const char* layer;
        ENPCType input, output;
        bool supplyQuestion;
        std::vector<std::string> expected;
    };
    // Input and output name the kind that may give to the zone and take from it; one match is
    // enough to connect.
    const Case cases[] = {
        {"its destination, may give",
         "TradeZone",
         ENPCType::DeliveryMan,
         ENPCType::Guest,
         true,
         {"StandA_A+", "StandA_A-"}},
        {"its destination, may take",
         "TradeZone",
         ENPCType::Guest,
         ENPCType::DeliveryMan,
         true,
         {"StandA_A+", "StandA_A-"}},
        {"its destination, guests only", "TradeZone", ENPCType::Guest, ENPCType::Guest, true, {}},
        {"nobody asked where it goes", "TradeZone", ENPCType::DeliveryMan, ENPCType::Guest, false, {}},
        {"not a trade-zone layer", "PaymentZone", ENPCType::DeliveryMan, ENPCType::Guest, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        asked.clear();
        // Drops the question left by the row before. Without this, the row in which nobody asks
        // would still get an answer from the earlier callback.
        module->SetOnCompareWithTarget(nullptr);
        if (c.supplyQuestion)
            module->SetOnCompareWithTarget([this](const std::string& key) {
                asked.push_back(key);
                return key == "StandA_A";
            });
        FakeNPCTradeZone* zone = Zone("StandA_A", c.layer);
        zone->inputType = c.input;
        zone->outputType = c.output;
        module->OnContactEnter(Box(zone));
        // A row that expects no events also expects that the module holds no zone.
        EXPECT_EQ(module->TradeZone(), c.expected.empty() ? nullptr : zone);
        // Leaving is reported in the refused rows too, and must not produce a lone minus event
        // there.
        module->OnContactExit(Box(zone));
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(module->TradeZone(), nullptr);
        scenes.DestroyImmediate(zone->GameObject());
    }
}

TEST_F(DeliveryManCollisionTest, PassingThroughAnotherBuildingsZoneDoesNothingThere) {
    module->SetOnCompareWithTarget([this](const std::string& key) {
        asked.push_back(key);
        return key == "StandA_A";
    });
    FakeNPCTradeZone *kitchen = Zone("KitchenA_A"), *stand = Zone("StandA_A");
    module->OnContactEnter(Box(kitchen));
    EXPECT_TRUE(events.empty());
    // The kitchen was asked about and turned down, so the silence comes from the answer and not
    // from the zone going unnoticed.
    EXPECT_EQ(asked, (std::vector<std::string>{"KitchenA_A"}));

    // The two visits overlap: the stand is entered before the kitchen is left, so the late exit
    // must not cut the stand's connection.
    module->OnContactEnter(Box(stand));
    module->OnContactExit(Box(kitchen));  // leaving the zone it ignored changes nothing
    EXPECT_EQ(events, (std::vector<std::string>{"StandA_A+"}));
    EXPECT_EQ(module->TradeZone(), stand);
    module->OnContactExit(Box(stand));
    EXPECT_EQ(events, (std::vector<std::string>{"StandA_A+", "StandA_A-"}));
}

}  // namespace
}  // namespace CreatureTest
