// Guests on the shipped first stage: they walk round the buildings, fences and trees on their
// way (never through them), none stays stuck in one place, they keep coming and going, and
// with nobody serving the desk they wait in a visible line on its queue spots.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Buildings/ManagementDesk.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Creatures/Guest.h"
#include "Creatures/Player.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Storage/TempFolder.h"
#include "Managers/AssetsManager.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/VillageZoneController.h"
#include "Support/ContentTypes.h"

namespace {

// The shipped stage started from a save in which the apple and orange stands are open and
// stocked, with or without the cashier.
class ShippedVillage : public ::testing::Test {
protected:
    // ASSERT macros need a void function and leave only the function they stand in, so a failure
    // here does not end the test. That is why the tests look at HasFatalFailure right after
    // calling Start.
    void Start(bool cashier) {
        errors = TestSupport::WithoutShowcase(content.Load(std::string(CANNERY_SOURCE_DIR) + "/content"));
        ASSERT_TRUE(errors.empty()) << errors.front();
        // The loader captures this fixture and reads its content, while AssetsManager is shared
        // between tests. TearDown therefore swaps in a loader that captures nothing.
        AssetsManager::Instance().SetLoader([this](const std::string& path) { return content.FindAsset(path); });
        GameManager::ConfigureSaveFolder(saves.path);
        // Starts from a default SaveRecord and overwrites two entries, so the other fields keep
        // their defaults. Both stands get 40 pieces of their product.
        nlohmann::json record = SaveRecord{};
        record["BuildingActiveStatuses"] = {{"StandA_A", "Active"}, {"StandB_B", "Active"}};
        record["BuildingOutputItems"] = {{"StandA_A", {{"ProductA_A", 40}}}, {"StandB_B", {{"ProductB_B", 40}}}};
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the stage is loaded.
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        settings.emplace(saves.path);
        // Set before LoadScene, so the stage finds the cashier's unlock from its first frame.
        if (cashier) settings->SetInt(ManagementDesk::UnlockSaleKey, 1);
        // The manager outlives a single test. Without this reset the cans and coins checked at the
        // end would include those of an earlier test.
        VolatileDataManager::Instance().Player = nullptr;
        VolatileDataManager::Instance().Counters = {};
        world = std::make_unique<Engine::World>(5);
        world->UseContent(content);
        world->SetSettings(&*settings);
        content.RegisterScenes(world->Scenes());
        world->Scenes().LoadScene("stage1");
        Frame();
        village = world->Scenes().FindObjectOfType<VillageZoneController>();
        ASSERT_NE(village, nullptr);
    }
    void TearDown() override {
        // The world goes first, while the settings it points to, the asset loader and the save
        // folder are still in place for anything its objects do on the way out.
        world.reset();
        VolatileDataManager::Instance().Player = nullptr;
        AssetsManager::Instance().SetLoader([](const std::string&) { return nullptr; });
        GameManager::ConfigureSaveFolder(std::nullopt);
    }
    // The step is fixed, so 60 calls make one game second however fast the machine is.
    void Frame() { world->Loop().RunFrame(1.f / 60.f); }
    // Built anew on each call, because guests come and go between frames. An empty reference or
    // another kind of creature gives null in the cast and is left out.
    std::vector<Guest*> Guests() const {
        std::vector<Guest*> out;
        for (const auto& ref : village->CurrentSpawnedGuests())
            if (auto* guest = dynamic_cast<Guest*>(ref.Get())) out.push_back(guest);
        return out;
    }

    Engine::ContentSet content{TestSupport::GameContentTypes()};
    std::vector<std::string> errors;
    StorageTest::TempFolder saves;
    std::optional<Engine::StoredSettings> settings;
    std::unique_ptr<Engine::World> world;
    VillageZoneController* village = nullptr;
};

TEST_F(ShippedVillage, GuestsWalkRoundEverythingSolidNeverStayStuckAndKeepComingAndGoing) {
    Start(true);
    // Without this return a failed start would go on to use a null village.
    if (HasFatalFailure()) return;
    // Everything solid a guest could walk into, bought or not, as it stands.
    struct Solid {
        // Name and bounds are copied once before the walk begins, so guests are compared with the
        // solids as they stood at that moment.
        std::string name;
        Engine::Bounds bounds;
    };
    std::vector<Solid> solids;
    const Engine::LayerMask solid = Engine::LayerMask::GetMask({"Collision"});
    for (const Engine::Collider2D* c : world->Scenes().FindObjectsOfType<Engine::Collider2D>(true))
        if (!c->IsTrigger() && solid.Contains(c->GameObject()->Layer()))
            solids.push_back({c->GameObject()->Name(), c->Bounds()});
    // An empty or nearly empty list would let the walking check pass without testing anything.
    ASSERT_GT(solids.size(), 30u);

    // The place (since) and game time (at) from which a guest's standing still is measured.
    struct Watch {
        Engine::Vector2 since;
        double at = 0.0;
    };
    // The guest's address serves only as a key here and is not followed, so an entry may outlast
    // its guest.
    std::map<const Guest*, Watch> still;
    int inside = 0, stuck = 0;
    // 10,800 frames of 1/60 s, which is three game minutes.
    const int frames = 3 * 60 * 60;
    for (int f = 0; f < frames; ++f) {
        Frame();
        const double now = Engine::Time::Now();
        for (const Guest* guest : Guests()) {
            const Engine::Vector2 feet = guest->Transform()->Position();
            for (const Solid& s : solids) {
                // The box is drawn in by 0.05 on each side so that brushing an edge is no failure:
                // a wall from x = 2 to x = 3 counts only between 2.05 and 2.95.
                const Engine::Vector2 lo = Engine::Vector2(s.bounds.Min()) + Engine::Vector2{0.05f, 0.05f};
                const Engine::Vector2 hi = Engine::Vector2(s.bounds.Max()) - Engine::Vector2{0.05f, 0.05f};
                // The count stands last in the condition, so it rises only for feet that are
                // inside. The first five hits are reported and later ones stay quiet, or one bad
                // spot would fill the log frame after frame.
                if (feet.x > lo.x && feet.x < hi.x && feet.y > lo.y && feet.y < hi.y && inside++ < 5)
                    ADD_FAILURE() << "a guest stands in " << s.name << " at " << feet.x << ", " << feet.y;
            }
            // Waiting is standing still on purpose; anywhere else a guest keeps moving.
            const std::string_view state = guest->StateName();
            Watch& w = still[guest];
            // Distance is taken from the remembered place, not from the last frame. A guest
            // walking 0.02 a frame restarts its watch after about 16 frames, while one that only
            // trembles within 0.3 lets the time run on.
            if (state == "AtStand" || state == "InLine" || state == "Paying" ||
                Engine::Vector2::Distance(feet, w.since) > 0.3f) {
                w = {feet, now};
            } else if (now - w.at > 20.0 && stuck++ < 5) {
                ADD_FAILURE() << "a guest " << state << " has not moved for 20 s at " << feet.x << ", " << feet.y;
                // Restarting the watch after a report means the same guest needs another 20 s of
                // standing before it is reported again.
                w = {feet, now};
            }
        }
    }
    const auto& counters = VolatileDataManager::Instance().Counters;
    // One guest every 3.5 s would make about 51 in 180 s, so 35 leaves room for the walk to the
    // stands and for chance.
    EXPECT_GE(counters.cansSold, 35) << "about one guest every 3.5 s bought a can";
    EXPECT_GE(counters.coinsPaidByGuests, 10 * 30) << "and the cashier took their money";
    // With the sales above, a small crowd at the end shows that guests leave again and do not pile
    // up.
    EXPECT_LE(Guests().size(), 10u);
}

TEST_F(ShippedVillage, WithNobodyAtTheDeskGuestsWaitInALineOnItsQueueSpots) {
    Start(false);
    if (HasFatalFailure()) return;
    for (int f = 0; f < 60 * 60; ++f) Frame();
    const auto* desk = world->Scenes().FindObjectOfType<ManagementDesk>();
    ASSERT_NE(desk, nullptr);
    const Engine::Transform* queue = desk->Transform()->Find("Queue");
    ASSERT_NE(queue, nullptr);
    ASSERT_GE(queue->ChildCount(), 4);

    std::vector<const Guest*> line;
    for (const Guest* guest : Guests())
        if (guest->StateName() == "InLine") line.push_back(guest);
    ASSERT_GE(line.size(), 4u) << "a minute of guests with nobody to take their money";
    for (const Guest* guest : line) {
        // The place is counted from zero and doubles as the index of the queue spot. A negative
        // one fails, so a guest in the InLine state must also be known to the desk.
        const int place = desk->PaymentModule()->PlaceInLine(guest);
        ASSERT_GE(place, 0);
        // A guest behind the last marked spot has no position to be compared with, but the
        // distance check below still covers it.
        if (place >= queue->ChildCount()) continue;
        const Engine::Vector3 spot = queue->GetChild(place)->Position();
        EXPECT_LT(Engine::Vector2::Distance(guest->Transform()->Position(), spot), 0.35f) << "place " << place;
    }
    // Starting j at i + 1 compares each pair once and no guest with itself: four guests give six
    // pairs.
    for (size_t i = 0; i < line.size(); ++i)
        for (size_t j = i + 1; j < line.size(); ++j)
            EXPECT_GT(Engine::Vector2::Distance(line[i]->Transform()->Position(), line[j]->Transform()->Position()),
                      0.6f)
                << "two guests on one spot";
    EXPECT_EQ(VolatileDataManager::Instance().Counters.coinsPaidByGuests, 0);
}

}  // namespace
