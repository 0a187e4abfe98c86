// The real player paying for a kitchen or a stand on the shipped first stage, standing on its
// pad: as the building grows in around them they are eased out of it, a little every frame,
// to the side of the pad where nothing solid stands, and walk on from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Buildings/BuildingZone.h"
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"
#include "Buildings/ZonePlaces.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Stages/BuildingController.h"
#include "Stages/StageController.h"
#include "Support/FirstStage.h"

namespace {

// Starts a stage from a save written to a temporary folder, then drives it frame by frame and
// judges the result by comparing the player's collider box with the building's boxes. Each
// parameter names the building to buy and what the save must already hold as active. The test
// depends on its order: the player is put on the pad, the building opens and grows, and only then
// are the boxes read and the walk tried.
struct Box {
    Engine::Vector2 min, max;
    // The comparisons are strict, so boxes that merely touch do not overlap: spans 0 to 1 and 1 to
    // 2 give false. A player standing flush against a wall therefore counts as outside.
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};
Box BoxOf(const Engine::Collider2D& c) {
    const Engine::Bounds b = c.Bounds();
    return {Engine::Vector2(b.Min()), Engine::Vector2(b.Max())};
}

struct Case {
    const char* key;
    std::vector<const char*> openBefore;  // so that this one is on offer
};

class GrowingAroundThePlayer : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        SaveRecord record;
        record.Gold = 200;
        record.CurrentPlayerLevel = 1;
        record.InitialTutorialClear = true;
        // The key's prefix picks the map: "HuntingZone_A" goes to the hunting zones' statuses,
        // "KitchenA_A" to the buildings'.
        for (const std::string key : GetParam().openBefore)
            (key.rfind("Hunting", 0) == 0 ? record.HuntingZoneActiveStatuses : record.BuildingActiveStatuses)[key] =
                EActiveStatus::Active;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the stage is built on the same folder.
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        ASSERT_TRUE(stage->Ready()) << (stage->errors.empty() ? "" : stage->errors.front());
    }
    // Gives null for an unknown key, which the test asserts against before using the building.
    BuildingZone* Building(const std::string& key) {
        const auto& all = GameManager::Instance()->stageController->BuildingController()->Buildings();
        const auto it = all.find(key);
        return it == all.end() ? nullptr : it->second.Get();
    }
    Box Feet() const { return BoxOf(*stage->player->GetComponent<Engine::BoxCollider2D>()); }
    // The building's bodies at their full size.
    std::vector<Box> Bodies(BuildingZone& building) const {
        // Bounds are read at the moment of the call, so call this after the growth has ended.
        // Triggers and colliders on other layers are left out.
        std::vector<Box> out;
        const int solid = Engine::Layers::NameToLayer("Collision");
        for (const auto* c : building.GameObject()->GetComponentsInChildren<Engine::BoxCollider2D>())
            if (!c->IsTrigger() && c->GameObject()->Layer() == solid) out.push_back(BoxOf(*c));
        return out;
    }

    // Declared before the stage so that it is destroyed after it; the folder outlives the stage
    // that was given its path.
    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
};

TEST_P(GrowingAroundThePlayer, ThePlayerIsEasedOutToThePadsSideAndWalksOn) {
    BuildingZone* building = Building(GetParam().key);
    ASSERT_NE(building, nullptr);
    auto* unlock = building->GetComponent<BuildingUnlockZoneModule>();
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(unlock->OnOffer());
    const auto pad = ZonePlaces::Find(*building->GameObject(), ZonePlaces::Unlock);
    ASSERT_TRUE(pad.has_value());

    // On the pad, the stick let go: the player pays until the building opens, and it grows.
    stage->player->Transform()->SetPosition(*pad);
    stage->Frame();
    // Taken after one frame, so that placing the player on the pad does not count as a step.
    const Engine::Vector2 paidAt(stage->player->Transform()->Position());
    Engine::Vector3 was = stage->player->Transform()->Position();
    float longestStep = 0.f;
    auto frame = [&] {
        stage->Frame();
        const Engine::Vector3 now = stage->player->Transform()->Position();
        longestStep = std::max(longestStep, Engine::Vector2::Distance(Engine::Vector2(now), Engine::Vector2(was)));
        was = now;
    };
    // The limit in game time ends the loop if the pad is never paid, and the assertion below then
    // reports it.
    const double until = Engine::Time::Now() + 8.0;
    while (unlock->ActiveStatus() != EActiveStatus::Active && Engine::Time::Now() < until) frame();
    ASSERT_EQ(unlock->ActiveStatus(), EActiveStatus::Active) << "the pad was paid";
    // These frames go through the same lambda, so a jump during the growth also raises
    // longestStep.
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_LT(longestStep, 0.1f) << "eased, not a jump";
    const std::vector<Box> bodies = Bodies(*building);
    ASSERT_FALSE(bodies.empty());
    const Engine::Vector3 out = stage->player->Transform()->Position();
    const Engine::Vector2 moved = Engine::Vector2(out) - paidAt;
    // Shifts the present feet box back by the distance moved: paid at x 2 and now at 3, feet
    // spanning 2.8 to 3.2 become 1.8 to 2.2. Without an overlap there, the check that the player
    // ends up outside would prove nothing.
    const Box feetWhereTheyPaid{Feet().min - moved, Feet().max - moved};
    ASSERT_TRUE(std::any_of(bodies.begin(), bodies.end(), [&](const Box& b) { return feetWhereTheyPaid.Overlaps(b); }))
        << "the building does grow where the player paid";
    for (const Box& body : bodies) EXPECT_FALSE(Feet().Overlaps(body)) << "never left inside the building";
    EXPECT_LT(Engine::Vector2::Distance(Engine::Vector2(out), Engine::Vector2(*pad)), 1.6f) << "beside its pad";

    // And walks off freely, away from the building.
    const Engine::Vector2 away = (Engine::Vector2(out) - Engine::Vector2(*pad)).Normalized();
    stage->joystick->SetScriptedDirection(away);
    // The counter hides the lambda of the same name, so these walking steps are not measured
    // against the easing limit.
    for (int frame = 0; frame < 30; ++frame) stage->Frame();
    stage->joystick->SetScriptedDirection({0.f, 0.f});
    EXPECT_GT(Engine::Vector2::Distance(Engine::Vector2(stage->player->Transform()->Position()), Engine::Vector2(out)),
              1.5f);
}

// The key doubles as the test's name suffix, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pads, GrowingAroundThePlayer,
                         ::testing::Values(Case{"KitchenA_A", {}}, Case{"StandA_A", {"KitchenA_A", "HuntingZone_A"}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.key); });

}  // namespace
