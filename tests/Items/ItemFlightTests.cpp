/*
 * Drives an item's flight along a quadratic Bezier curve frame by frame and checks where it is,
 * when it calls back and what stops it. Transfer fixes the duration from the straight distance at
 * 2 units per second and lifts the control point 2 units above the middle of that line. Frames
 * then advances the clock by a count of equal steps, so a test picks t as elapsed time over
 * duration. On the landing frame the item is drawn on the curve, the callback runs, and then the
 * item is put on the end point. The later tests cover pooling, where a flight must not outlive the
 * item's use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ItemTestScene.h"

using Engine::Vector3;

namespace {

class ItemFlightTest : public ItemTestScene {};

TEST_F(ItemFlightTest, ArcsTwoUnitsAboveTheChordAndLandsExactlyOnTheEnd) {
    Item* item = MakeItem();
    int arrivals = 0;
    item->Transfer({0, 0, 0}, Vector3{4, 0, 0}, [&] { ++arrivals; });
    EXPECT_FLOAT_EQ(item->Mover()->MoveDuration(), 2.f) << "4 units at 2 units per second";
    ExpectAt(item->Mover()->ControlPoint(), {2, 2, 0});

    // One second of two gives t = 0.5, where the curve weighs start, control and end by 1/4, 1/2
    // and 1/4: x = 2 * 0.5 + 4 * 0.25 = 2 and y = 2 * 0.5 = 1. The peak is therefore half the
    // control point's height.
    Frames(2, 0.5f);
    ExpectAt(item->Transform()->Position(), {2, 1, 0});
    EXPECT_EQ(arrivals, 0);
    Frames(1, 0.5f);
    EXPECT_EQ(arrivals, 0);
    Frames(1, 0.5f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(item->Transform()->Position(), (Vector3{4, 0, 0}));
    EXPECT_FALSE(item->Mover()->IsRunning());

    // Frames after the landing must neither move the item nor call back again, since the mover has
    // stopped.
    Frames(3, 0.5f);
    EXPECT_EQ(arrivals, 1) << "a flight calls back once";
    EXPECT_EQ(item->Transform()->Position(), (Vector3{4, 0, 0}));
}

// With start and end equal the distance would be zero, and so would the duration. The start is
// lifted by 2 instead, giving a 2-unit course from y = 3 down to y = 1, with the control point 2
// above its middle: 2 + 2 = 4.
TEST_F(ItemFlightTest, StartingAtTheEndPopsUpTwoUnitsFirst) {
    Item* item = MakeItem({1, 1, 3});
    bool landed = false;
    item->Transfer({1, 1, 3}, Vector3{1, 1, 3}, [&] { landed = true; });
    ExpectAt(item->Mover()->PointA(), {1, 3, 3});
    EXPECT_FLOAT_EQ(item->Mover()->MoveDuration(), 1.f) << "2 units up at 2 per second";
    ExpectAt(item->Mover()->ControlPoint(), {1, 4, 0});

    // At t = 0.25 the height is 0.5625 * 3 + 0.375 * 4 + 0.0625 * 1 = 3.25, so the item still
    // rises before it falls.
    Frames(1, 0.25f);
    EXPECT_GT(item->Transform()->Position().y, 3.f);
    EXPECT_EQ(item->Transform()->Position().z, 0.f) << "flights run in the stage plane";
    Frames(3, 0.25f);
    EXPECT_TRUE(landed);
    EXPECT_EQ(item->Transform()->Position(), (Vector3{1, 1, 3})) << "the landing takes the end point's z";
}

// Passing a transform instead of a point makes the end follow that object, while the duration
// stays as computed at the start.
TEST_F(ItemFlightTest, FollowsAMovingTargetAndSnapsOntoItsLastPosition) {
    Item* item = MakeItem();
    Engine::GameObject* holder = scenes.CreateGameObject("Holder");
    holder->Transform()->SetPosition({4, 0, 1});
    std::vector<Vector3> inCallback;
    item->Transfer({0, 0, 0}, holder->Transform(), [&] { inCallback.push_back(item->Transform()->Position()); });
    EXPECT_FLOAT_EQ(item->Mover()->MoveDuration(), 2.f);

    // The holder moves before each frame, so the flight reads the new place in that same frame.
    // Four moves take it from (4, 0, 1) to (8, 2, 1), yet the item still lands after 4 * 0.5 = 2
    // s.
    for (int frame = 0; frame < 3; ++frame) {
        holder->Transform()->Translate({1, 0.5f, 0});
        Frames(1, 0.5f);
        EXPECT_TRUE(inCallback.empty());
    }
    holder->Transform()->Translate({1, 0.5f, 0});
    Frames(1, 0.5f);
    ASSERT_EQ(inCallback.size(), 1u) << "the walk does not stretch the flight";
    EXPECT_EQ(item->Transform()->Position(), holder->Transform()->Position());
}

// t is not clamped to 1 on the last frame. At 1.125 the weights are 0.015625, -0.28125 and
// 1.265625, which puts the item at (4.5, -0.5625) when the callback sees it; the exact end point
// is set after the callback returns.
TEST_F(ItemFlightTest, AnOvershootingLastFrameIsDrawnOnTheCurveThenSnapped) {
    Item* item = MakeItem();
    Vector3 seenByCallback;
    item->Transfer({0, 0, 0}, Vector3{4, 0, 0}, [&] { seenByCallback = item->Transform()->Position(); });
    Frames(3, 0.75f);  // t = 2.25 / 2 = 1.125
    const auto onCurve = BezierCurveMover::CalculateQuadraticBezierPoint(1.125f, {0, 0}, {2, 2}, {4, 0});
    ExpectAt(seenByCallback, {onCurve.x, onCurve.y, 0});
    EXPECT_LT(seenByCallback.y, 0.f) << "past t = 1 the curve dips below the end";
    EXPECT_EQ(item->Transform()->Position(), (Vector3{4, 0, 0}));
}

TEST_F(ItemFlightTest, ANewFlightReplacesTheCallbackOfTheOneInTheAir) {
    Item* item = MakeItem();
    int first = 0, second = 0;
    item->Transfer({0, 0, 0}, Vector3{4, 0, 0}, [&] { ++first; });
    Frames(1, 0.5f);
    // The second Transfer comes 0.5 s into a 2 s flight. The eight frames that follow span 4 s,
    // long enough for both flights, so a surviving first callback would show up in the count.
    item->Transfer({0, 0, 0}, Vector3{0, 4, 0}, [&] { ++second; });
    Frames(8, 0.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(item->Transform()->Position(), (Vector3{0, 4, 0}));
}

TEST_F(ItemFlightTest, ADestroyedTargetLeavesTheLastPositionReadAsTheEnd) {
    Item* item = MakeItem();
    Engine::GameObject* holder = scenes.CreateGameObject("Holder");
    holder->Transform()->SetPosition({4, 0, 0});
    bool landed = false;
    item->Transfer({0, 0, 0}, holder->Transform(), [&] { landed = true; });
    // The frame after this move reads (6, 0, 0), which becomes the end kept once the holder is
    // gone. The duration remains the 2 s computed from the first distance of 4.
    holder->Transform()->SetPosition({6, 0, 0});
    Frames(1, 0.5f);
    scenes.Destroy(holder);  // gone at the end of this frame
    Frames(5, 0.5f);
    EXPECT_TRUE(landed);
    EXPECT_EQ(item->Transform()->Position(), (Vector3{6, 0, 0}));
}

TEST_F(ItemFlightTest, AReceiverThatParentsTheItemInTheCallbackFindsItOnItsPoint) {
    Item* item = MakeItem();
    Engine::GameObject* receiver = scenes.CreateGameObject("ReceiverPoint");
    receiver->Transform()->SetPosition({3, 2, 0});
    // The callback runs before the final snap, so the parent changes while the item may still be
    // off its point. The snap must then set the world position, or the local offset would not come
    // out as zero.
    item->Transfer({0, 0, 0}, receiver->Transform(), [&] { item->Transform()->SetParent(receiver->Transform()); });
    Frames(10, 0.25f);
    EXPECT_EQ(item->Transform()->Parent(), receiver->Transform());
    ExpectAt(item->Transform()->LocalPosition(), {0, 0, 0});
}

TEST_F(ItemFlightTest, AFlightStartedFromTheArrivalCallbackStillFliesItsWholeCourse) {
    Item* item = MakeItem();
    bool secondLanded = false;
    item->Transfer({0, 0, 0}, Vector3{2, 0, 0}, [&] {
        // This Transfer runs inside the first flight's landing. Whatever the mover does after the
        // callback must not stop or move the new flight, which the running check below relies on.
        item->Transfer(item->Transform()->Position(), Vector3{2, 4, 0}, [&] { secondLanded = true; });
    });
    Frames(4, 0.25f);  // the first flight (1 s) lands and starts the second (4 units: 2 s)
    ASSERT_TRUE(item->Mover()->IsRunning());
    Frames(1, 0.25f);
    const Engine::Vector2 early = BezierCurveMover::CalculateQuadraticBezierPoint(0.125f, {2, 0}, {2, 4}, {2, 4});
    ExpectAt(item->Transform()->Position(), {early.x, early.y, 0});
    // Seven frames make 1.75 s of the second flight's 2 s; the eighth completes it.
    Frames(6, 0.25f);
    EXPECT_FALSE(secondLanded) << "the first flight's time does not count towards the second";
    Frames(1, 0.25f);
    EXPECT_TRUE(secondLanded);
    EXPECT_EQ(item->Transform()->Position(), (Vector3{2, 4, 0}));
}

TEST_F(ItemFlightTest, AnItemSentBackMidFlightDoesNotFinishThatFlightWhenLentAgain) {
    Item* item = MakeItem();
    int staleArrivals = 0;
    // What the flight holds (the goods' place in the save) is let go with it.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> heldByFlight = held;
    // The callback captures the pointer by value, so after the reset below the flight is its sole
    // owner and the weak pointer shows when the callback is destroyed.
    item->Transfer({0, 0, 0}, Vector3{4, 0, 0}, [&, held] { ++staleArrivals; });
    held.reset();
    Frames(1, 0.5f);
    ASSERT_FALSE(heldByFlight.expired());
    item->ReturnToPool();
    EXPECT_FALSE(item->GameObject()->ActiveSelf());
    EXPECT_FALSE(item->IsInitialized());
    EXPECT_TRUE(heldByFlight.expired()) << "the dropped flight let go of its callback at once";

    // The item is reused straight away and run for 4 s, twice the dropped flight's length, so
    // leftover movement would carry it off (9, 9, 0).
    item->GetFromPool();
    item->Initialize("Money", 4, "coin", {9, 9, 0}, false);
    Frames(8, 0.5f);
    EXPECT_EQ(staleArrivals, 0);
    EXPECT_EQ(item->Transform()->Position(), (Vector3{9, 9, 0}));
}

// An item that is not initialised (back in the pool) does not fly, even while its object is
// shown; once initialised, its flight runs.
TEST_F(ItemFlightTest, AnItemThatIsNotInitialisedDoesNotFlyEvenWhenShown) {
    Item* item = MakeItem();
    item->ReturnToPool();
    int arrivals = 0;
    item->Transfer({0, 0, 0}, Vector3{4, 0, 0}, [&] { ++arrivals; });
    // Showing the object rules out inactivity as the reason it stays put; what holds it back is
    // the missing Initialize.
    item->GameObject()->SetActive(true);
    const Vector3 parked = item->Transform()->Position();
    Frames(8, 0.5f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(item->Transform()->Position(), parked);

    item->Initialize("Material_A", 1, "apple", {0, 0, 0}, false);
    // A new Transfer is needed: the one asked for before Initialize is not kept for later, as the
    // single arrival shows.
    item->Transfer({0, 0, 0}, Vector3{4, 0, 0}, [&] { ++arrivals; });
    Frames(8, 0.5f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(item->Transform()->Position(), (Vector3{4, 0, 0}));
}

TEST_F(ItemFlightTest, InitializeShowsTheItemAndResetHidesIt) {
    Item* item = MakeItem();
    item->Initialize("ProductA_A", 0, "", {1, 2, 0}, true);
    EXPECT_EQ(item->Type(), "ProductA_A");
    EXPECT_EQ(item->Count(), 0) << "a zero count is accepted";
    EXPECT_EQ(item->spriteRenderer->Sprite(), "") << "and so is no sprite";
    EXPECT_TRUE(item->GameObject()->ActiveSelf());
    EXPECT_EQ(item->Transform()->Position(), (Vector3{1, 2, 0}));

    // Filled again with a count of 3 and a sprite, so that the return to the pool has something to
    // clear.
    item->Initialize("ProductA_A", 3, "can_apple", {1, 2, 0}, false);
    item->ReturnToPool();
    EXPECT_EQ(item->spriteRenderer->Sprite(), "");
    EXPECT_EQ(item->Count(), 0);
    EXPECT_EQ(item->Type(), "ProductA_A") << "the key stays until the next Initialize";
    EXPECT_FALSE(item->GameObject()->ActiveSelf());
}

TEST(BezierCurveMoverTest, ANewMoverPutsItsItemAtTheOrigin) {
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameObject* go = scenes.CreateGameObject("Item");
    Item* item = go->AddComponent<Item>();
    // Moved off the origin first, so that a zero position afterwards can only come from
    // RegisterReference.
    go->Transform()->SetPosition({5, 5, 5});
    ItemDataSO asset;
    asset.BaseMovementSpeed = 3.f;
    item->RegisterReference(&asset);
    EXPECT_EQ(go->Transform()->Position(), Vector3::Zero());
    EXPECT_FALSE(item->Mover()->IsRunning());
}

}  // namespace
