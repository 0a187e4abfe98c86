// A guest's visit in a small village: to the stand, the desk's line, payment and out, or out
// early when its patience runs out; what a guest reused from the pool keeps and forgets; how
// it finds an exit that lies off the walkable ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Creatures/GuestFactory.h"
#include "Creatures/GuestFixture.h"
#include "Managers/VolatileDataManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

namespace GuestTest {
namespace {

using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

float DistanceTo(const Guest* guest, Engine::Vector3 p) {
    return Engine::Vector2::Distance(guest->Transform()->Position(), p);
}

using GuestVisit = Village;

TEST_F(GuestVisit, ABuyerTakesACanQueuesPaysItsPriceAndGoesBackToThePoolOnce) {
    VolatileDataManager::Instance().Counters = {};
    Stock(3);
    Serve();
    const int idleBefore = static_cast<int>(ObjectPoolManager::Instance().GetAllObjects<Guest>(GuestFactory::PoolKey).size());
    Guest* guest = Send({0, -8, 0}, Route());
    ASSERT_TRUE(guest->GameObject()->ActiveSelf());
    EXPECT_EQ(guest->StatModule()->MaxProductInventorySize(), 1);

    std::vector<std::string> states;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string state(guest->StateName());
            if (states.empty() || states.back() != state) states.push_back(state);
            return Returned(guest);
        },
        40))
        << "last state " << states.back();
    // Served at once, so it may pay before it is seen standing in line.
    std::erase(states, "InLine");
    EXPECT_EQ(states, (std::vector<std::string>{"ToStand", "AtStand", "ToDesk", "Paying", "Leaving", "Pooled"}));
    EXPECT_EQ(Coins(), 10) << "one can of material A";
    EXPECT_EQ(EconomyTest::CountOf(*standRig->shelf, "ProductA_A"), 2);
    EXPECT_EQ(VolatileDataManager::Instance().Counters.cansSold, 1);
    EXPECT_EQ(VolatileDataManager::Instance().Counters.coinsPaidByGuests, 10);
    EXPECT_EQ(returned.size(), 1u);
    EXPECT_FALSE(guest->GameObject()->ActiveSelf());
    EXPECT_LT(DistanceTo(guest, exit->Position()), 1.5f) << "it went home from its exit";
    EXPECT_FALSE(guest->GetItem()) << "its can went back with it";
    EXPECT_EQ(ItemsOut(), 0);
    EXPECT_EQ(ObjectPoolManager::Instance().GetAllObjects<Guest>(GuestFactory::PoolKey).size(),
              static_cast<size_t>(idleBefore));
    EXPECT_EQ(desk->PaymentModule()->LineLength(), 0);

    RunFor(3);
    EXPECT_EQ(returned.size(), 1u) << "the way home is taken once";
}

TEST_F(GuestVisit, AtAnEmptyStandPatienceRunsOutAndTheGuestLeavesWithoutPaying) {
    Serve();
    Guest* guest = Send({0, -8, 0}, Route(otherExit));
    ASSERT_TRUE(RunUntil([&] { return guest->IsWaiting(); }, 20));
    const double arrived = Engine::Time::Now();
    const auto plannedOnArrival = world.Navigation().Counts().paths;
    RunFor(1.0);
    EXPECT_EQ(world.Navigation().Counts().paths, plannedOnArrival) << "a guest standing at its stop plans no way";
    ASSERT_TRUE(RunUntil([&] { return guest->IsReturning(); }, 5));
    EXPECT_NEAR(Engine::Time::Now() - arrived, guestData.BaseInteractionStandbySecond, 2 * EconomyTest::Frame);
    EXPECT_EQ(guest->DestinationIndex(), 0) << "it skips the desk";
    EXPECT_EQ(guest->StateName(), "Leaving");

    Stock(2);
    ASSERT_TRUE(RunUntil([&] { return Returned(guest); }, 20));
    EXPECT_LT(DistanceTo(guest, otherExit->Position()), 1.5f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(EconomyTest::CountOf(*standRig->shelf, "ProductA_A"), 2) << "a guest that gave up takes nothing";
    EXPECT_EQ(desk->PaymentModule()->LineLength(), 0);
}

TEST_F(GuestVisit, ACanAlreadyOnItsWayIsWaitedForEvenWhenPatienceRunsOut) {
    // Patience runs out while the can flies from the shelf (0.4 s away): the can that was
    // sent is still a purchase, paid for at the desk, never carried off unpaid.
    guestData.BaseInteractionStandbySecond = 0.2f;
    Stock(1);
    Serve();
    Guest* guest = Send({0, -8, 0}, Route());
    ASSERT_TRUE(RunUntil([&] { return Returned(guest); }, 40));
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(EconomyTest::CountOf(*standRig->shelf, "ProductA_A"), 0);
}

TEST_F(GuestVisit, GuestsWaitInAVisibleLineAndStepUpAsTheFrontOnePays) {
    Stock(3);
    std::vector<Guest*> line;
    for (int i = 0; i < 3; ++i) {
        line.push_back(Send({0, -8, 0}, Route()));
        RunFor(1.5);
    }
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(line, [](Guest* g) { return g->IsInLine(); }); }, 30));
    RunFor(2);  // time to walk onto their spots
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(desk->PaymentModule()->PlaceInLine(line[static_cast<size_t>(i)]), i) << "in the order they came";
        EXPECT_LT(DistanceTo(line[static_cast<size_t>(i)], {4, -0.9f * static_cast<float>(i), 0}), 0.3f);
        EXPECT_EQ(line[static_cast<size_t>(i)]->StateName(), "InLine");
        EXPECT_GT(line[static_cast<size_t>(i)]->WaitedSeconds(), 1.f);
    }
    EXPECT_EQ(Coins(), 0) << "nobody serves yet";
    // Standing in line, a guest still short of its spot plans its way once a fixed step (50 a
    // second), never every frame as well.
    const auto plannedInLine = world.Navigation().Counts().paths;
    RunFor(1);
    EXPECT_LE(world.Navigation().Counts().paths - plannedInLine, 3u * 50u);

    player->paymentDelay = 4.f;
    Serve();
    ASSERT_TRUE(RunUntil([&] { return line[0]->IsReturning(); }, 6));
    RunFor(1.5);
    EXPECT_EQ(line[1]->StateName(), "Paying");
    EXPECT_LT(DistanceTo(line[1], {4, 0, 0}), 0.3f) << "the next one steps up to the front";
    EXPECT_LT(DistanceTo(line[2], {4, -0.9f, 0}), 0.3f);
    EXPECT_TRUE(line[1]->WaitUi()->ActiveSelf()) << "the one paying shows its wait";
    EXPECT_FALSE(line[2]->WaitUi()->ActiveSelf());
    EXPECT_GT(line[1]->FillImg()->Fill(), 0.2f);
    ASSERT_TRUE(RunUntil([&] { return Returned(line[2]); }, 40));
    EXPECT_EQ(Coins(), 30);
}

TEST_F(GuestVisit, AGuestFromThePoolStartsItsVisitAfreshButKeepsItsFacing) {
    Stock(1);
    Guest* guest = Send({0, -8, 0}, Route());
    int firstWayHome = 0;
    ASSERT_TRUE(RunUntil([&] { return guest->IsWaiting() || guest->GetItem(); }, 20));
    const bool facing = guest->MovementModule()->IsFacingRight();
    const float spriteX = guest->spriteTransform->LocalScale().x;

    // Mid-visit, holding or about to hold a can, it is given back and lent again.
    guest->ReturnToPool();
    EXPECT_FALSE(guest->GameObject()->ActiveSelf());
    guest->GetFromPool();
    guest->Initialize({-8, -8, 0}, [&firstWayHome] { ++firstWayHome; }, CreatureSprite{});
    EXPECT_TRUE(guest->GameObject()->ActiveSelf());
    EXPECT_EQ(guest->DestinationIndex(), 0);
    EXPECT_FALSE(guest->IsWaiting());
    EXPECT_FALSE(guest->IsReturning());
    EXPECT_FALSE(guest->GetItem());
    EXPECT_EQ(guest->MovementModule()->IsFacingRight(), facing);
    EXPECT_EQ(guest->spriteTransform->LocalScale().x, spriteX);
    EXPECT_LT(DistanceTo(guest, {-8, -8, 0}), 0.05f) << "placed where it was lent";

    // Its new way home replaces the old one.
    guest->SetDestinations({{"", exit}});
    ASSERT_TRUE(RunUntil([&] { return firstWayHome > 0; }, 20));
    EXPECT_EQ(firstWayHome, 1);
    EXPECT_TRUE(returned.empty());
}

TEST_F(GuestVisit, AnExitJustOffTheGroundIsStillReached) {
    struct Case {
        const char* name;
        Engine::Vector3 exitAt;
        float stopsBelow;  // within the stopping distance of the exit, or of the ground's edge
    };
    // The ground ends at y -12; walkers keep 0.4 inside that edge.
    const Case cases[] = {
        {"on the ground", {6, -11, 0}, -9.9f},
        {"3 units beyond its edge", {6, -15, 0}, -10.5f},
    };
    Stock(3);
    Serve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Transform* far = Point(c.name, c.exitAt);
        Guest* guest = Send({0, -8, 0}, Route(far));
        EXPECT_TRUE(RunUntil([&] { return Returned(guest); }, 30));
        EXPECT_LT(guest->Transform()->Position().y, c.stopsBelow);
    }
}

TEST_F(GuestVisit, WithoutAStandAndDeskToVisitAGuestOnlyWalksOut) {
    Guest* walker = Send({-8, -8, 0}, {{"", exit}});
    EXPECT_TRUE(walker->IsReturning());
    ASSERT_TRUE(RunUntil([&] { return Returned(walker); }, 10));
    EXPECT_LT(DistanceTo(walker, exit->Position()), 1.5f);

    Guest* lost = Send({-8, -8, 0}, {});
    Frames(1);
    EXPECT_TRUE(Returned(lost)) << "nowhere to go: home at once";
    EXPECT_EQ(Coins(), 0);
}

}  // namespace
}  // namespace GuestTest
