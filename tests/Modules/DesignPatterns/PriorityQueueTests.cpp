/*
 * Checks that the priority queue serves the lowest number first and equal numbers in order of
 * arrival. Most tests fill a queue, disturb it by removing, clearing or refilling, and then drain
 * it to compare the complete order that is left. Count, Peek and Contains are checked along the
 * way, since they must agree with the entries after each kind of removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Modules/DesignPatterns/Keys/PriorityQueue.h"

namespace {

// Takes the queue by reference and leaves it empty. The loop relies on TryDequeue answering false
// at the end instead of throwing.
std::vector<std::string> Drain(PriorityQueue<std::string>& q) {
    std::vector<std::string> out;
    std::string item;
    while (q.TryDequeue(item)) out.push_back(item);
    return out;
}

TEST(PriorityQueueTest, SmallestPriorityFirstThenArrivalOrder) {
    struct Case {
        std::vector<std::pair<std::string, int>> enqueued;
        std::vector<std::string> expected;
    };
    // In the first row B and D share priority 0 and A and C share 2, so the result is B, D, A, C.
    // Negative priorities are allowed and come before zero.
    const std::vector<Case> cases = {
        {{{"A", 2}, {"B", 0}, {"C", 2}, {"D", 0}}, {"B", "D", "A", "C"}},
        {{{"npc1", 2}, {"monster", 1}, {"npc2", 2}, {"player", 0}}, {"player", "monster", "npc1", "npc2"}},
        {{{"x", -5}, {"y", 100}, {"z", -5}}, {"x", "z", "y"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        PriorityQueue<std::string> q;
        for (const auto& [item, priority] : c.enqueued) q.Enqueue(item, priority);
        EXPECT_EQ(q.Count(), static_cast<int>(c.enqueued.size()));
        EXPECT_EQ(Drain(q), c.expected);
        EXPECT_EQ(q.Count(), 0);
    }
}

TEST(PriorityQueueTest, EmptyQueueFailsOrAnswersFalseAndStaysEmpty) {
    PriorityQueue<std::string> q;
    try {
        q.Dequeue();
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Queue is empty");
    }
    EXPECT_THROW(q.Peek(), InvalidOperationException);
    // A leftover value shows that a failed Try call resets the output to the type's default and
    // does not leave it untouched.
    std::string item = "stale";
    EXPECT_FALSE(q.TryDequeue(item));
    EXPECT_EQ(item, "");
    item = "stale";
    EXPECT_FALSE(q.TryPeek(item));
    EXPECT_EQ(item, "");
    EXPECT_EQ(q.Count(), 0);

    q.Enqueue("A", 1);
    EXPECT_EQ(q.Dequeue(), "A");
    EXPECT_THROW(q.Dequeue(), InvalidOperationException);  // an emptied bucket is gone too
    EXPECT_EQ(q.Count(), 0);
}

TEST(PriorityQueueTest, PeekShowsTheHeadWithoutTakingIt) {
    PriorityQueue<std::string> q;
    q.Enqueue("late", 3);
    q.Enqueue("early", 1);
    EXPECT_EQ(q.Peek(), "early");
    std::string item;
    EXPECT_TRUE(q.TryPeek(item));
    EXPECT_EQ(item, "early");
    EXPECT_EQ(q.Count(), 2);
}

TEST(PriorityQueueTest, RemoveTakesOneEntryAndDropsAnEmptiedBucket) {
    PriorityQueue<std::string> q;
    q.Enqueue("player", 0);
    q.Enqueue("npc1", 2);
    q.Enqueue("npc2", 2);
    EXPECT_TRUE(q.Remove("player"));
    // Priority 0 has no entries left, so the head must come from priority 2.
    EXPECT_EQ(q.Peek(), "npc1");
    EXPECT_EQ(q.Count(), 2);
    EXPECT_FALSE(q.Remove("player"));
    EXPECT_FALSE(q.Contains("player"));
    // Removes from behind the head, so npc1 keeps its place.
    EXPECT_TRUE(q.Remove("npc2"));
    EXPECT_TRUE(q.Contains("npc1"));
    EXPECT_EQ(Drain(q), std::vector<std::string>{"npc1"});

    // Held twice by mistake: each Remove takes one, and Count keeps up.
    q.Enqueue("twice", 2);
    q.Enqueue("twice", 2);
    EXPECT_TRUE(q.Remove("twice"));
    EXPECT_EQ(q.Count(), 1);
    EXPECT_TRUE(q.Contains("twice"));
}

// The player (priority 0) comes and goes at a zone all the time while NPCs wait behind.
TEST(PriorityQueueTest, AnEmptiedPriorityIsPassedOverAndServedFirstWhenRefilled) {
    PriorityQueue<std::string> q;
    q.Enqueue("player", 0);
    q.Enqueue("guest", 2);
    q.Enqueue("delivery", 1);
    EXPECT_EQ(q.Dequeue(), "player");
    EXPECT_EQ(q.Peek(), "delivery");
    EXPECT_TRUE(q.Remove("delivery"));
    EXPECT_EQ(q.Peek(), "guest");
    // Priority 0 was emptied earlier. Using it again must put the new entry ahead of the guest,
    // who has waited longer.
    q.Enqueue("player again", 0);
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"player again", "guest"}));
    EXPECT_THROW(q.Peek(), InvalidOperationException);
    // An entry of priority 3 that Clear must forget, or it would be drained before the one of
    // priority 5.
    q.Enqueue("after clear", 3);
    q.Clear();
    q.Enqueue("last", 5);
    EXPECT_EQ(Drain(q), std::vector<std::string>{"last"});
}

TEST(PriorityQueueTest, ClearEmptiesEverything) {
    // Pointers as items: entries are matched by address, and a failed TryPeek yields null. Both
    // ints hold 0, so comparing values could not tell them apart.
    PriorityQueue<int*> q;
    int a = 0, b = 0;
    q.Enqueue(&a, 0);
    q.Enqueue(&b, 4);
    q.Clear();
    EXPECT_EQ(q.Count(), 0);
    EXPECT_FALSE(q.Contains(&a));
    int* out = &a;
    EXPECT_FALSE(q.TryPeek(out));
    EXPECT_EQ(out, nullptr);
}

}  // namespace
